// The DCF rent roll in its window: typed by keys, the row buttons, OK and
// reopening; the first-year breakdown screen opened from the page and taken
// over on its OK only.
#include "DcfWindowFixture.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/dcf/frmH74.h"
#include "screens/income/frmH75.h"
#include "support/GridKeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace {

using DM = frmH74Model;
using DR = DcfRentRoll;

class DcfRentWindowTest : public DcfWindowTest {
protected:
    std::unique_ptr<frmH74> open() { return DcfWindowTest::open(2); }
    // Every cell's value (texts for 区分 and 内容), row by row.
    static QStringList values(frmH74& s)
    {
        SpreadGrid* g = s.Grid(DM::kRentGrid);
        QStringList rows;
        for (int r = 1; r <= g->maxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= DR::kColumnCount; ++c)
                cells << (c <= DR::kMeisho ? g->getTextAt(c, r) : vb::CStr(vb::Val(g->getTextAt(c, r))));
            rows << cells.join(",");
        }
        return rows;
    }
    // The breakdown screen, once it shows, closed by OK or ｷｬﾝｾﾙ.
    void answerBreakdown(bool ok)
    {
        QTimer::singleShot(0, [ok] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* b = qobject_cast<frmH75*>(w);
                if (!b || !b->isVisible())
                    continue;
                if (ok)
                    b->cmdOK_Click();
                else
                    b->cmdCancel_Click();
            }
        });
    }
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(DcfRentWindowTest, TypedRowsComputeAndComeBackAfterOk)
{
    QStringList before;
    {
        auto s = open();
        SpreadGrid* g = s->Grid(DM::kRentGrid);
        ASSERT_EQ(g->maxRows(), 2);
        EXPECT_EQ(g->getTextAt(0, 2), "計");
        keys::typeGridCell(s.get(), g, DR::kMeisho, 1, "1F");
        EXPECT_EQ(g->maxRows(), 3);  // grown above "計"
        keys::typeGridCell(s.get(), g, DR::kTinMen, 1, "100");
        keys::typeGridCell(s.get(), g, DR::kTan, 1, "1000");
        keys::typeGridCell(s.get(), g, DR::kKubun, 2, "駐車場");
        keys::typeGridCell(s.get(), g, DR::kBai, 2, "3");
        keys::typeGridCell(s.get(), g, DR::kTinMen, 2, "12.5");
        keys::typeGridCell(s.get(), g, DR::kKin, 2, "20000");
        ASSERT_EQ(g->maxRows(), 4);
        // Rows grown where "計" was offer the 区分 list again; "計" offers none.
        for (int r : {2, 3}) {
            g->setCol(DR::kKubun);
            g->setRow(r);
            EXPECT_EQ(g->typeComboBoxList(), "駐車場") << r;
        }
        g->setRow(4);
        EXPECT_NE(g->cellType(), spread::TypeComboBox);
        EXPECT_EQ(g->getTextAt(DR::kKin, 1), "100000");
        EXPECT_EQ(g->getTextAt(DR::kTotal, 2), "60000");
        // "計" without the parking row.
        EXPECT_EQ(g->getTextAt(DR::kKin, 4), "100000");
        EXPECT_EQ(g->getTextAt(DR::kTinMen, 4), "100");
        EXPECT_EQ(g->getTextAt(DR::kBai, 4), "");
        EXPECT_EQ(s->ImNumber1[DM::kFloorArea]->value(), 137.5);
        EXPECT_EQ(s->ImNumber1[DM::kParkingMonthly]->value(), 60000);

        // 行挿入 on row 1, then 行削除 of the inserted row.
        g->setActiveCell(DR::kMeisho, 1);
        s->CSCmdBtn2_Click(1);
        EXPECT_EQ(g->maxRows(), 5);
        EXPECT_EQ(g->getTextAt(DR::kMeisho, 2), "1F");
        boxes.answer(ui::MsgResult::Ok);
        g->setActiveCell(DR::kMeisho, 1);
        s->CSCmdBtn2_Click(7);
        EXPECT_EQ(boxes.texts(), QStringList{"1行目を削除しても良いですか？"});
        EXPECT_EQ(g->maxRows(), 4);
        EXPECT_EQ(g->getTextAt(DR::kMeisho, 1), "1F");
        // Shift+Delete clears a block, which is recomputed as any edit: the
        // area goes, the amount stays as typed once its unit price is gone.
        g->setFocus();
        g->setActiveCell(DR::kTinMen, 1);
        g->setCol(DR::kTinMen);
        g->setRow(1);
        g->setCol2(DR::kTan);
        g->setRow2(1);
        g->setAction(spread::ActionSelectBlock);
        keys::press(Qt::Key_Delete, Qt::ShiftModifier, QString(), g);
        EXPECT_EQ(g->getTextAt(DR::kTinMen, 1), "");
        EXPECT_EQ(g->getTextAt(DR::kTan, 1), "");
        EXPECT_EQ(g->getTextAt(DR::kKin, 1), "100000");
        EXPECT_EQ(g->getTextAt(DR::kTinMen, 4), "");
        EXPECT_EQ(s->ImNumber1[DM::kFloorArea]->value(), 37.5);
        EXPECT_EQ(g->maxRows(), 4);
        s->grab().save(QStringLiteral("/tmp/frmH74-rentroll.png"));
        g->setActiveCell(DR::kKusitu2, 1);
        s->grab().save(QStringLiteral("/tmp/frmH74-rentroll-right.png"));
        before = values(*s);
        s->cmdOK_Click();
    }
    EXPECT_EQ(stored("F_MEISHO"), "0:|1:1F|2:|3:");
    EXPECT_EQ(stored("F_KUBUN"), "0:|1:|2:駐車場|3:");
    EXPECT_EQ(stored("F_TIN_KIN_1"), "0:100000|1:100000|2:20000|3:0");
    auto s = open();
    EXPECT_EQ(values(*s), before);
    EXPECT_EQ(s->Grid(DM::kRentGrid)->getTextAt(0, 4), "計");
    s->cmdCancel_Click();
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(DcfRentWindowTest, TheBreakdownIsTakenOverOnItsOkOnly)
{
    summary();
    rentRow(1, {{"F_MEISHO", vb::Variant(QStringLiteral("2F"))}, {"F_TIN_MEN", vb::Variant(50.0)},
                {"F_TIN_KIN_1", vb::Variant(300000.0)}, {"F_HOSHO_MON_1", vb::Variant(6.0)},
                {"F_KEN_KIN_3", vb::Variant(90000.0)}});
    rentRow(0, {});
    {
        auto s = open();
        // Opened from an actual-rent breakdown, the basis is the actual rent.
        EXPECT_EQ(s->Combo1[DM::kRentBasisCombo]->listIndex(), 1);
        s->Combo1[DM::kRentBasisCombo]->setListIndex(0);
        answerBreakdown(false);
        s->OpenShuekiUtiScreen();
        EXPECT_EQ(s->Combo1[DM::kRentBasisCombo]->listIndex(), 0);
        EXPECT_EQ(s->ImNumber1[DM::kSonotaYearly]->value(), 0);

        // The land tax taken over stays while its box says it is typed.
        s->Check1[12]->setValue(1);
        answerBreakdown(true);
        s->OpenShuekiUtiScreen();
        EXPECT_EQ(s->Combo1[DM::kRentBasisCombo]->listIndex(), 1);
        EXPECT_EQ(s->ImText1[DM::kSonotaText]->text(), "看板");
        EXPECT_EQ(s->ImNumber1[DM::kSonotaYearly]->value(), 120000);
        EXPECT_EQ(s->ImNumber1[DM::kSonotaMonthly]->value(), 10000);
        EXPECT_EQ(s->ImNumber1[DM::kFloorArea]->value(), 1234.5);
        EXPECT_EQ(s->ImNumber1[DM::kTateTanka16]->value(), 250000);
        EXPECT_EQ(s->ImNumber1[DM::kLandTax]->value(), 300000);
        EXPECT_EQ(s->Grid(9)->getTextAt(2, 1), "5");
        EXPECT_EQ(s->Grid(15)->getTextAt(1, 1), "50000");
        EXPECT_EQ(s->Grid(DM::kRentGrid)->getTextAt(DR::kMeisho, 1), "2F");
        s->grab().save(QStringLiteral("/tmp/frmH74-imported.png"));
        s->cmdOK_Click();
    }
    // The breakdown's own columns, its "計" included, survive the DCF's save.
    EXPECT_EQ(stored("F_HOSHO_MON_1"), QStringLiteral("0:0|1:6"));
    EXPECT_EQ(stored("F_KEN_KIN_3"), QStringLiteral("0:90000|1:90000"));
    auto s = open();
    EXPECT_EQ(s->Combo1[DM::kRentBasisCombo]->listIndex(), 1);
    s->cmdCancel_Click();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(DcfRentWindowTest, AnImportThatCannotReadShowsTheErrorBox)
{
    summary();
    auto s = open();
    s->Check1[12]->setValue(1);
    s->ImNumber1[DM::kLandTax]->setValue(5);
    // The breakdown saved and closed, then its summary table is gone before the import reads it.
    QTimer::singleShot(0, [this] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<frmH75*>(w); b && b->isVisible()) {
                b->cmdOK_Click();
                hdb.dropTable("T_SHUEKIUTI");
            }
        }
    });
    s->OpenShuekiUtiScreen();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.texts().first().startsWith("エラー番号：")) << boxes.texts().first().toStdString();
    EXPECT_EQ(s->ImNumber1[DM::kLandTax]->value(), 5);
    // The screen goes on: typing into the rent roll still computes.
    keys::typeGridCell(s.get(), s->Grid(DM::kRentGrid), DR::kTinMen, 1, "10");
    EXPECT_EQ(s->ImNumber1[DM::kFloorArea]->value(), 10);
    s->cmdCancel_Click();
}
