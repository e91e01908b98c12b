// The three-approach condominium value window offscreen: its label,
// address and amount boxes, keys into weights, deductions and the cost
// table that recompute and come back after closing, the market and
// individual-factor dialogs, the master and phrase buttons, and the full
// recalculation's hidden open.
#include "frmH296Fixture.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/ValueLayout.h"
#include "screens/value/frmH291.h"
#include "screens/value/frmH291Model.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

class H291WindowTest : public ManWindowTest<H296Test, frmH291> {
protected:
    using N = frmH291Model;
};

}  // namespace

// Always "6" and its address; the occupancy boxes take amounts whatever
// "占有減価" says; the appraised value's box follows "調整後価格".
TEST_F(H291WindowTest, LabelAddressAndBoxes)
{
    for (std::int32_t chosei : {1, 0}) {
        buildGroup({{1000000, 0, 0}}, 8);
        setOption(group, "占有減価", 1);
        setOption(group, "調整後価格", chosei);
        auto s = open();
        EXPECT_EQ(s->FormatLabel()->caption(), "6");
        EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（６新書式　マンション一体(原価法＋比準＋収益)）");
        for (int index : {2, 3}) {
            EXPECT_EQ(s->ImNumber1[index]->maxValue(), 999999999) << index;
            EXPECT_TRUE(s->ImNumber1[index]->isEnabled());
            EXPECT_FALSE(ctl::isReadOnly(s->ImNumber1[index]));
        }
        EXPECT_EQ(ctl::isReadOnly(s->ImNumber1[33]), chosei != 0);
        EXPECT_EQ(ctl::tabStop(s->ImNumber1[33]), chosei == 0);
        EXPECT_EQ(s->ImText1.value(0), nullptr);
        EXPECT_EQ(s->ImText1.value(6), nullptr);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Keys into the weights, an occupancy amount and a unit's market rate
// recompute the totals, shares, reconciliation and rows; closing saves
// the group's totals, weights and lump sum into T_GROUP, and reopening
// shows the same values.
TEST_F(H291WindowTest, TypingRecomputesSavesAndComesBack)
{
    buildGroup({{1000000, 0, 2000000}, {3000000, 0, 2000000}}, 8, true);
    {
        auto s = open(true);
        EXPECT_EQ(s->ImNumber1[32]->value(), 4000000);
        typeNumber(*s, 28, "2");
        typeNumber(*s, 31, "1");
        typeNumber(*s, 1, "1");
        // (2 * 4,000,000 + 4,000,000 + 1,500,000) / 4
        EXPECT_EQ(s->ImNumber1[32]->value(), 3375000);
        typeNumber(*s, 2, "400000");
        EXPECT_EQ(s->ImNumber1[17]->value(), 3600000);
        EXPECT_EQ(s->ImNumber1[32]->value(), 3175000);
        EXPECT_EQ(s->Spread(1).CellText(M::kCoShare, 1), "25.00");
        typeCell(*s, 1, M::kCoSijo, 1, "2");
        // Unit 1 now costs 2,000,000: the total 5,000,000, shares 40 : 60.
        EXPECT_EQ(s->Spread(1).CellText(M::kCoSeki, 1), "2,000,000");
        shot(*s, QStringLiteral("h291_cost"));
        EXPECT_EQ(s->ImNumber1[4]->value(), 5000000);
        EXPECT_EQ(s->Spread(2).CellText(M::kHyShare, 2), "60.00");
        EXPECT_EQ(s->ImNumber1[32]->value(), 3675000);
        EXPECT_EQ(s->Spread(2).CellText(N::kH291Sisan, 2), "2,205,000");
        typeCell(*s, 2, M::kHySijo, 1, "0.5");
        EXPECT_EQ(s->Spread(2).CellText(N::kH291Sisan, 1), "735,000");
        s->sspJump_Click(0);
        shot(*s, QStringLiteral("h291_page1"));
        s->sspJump_Click(1);
        shot(*s, QStringLiteral("h291_page2"));
        s->sspJump_Click(2);
        shot(*s, QStringLiteral("h291_page3"));
        s->close();
    }
    const QString grp = QStringLiteral("T_GROUP");
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL_MAE"), 5000000);
    EXPECT_EQ(num(grp, group, "F_SENYU_GAKU_SEKI"), 400000);
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 4600000);
    EXPECT_EQ(num(grp, group, "F_SEKISAN_KAJU"), 2);
    EXPECT_EQ(num(grp, group, "F_HIJUN_KAJU"), 1);
    EXPECT_EQ(num(grp, group, "F_SHUEKI_KAJU"), 1);
    EXPECT_EQ(num(grp, group, "F_SHUEKI_TOTAL"), 1500000);
    EXPECT_EQ(num(grp, group, "F_CHOSEI_KAKAKU"), 3675000);
    EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), num(grp, group, "F_IKKATU_KAKAKU"));
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_TATE_SIJO_RITU"), 2);
    {
        auto s = open(true);
        EXPECT_EQ(s->ImNumber1[28]->text(), "2");
        EXPECT_EQ(s->ImNumber1[2]->value(), 400000);
        EXPECT_EQ(s->ImNumber1[17]->value(), 4600000);
        EXPECT_EQ(s->ImNumber1[32]->value(), 3675000);
        EXPECT_EQ(s->Spread(1).CellText(M::kCoSijo, 1), "2.00");
        EXPECT_EQ(s->Spread(2).CellText(N::kH291Sisan, 1), "735,000");
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Clicks on the cost table's market breakdown (kind 3) and individual
// factor fill their cells and rerun the pass; a cancelled dialog changes
// nothing; the valuation table's breakdown (kind 5) recomputes its row.
TEST_F(H291WindowTest, MarketAndFactorDialogs)
{
    buildGroup({{1000000, 0, 0}, {1000000, 0, 0}}, 8);
    auto s = open(true);
    ValueGrid& cost = s->H291().grid(1);
    const auto click = [&](int grid, int col, int row) { ASSERT_TRUE(mouse::clickCell(s->vaSpread1(grid), col, row)); };
    KobetuDialogStub::answer.clear();
    KobetuDialogStub::asked.clear();
    click(1, M::kCoSijoBtn, 1);
    ASSERT_EQ(KobetuDialogStub::asked.size(), 10);
    EXPECT_EQ(KobetuDialogStub::asked[1].toInt(), 3);
    EXPECT_EQ(KobetuDialogStub::asked[3].toInt(), units[0]);
    EXPECT_EQ(KobetuDialogStub::asked[4].toDouble(), cost.value(M::kCoSijo, 1));  // the present rate
    EXPECT_EQ(KobetuDialogStub::asked[7].toInt(), 1);                             // one case column
    EXPECT_EQ(cost.value(M::kCoSeki, 1), 1000000);
    KobetuDialogStub::answer = QStringLiteral("0.5,市場性の文章");
    click(1, M::kCoSijoBtn, 1);
    EXPECT_EQ(s->Spread(1).CellText(M::kCoSijo, 1), "0.50");
    EXPECT_EQ(s->Spread(1).CellText(M::kCoSeki, 1), "500,000");
    EXPECT_EQ(s->Spread(2).CellText(M::kHyShare, 2), "66.67");
    ManKobetu2Stub::answer = 0;
    click(1, M::kCoKobetuBtn, 2);
    EXPECT_EQ(cost.value(M::kCoSeki, 2), 1000000);
    ManKobetu2Stub::answer = 2;
    click(1, M::kCoKobetuBtn, 2);
    EXPECT_EQ(cost.value(M::kCoSeki, 2), 2000000);
    EXPECT_EQ(s->ImNumber1[4]->value(), 2500000);
    KobetuDialogStub::answer = QStringLiteral("0.8");
    click(2, M::kHySijoBtn, 1);
    EXPECT_EQ(KobetuDialogStub::asked[1].toInt(), 5);
    EXPECT_EQ(s->Spread(2).CellText(M::kHySijo, 1), "0.80");
    // 2,500,000 * 20 / 100 * 0.8
    EXPECT_EQ(s->Spread(2).CellText(N::kH291Sisan, 1), "400,000");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Nine master buttons insert the phrase of their master into their field,
// "土地評価文章" for the site-right sentence; the phrase buttons 0 to 8 are
// there and 3 inserts nothing.
TEST_F(H291WindowTest, MasterAndPhraseButtons)
{
    buildGroup({{1000000, 0, 0}}, 8);
    auto s = open(true);
    clickDropButtons(*s, {
        {0, 3, "評価額決定文章"},   {1, 5, "追記文章"},       {2, 8, "土地評価文章"},
        {3, 2, "建物評価文章"},     {4, 1, "土地補正率文章"}, {5, 7, "追記文章"},
        {6, 20, "土地補正率文章"}, {7, 4, "調整価格文章"},   {8, 25, "積算価格判定文章"},
    });
    EXPECT_EQ(s->cmdDrop.value(9), nullptr);
    for (int i = 0; i <= 8; ++i)
        EXPECT_NE(s->cmdRepText.value(i), nullptr) << i;
    EXPECT_EQ(s->cmdRepText.value(9), nullptr);
    const QString site = s->ImText1[8]->text();
    s->cmdRepText[3]->click();
    EXPECT_EQ(s->ImText1[8]->text(), site);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The full recalculation opens the screen hidden, composes the texts and
// closes it, which saves what it computed.
TEST_F(H291WindowTest, RecalculationOpensHiddenComposesAndSaves)
{
    buildGroup({{1000000, 500000, 900000}, {2000000, 500000, 900000}}, 8, true);
    setOption(group, "文章自動作成", 1);
    {
        auto s = open();
        EXPECT_FALSE(s->isVisible());
        s->CreateBun();
        EXPECT_EQ(s->ImText1[4]->text(), "※物件の個別性を反映した①と市場の実勢を反映した②と収益性を反映した③を1：0：0で加重平均後、"
                                         "調整した。\r\nイ　占有減価額：必要なし");
        EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("ウ　市 場 性 修 正 率 ："))) << s->ImText1[20]->text().toStdString();
    }
    const QString grp = QStringLiteral("T_GROUP");
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 4000000);
    EXPECT_EQ(num(grp, group, "F_IKKATU_KAKAKU"), 4000000);
    EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), 4000000);
    EXPECT_EQ(column(grp, group, QStringLiteral("F_CHOSEI_BUN")).left(4), "※物件の");
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[1], "F_KOSEIHI"), 62.5);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}


// The reconciliation block reads one approach a line, its figures under the
// column heads: before the deduction, the deduction, the trial price, the
// weight and the adjusted price; the income line has its trial price and
// weight only. Enter goes deduction, weight, then the next approach's, the
// typed appraised value last on the comparison line.
TEST_F(H291WindowTest, ReconciliationBlockReadsAnApproachALine)
{
    buildGroup({{1000000, 0, 900000}}, 8, true);
    setOption(group, "調整後価格", 0);
    auto s = open(true);
    s->sspJump_Click(2);
    const auto at = [&](int index) {
        ctl::ImNumber* n = s->ImNumber1[index];
        return n->mapTo(s.get(), QPoint(0, 0));
    };
    const auto headAt = [&](const QString& caption) {
        for (auto* l : s->findChildren<ctl::Label*>())
            if (l->caption() == caption)
                return l->mapTo(s.get(), QPoint(0, 0));
        ADD_FAILURE() << caption.toStdString();
        return QPoint();
    };
    const int lines[3][5] = {{4, 2, 17, 28, 32}, {5, 3, 18, 31, 33}, {-1, -1, 0, 1, -1}};
    const char* heads[] = {"占有減価修正前試算価格(円)", "占有減価額(円)", "試算価格(円)", "重視比率", "調整後合計価格"};
    const char* approaches[] = {"積算価格", "比準価格", "収益価格"};
    for (int r = 0; r < 3; ++r) {
        const QPoint caption = headAt(QString::fromUtf8(approaches[r]));
        for (int c = 0; c < 5; ++c) {
            if (lines[r][c] < 0)
                continue;
            const QPoint p = at(lines[r][c]);
            EXPECT_EQ(p.y(), at(lines[r][2]).y()) << lines[r][c];
            EXPECT_GT(p.x(), caption.x()) << lines[r][c];
            EXPECT_EQ(p.x(), headAt(QString::fromUtf8(heads[c])).x()) << lines[r][c];
            if (r > 0)
                EXPECT_GT(p.y(), at(lines[r - 1][2]).y()) << lines[r][c];
        }
        EXPECT_LT(std::abs(caption.y() - at(lines[r][2]).y()), 20) << approaches[r];
    }
    EXPECT_GT(headAt(QStringLiteral("[設定](21)")).y(), headAt(QStringLiteral("占有減価額(円)")).y());
    EXPECT_EQ(headAt(QStringLiteral("[設定](21)")).x(), at(2).x());
    ASSERT_TRUE(keys::focus(s->ImNumber1[2]));
    for (int next : {28, 3, 31, 33, 1}) {
        keys::enter();
        EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), s->ImNumber1[next]) << next;
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The co-ownership share of the unit cost table reads as written, without
// grouping; the building table's floor area is grouped like its prices.
TEST_F(H291WindowTest, SharesPlainFloorAreaGrouped)
{
    buildGroup({{1000000, 0, 0}}, 8);
    setOption(group, "共有持分割合", 1);
    hdb.execute(QStringLiteral("UPDATE T_MAN SET F_KYOYU_BUNSI = 2500, F_KYOYU_BUNBO = 100000, "
                               "F_YUKA_MEN_CALC = 1234.567 WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(units[0])});
    auto s = open(true);
    EXPECT_EQ(s->Spread(1).CellText(M::kCoBunsi, 1), "2500");
    EXPECT_EQ(s->Spread(1).CellText(M::kCoBunbo, 1), "100000");
    EXPECT_EQ(s->Spread(4).CellText(5, 1), "1,234.57");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A lot row is as high as its one line of text needs, not the height kept
// for a row without text.
TEST_F(H291WindowTest, LotRowsAsHighAsTheirText)
{
    ReportBuilder b(hdb, QStringLiteral("標準書式"));
    startGroup(b, 8);
    addUnits(b, {{1000000, 0, 0}});
    b.node(2, QStringLiteral("1"), group, lot("1"));
    plainOptions();
    auto s = open(true);
    s->sspJump_Click(0);
    for (int grid : {value::kHosei, value::kKakutiBun}) {
        ASSERT_EQ(s->Spread(grid).MaxRows(), 1) << grid;
        const double need = s->vaSpread1(grid)->maxTextRowHeight(1);
        ASSERT_GT(need, 0) << grid;
        EXPECT_EQ(s->Spread(grid).RowHeight(1), std::lround(need)) << grid;
    }
    shot(*s->Page(1), QStringLiteral("h291_lots"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
