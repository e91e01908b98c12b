// The DCF screen's income and expense pages in their window: a manual box
// and the 算出方法 options clicked with the mouse lock, colour, lay out and
// compute the sheets; capital-expenditure entries typed by keys survive an
// option click, OK and reopening.
#include "DcfWindowFixture.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/OptionButton.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTSHyodai.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/dcf/frmH74.h"
#include "support/GridKeys.h"
#include "support/MouseSend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

namespace {

using DM = frmH74Model;

class DcfYearGridsWindowTest : public DcfWindowTest {
protected:
    static double value(SpreadGrid* g, int col, int row) { return vb::Val(g->getTextAt(col, row)); }
    // Lock and colour of a cell, "locked/colour".
    static QString look(SpreadGrid* g, int col, int row)
    {
        g->setCol(col);
        g->setRow(row);
        return QStringLiteral("%1/%2").arg(g->lock() ? "locked" : "typed").arg(g->foreColor());
    }
    ui::MsgRecorder boxes;
};

const QString kTypedBlack = QStringLiteral("typed/0");
const QString kLockedGrey = QStringLiteral("locked/%1").arg(DcfSheet::kGrey);
const QString kLockedBlue = QStringLiteral("locked/%1").arg(DcfSheet::kBlue);
const QString kLockedRed = QStringLiteral("locked/%1").arg(DcfSheet::kRed);

}  // namespace

TEST_F(DcfYearGridsWindowTest, BoxesAndOptionsByMouseAndCapitalEntriesSurviveReopening)
{
    rentRow(1, {{"F_MEISHO", vb::Variant(QStringLiteral("1F"))},
                {"F_TIN_MEN", vb::Variant(100.0)},
                {"F_TIN_KIN_1", vb::Variant(100000.0)},
                {"F_KYOEKI_KIN_1", vb::Variant(10000.0)}});
    rentRow(0, {{"F_TIN_KIN_1", vb::Variant(100000.0)}, {"F_KYOEKI_KIN_1", vb::Variant(10000.0)}});
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(4)}});
    {
        auto s = open(3);
        SpreadGrid* g2 = s->Grid(2);
        ASSERT_EQ(g2->maxCols(), 11);
        ASSERT_EQ(g2->maxRows(), 2);
        EXPECT_EQ(g2->getTextAt(5, 0), "1年\n月額賃料");
        EXPECT_EQ(g2->getTextAt(0, 2), "計");
        EXPECT_EQ(value(g2, 5, 1), 100000);
        keys::typeGridCell(s.get(), g2, 6, 1, "5");
        EXPECT_EQ(value(g2, 7, 1), 105000);
        EXPECT_EQ(look(g2, 6, 1), kTypedBlack);
        EXPECT_EQ(look(g2, 7, 1), kLockedBlue);

        // The manual box: rates grey, rents typed; the totals row stays summed.
        mouse::click(s->Check1[11]);
        ASSERT_EQ(s->Check1[11]->value(), 1);
        EXPECT_EQ(look(g2, 6, 1), kLockedGrey);
        EXPECT_EQ(look(g2, 7, 1), kTypedBlack);
        EXPECT_EQ(look(g2, 9, 2), kLockedRed);
        keys::typeGridCell(s.get(), g2, 9, 1, "300000");
        EXPECT_EQ(value(g2, 9, 1), 300000);
        EXPECT_EQ(value(g2, 9, 2), 300000);
        // Grid 3 takes the typed rent.
        EXPECT_EQ(value(s->Grid(3), 11, 1), 300000);

        // 年毎に計上: the building on its totals row alone.
        mouse::click(s->Option1[13]);
        ASSERT_TRUE(s->Option1[13]->value());
        EXPECT_TRUE(g2->isRowHidden(1));
        EXPECT_FALSE(g2->isRowHidden(2));
        EXPECT_EQ(look(g2, 9, 2), kTypedBlack);
        EXPECT_EQ(look(g2, 8, 2), kLockedGrey);
        s->grab().save(QStringLiteral("/tmp/frmH74-income.png"));

        s->sspPage_Click(4);
        QApplication::processEvents();
        SpreadGrid* g16 = s->Grid(16);
        ASSERT_EQ(g16->maxRows(), 4);
        ASSERT_EQ(g16->maxCols(), 12);
        EXPECT_EQ(g16->getTextAt(0, 1), "資本的支出");
        EXPECT_EQ(g16->getTextAt(0, 3), "計");
        EXPECT_TRUE(g16->isRowHidden(4));  // 解体費等 under 既存賃貸ビル
        keys::typeGridCell(s.get(), g16, 7, 1, "外壁");
        keys::typeGridCell(s.get(), g16, 8, 1, "1000000");
        keys::typeGridCell(s.get(), g16, 8, 2, "500000");
        EXPECT_EQ(value(g16, 8, 3), 1500000);
        EXPECT_EQ(look(g16, 8, 3), kLockedRed);
        mouse::click(s->Option1[11]);
        ASSERT_TRUE(s->Option1[11]->value());
        EXPECT_EQ(g16->getTextAt(7, 1), "外壁");
        EXPECT_TRUE(g16->isRowHidden(1));
        EXPECT_EQ(look(g16, 8, 3), kTypedBlack);
        mouse::click(s->Option1[10]);
        EXPECT_FALSE(g16->isRowHidden(1));

        // The repair box: the cost typed in black.
        EXPECT_EQ(look(s->Grid(11), 4, 1), kLockedRed);
        mouse::click(s->Check1[9]);
        EXPECT_EQ(look(s->Grid(11), 4, 1), kTypedBlack);
        s->grab().save(QStringLiteral("/tmp/frmH74-expenses.png"));
        s->sspJumpDcf_Click(7);
        s->grab().save(QStringLiteral("/tmp/frmH74-capital.png"));
        s->cmdOK_Click();
    }
    auto s = open(4);
    SpreadGrid* g16 = s->Grid(16);
    EXPECT_EQ(g16->getTextAt(7, 1), "外壁");
    EXPECT_EQ(value(g16, 8, 1), 1000000);
    EXPECT_EQ(value(g16, 8, 2), 500000);
    EXPECT_EQ(value(g16, 8, 3), 1500000);
    EXPECT_EQ(look(s->Grid(11), 4, 1), kTypedBlack);
    EXPECT_EQ(s->Check1[11]->value(), 1);
    EXPECT_EQ(value(s->Grid(2), 9, 2), 300000);
    EXPECT_EQ(look(s->Grid(2), 9, 2), kTypedBlack);
    s->cmdCancel_Click();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Typed by keys where a person enters the building's own figures: the
// common-charge vacancy months on the totals row of a per-year 共益費 page,
// and a full 100 % occupancy on the parking page.
TEST_F(DcfYearGridsWindowTest, PerYearVacancyMonthsAndFullOccupancyAreTyped)
{
    rentRow(1, {{"F_MEISHO", vb::Variant(QStringLiteral("1F"))}, {"F_KYOEKI_KIN_1", vb::Variant(10000.0)}});
    rentRow(0, {{"F_KYOEKI_KIN_1", vb::Variant(10000.0)}});
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(2)},
                                      {"F_NEN_KEIJO13", vb::Variant(std::int16_t(1))},
                                      {"F_TYUSHA_TANKA", vb::Variant(10000.0)}});
    auto s = open(3);
    SpreadGrid* g4 = s->Grid(4);
    ASSERT_EQ(g4->maxRows(), 2);
    ASSERT_TRUE(g4->isRowHidden(1));
    EXPECT_EQ(look(g4, 8, 2), kTypedBlack);
    keys::typeGridCell(s.get(), g4, 8, 2, "2");
    EXPECT_EQ(value(g4, 8, 2), 2);
    EXPECT_EQ(value(g4, 9, 2), 100000);  // 10,000 × (12 − 2)

    SpreadGrid* g8 = s->Grid(8);
    ASSERT_EQ(value(g8, 1, 1), 120000);
    keys::typeGridCell(s.get(), g8, 3, 1, "100");
    EXPECT_EQ(value(g8, 3, 1), 100);
    EXPECT_EQ(value(g8, 4, 1), 120000);
    keys::typeGridCell(s.get(), g8, 2, 1, "150");
    EXPECT_EQ(value(g8, 4, 1), 300000);  // 120,000 × 2.5 × 100 %
    s->cmdCancel_Click();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// 共益費割合 typed and 代入 clicked: the ratio goes into the 共益費 grid's rate
// of every year of every row with a monthly charge, and the grid is worked out
// again; a row without a charge and the expense page's grid keep theirs. A
// ratio of 0 is refused with the warning.
TEST_F(DcfYearGridsWindowTest, AssignedCommonRatioGoesIntoTheCommonChargeGrid)
{
    rentRow(1, {{"F_MEISHO", vb::Variant(QStringLiteral("1F"))},
                {"F_TIN_MEN", vb::Variant(100.0)},
                {"F_TIN_KIN_1", vb::Variant(100000.0)},
                {"F_KYOEKI_KIN_1", vb::Variant(10000.0)}});
    rentRow(2, {{"F_MEISHO", vb::Variant(QStringLiteral("2F"))},
                {"F_TIN_MEN", vb::Variant(100.0)},
                {"F_TIN_KIN_1", vb::Variant(100000.0)}});
    rentRow(0, {{"F_TIN_KIN_1", vb::Variant(200000.0)}, {"F_KYOEKI_KIN_1", vb::Variant(10000.0)}});
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(3)}});
    auto s = open(3);
    ASSERT_TRUE(keys::showActive(s.get()));
    SpreadGrid* g4 = s->Grid(4);
    ASSERT_EQ(g4->maxRows(), 3);
    ASSERT_EQ(g4->maxCols(), 19);
    const QString expenseRatio = s->Grid(10)->getTextAt(3, 1);
    QPushButton* assign = nullptr;
    for (QPushButton* b : s->findChildren<QPushButton*>(QStringLiteral("cmdTool")))
        if (ctl::arrayIndex(b) == 2)
            assign = b;
    ASSERT_NE(assign, nullptr);
    EXPECT_EQ(assign->text(), "代入");

    // 0: the warning, nothing written.
    mouse::click(assign);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "標準共益費率を入力して下さい。");
    EXPECT_EQ(g4->getTextAt(6, 1), "");

    ASSERT_TRUE(keys::focus(s->ImNumber1[DM::kKyoekiRatio]));
    keys::type(QStringLiteral("20"));
    keys::enter();
    mouse::click(assign);
    EXPECT_EQ(boxes.count(), 1);
    // 1F: 10,000 raised by 20 % a year; 2F has no charge and no rate.
    for (int y = 1; y <= 3; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(value(g4, 5 * y + 1, 1), 20);
        EXPECT_EQ(g4->getTextAt(5 * y + 1, 2), "");
    }
    EXPECT_EQ(value(g4, 7, 1), 12000);
    EXPECT_EQ(value(g4, 10, 1), 12000);
    EXPECT_EQ(value(g4, 12, 1), 14400);
    EXPECT_EQ(value(g4, 17, 1), 17280);
    EXPECT_EQ(value(g4, 9, 1), 144000);
    // The totals row sums the raised charges; the expense grid keeps its ratio.
    EXPECT_EQ(value(g4, 7, 3), 12000);
    EXPECT_EQ(s->Grid(10)->getTextAt(3, 1), expenseRatio);
}
