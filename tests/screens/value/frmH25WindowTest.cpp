// The cost-and-comparison condominium window (format 4) offscreen: its
// label, address, buttons and reconciliation block; weights and cost cells
// typed by keys that recompute and come back after closing; the share
// warning; the factor and market dialogs; the text buttons; the full
// recalculation's hidden open.
#include "frmH25Fixture.h"
#include "frmH296Fixture.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTHyodai.h"
#include "screens/value/frmH25.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

namespace {

using H25WindowTest = ManWindowTest<H25Test, frmH25>;

}  // namespace

// "4-1" and its address; the block's computed boxes read-only, the weights
// and the appraised value typed, the lump sum open to a key; the ten master buttons on their masters and
// fields; the ten phrase buttons, the fourth without a field.
TEST_F(H25WindowTest, LabelAddressBlockAndButtons)
{
    buildH25({{1000000, 0, 900000}});
    auto s = open(true);
    EXPECT_EQ(s->FormatLabel()->caption(), "4-1");
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（４－１マンション一体原価＋比準）");
    for (int index : {17, 18, 32})
        EXPECT_TRUE(ctl::isReadOnly(s->ImNumber1[index])) << index;
    // The lump sum takes a key and is summed again at once.
    for (int index : {28, 31, 33, 11})
        EXPECT_FALSE(ctl::isReadOnly(s->ImNumber1[index])) << index;
    const struct {
        int button, text;
        const char* master;
    } cases[] = {
        {0, 3, "評価額決定文章"}, {1, 5, "追記文章"},       {2, 8, "土地評価文章"},   {3, 2, "建物評価文章"},
        {4, 1, "土地補正率文章"}, {5, 7, "追記文章"},       {6, 20, "土地補正率文章"}, {7, 4, "調整価格文章"},
        {8, 25, "積算価格判定文章"}, {9, 8, "土地補正率文章"},
    };
    for (const auto& c : cases) {
        MstStub::answer = QStringLiteral("定型%1").arg(c.button);
        MstStub::title.clear();
        ASSERT_NE(s->cmdDrop.value(c.button), nullptr) << c.button;
        s->cmdDrop[c.button]->click();
        EXPECT_EQ(MstStub::title, c.master) << c.button;
        EXPECT_TRUE(s->ImText1[c.text]->text().contains(MstStub::answer)) << c.button;
    }
    for (int i = 0; i <= 9; ++i)
        ASSERT_NE(s->cmdRepText.value(i), nullptr) << i;
    s->cmdRepText[3]->click();
    EXPECT_EQ(s->ImNTotal[4]->value(), 1000000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Weights typed by keys move (32) only; a typed cost factor moves the
// totals, the shares, (32) and every valuation row at once; closing saves the
// comparison weight in F_SHUEKI_KAJU and reopening shows it.
TEST_F(H25WindowTest, TypingRecomputesAndComesBack)
{
    buildH25({{1000000, 0, 2000000}, {3000000, 0, 2000000}}, 4000000);
    {
        auto s = open(true);
        EXPECT_EQ(s->ImNumber1[17]->value(), 4000000);
        EXPECT_EQ(s->ImNumber1[18]->value(), 4000000);
        typeNumber(*s, 28, "2");
        typeNumber(*s, 31, "1");
        EXPECT_EQ(s->ImNumber1[32]->value(), 4000000);
        typeCell(*s, 1, frmH25Model::kCoKobetu, 1, "2");
        // Unit 1 now costs 2,000,000: the total 5,000,000, shares 40 : 60.
        EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoSeki, 1), "2,000,000");
        EXPECT_EQ(s->ImNumber1[17]->value(), 5000000);
        EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoShare, 2), "60.00");
        EXPECT_EQ(s->ImNumber1[32]->value(), 4666667);  // one pass: (5,000,000 × 2 + 4,000,000) / 3
        typeNumber(*s, 31, "3");
        EXPECT_EQ(s->ImNumber1[32]->value(), 4400000);  // (5,000,000 × 2 + 4,000,000 × 3) / 5
        // The rows follow the typed appraised value, not the average.
        EXPECT_EQ(s->Spread(2).CellText(frmH25Model::kHySisan, 2), "2,400,000");
        typeNumber(*s, 33, "5000000");
        EXPECT_EQ(s->Spread(2).CellText(frmH25Model::kHySisan, 2), "3,000,000");
        EXPECT_EQ(s->ImNumber1[11]->value(), 5000000);
        EXPECT_FALSE(s->sspMsg1()->isVisibleTo(s.get()));
        shot(*s, QStringLiteral("h25_page1"));
        s->sspJump_Click(2);
        shot(*s, QStringLiteral("h25_page3"));
        s->close();
    }
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_SHUEKI_KAJU"), 3);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_HIJUN_KAJU"), 0);
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_KOBETU_RITU"), 2);
    {
        auto s = open(true);
        EXPECT_EQ(s->ImNumber1[31]->text(), "3");
        EXPECT_EQ(s->ImNumber1[28]->text(), "2");
        EXPECT_EQ(s->ImNumber1[32]->value(), 4400000);
        EXPECT_EQ(s->ImNumber1[33]->value(), 5000000);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// With the report's price rounding on, a cost price is cut at the digit of
// its own size (band 1,000,000 to 9,999,999: thousands), at opening and
// after a factor typed by keys; the total follows the rounded prices.
TEST_F(H25WindowTest, CostPriceRoundedAtTheDigitOfItsSize)
{
    buildH25({{1234567, 0, 0}, {1000000, 0, 0}});
    using H = ClsTHyodai;
    ReportBuilder::writeHeading(hdb, report,
                                {{H::col("F_ROUND_CHK"), vb::Variant(std::int16_t(1))},
                                 {H::col("F_ROUND_KBN"), vb::Variant(std::int16_t(1))},
                                 {H::col("F_ROUND6"), vb::Variant(3.0)}});
    auto s = open(true);
    EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoSeki, 1), "1,234,000");
    EXPECT_EQ(s->ImNumber1[17]->value(), 2234000);
    typeCell(*s, 1, frmH25Model::kCoKobetu, 1, "2");
    // 2,469,134 cut to thousands.
    EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoSeki, 1), "2,469,000");
    EXPECT_EQ(s->ImNumber1[17]->value(), 3469000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Shares that miss 100 at their decimals show the warning; the last row
// takes the rest.
TEST_F(H25WindowTest, ShareWarningPanel)
{
    buildH25({{1000000, 0, 0}, {1000000, 0, 0}, {1000000, 0, 0}});
    setKeta(group, "構成割合", 1);
    auto s = open(true);
    EXPECT_TRUE(s->sspMsg1()->isVisibleTo(s.get()));
    EXPECT_EQ(s->sspMsg1()->caption(), "※構成比の合計が100にならなかったため、最終行で調整しました。");
    EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoShare, 3), "33.4");
    EXPECT_EQ(s->Spread(2).CellText(frmH25Model::kHyShare, 3), "33.4");
    s->sspJump_Click(0);
    shot(*s, QStringLiteral("h25_page1_top"));
    s->sspJump_Click(1);
    shot(*s, QStringLiteral("h25_page2"));
}

// The individual factor (a cancelled dialog changes nothing) moves every
// row; the market breakdown takes the first total of its answer, kind 3 on
// the cost table and kind 5 on the valuation table.
TEST_F(H25WindowTest, FactorAndMarketDialogs)
{
    buildH25({{1000000, 0, 0}, {1000000, 0, 0}});
    auto s = open(true);
    ManKobetu2Stub::answer = 0;
    s->vaSpread1_ButtonClicked(1, frmH25Model::kCoKobetuBtn, 1);
    EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoShare, 1), "50.00");
    ManKobetu2Stub::answer = 3;
    s->vaSpread1_ButtonClicked(1, frmH25Model::kCoKobetuBtn, 1);
    EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoSeki, 1), "3,000,000");
    EXPECT_EQ(s->Spread(2).CellText(frmH25Model::kHyShare, 2), "25.00");
    KobetuDialogStub::answer = QString();
    s->vaSpread1_ButtonClicked(1, frmH25Model::kCoSijoBtn, 2);
    EXPECT_EQ(s->H25().grid(1).value(frmH25Model::kCoSijo, 2), 1);
    KobetuDialogStub::answer = QStringLiteral("0.95,0.9,市場性の文章");
    s->vaSpread1_ButtonClicked(1, frmH25Model::kCoSijoBtn, 2);
    EXPECT_EQ(KobetuDialogStub::asked.value(1).toInt(), 3);
    EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoSijo, 2), "0.95");
    EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoSeki, 2), "950,000");
    s->vaSpread1_ButtonClicked(2, frmH25Model::kHySijoBtn, 1);
    EXPECT_EQ(KobetuDialogStub::asked.value(1).toInt(), 5);
    EXPECT_EQ(s->H25().grid(2).value(frmH25Model::kHySijo, 1), 0.95);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The two text buttons fill their fields without saving first; the full
// recalculation opens hidden, rebuilds ImText1 (20) but not (8), and
// closing saves.
TEST_F(H25WindowTest, TextButtonsAndRecalculation)
{
    buildH25({{1000000, 500000, 900000}});
    setGroup("F_SEKISAN_TOTAL", 1);
    {
        auto s = open(true);
        ASSERT_NE(s->cmdBun.value(0), nullptr);
        ASSERT_NE(s->cmdBun.value(1), nullptr);
        s->cmdBun[1]->click();
        EXPECT_TRUE(s->ImText1[8]->text().startsWith(QStringLiteral("ウ　個　　性　　率 ："))) << s->ImText1[8]->text().toStdString();
        ASSERT_TRUE(keys::focus(s->ImText1[8]));
        shot(*s, QStringLiteral("h25_texts"));
        s->cmdBun[0]->click();
        EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("イ　"))) << s->ImText1[20]->text().toStdString();
        EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_SEKISAN_TOTAL"), 1);
        s->ImText1[8]->setText(QStringLiteral("手で書いた内訳"));
        s->ImText1[20]->setText(QString());
    }
    setOption(group, "文章自動作成", 1);
    {
        auto s = open();
        EXPECT_FALSE(s->isVisible());
        s->CreateBun();
        EXPECT_EQ(s->ImText1[8]->text(), "手で書いた内訳");
        EXPECT_FALSE(s->ImText1[20]->text().isEmpty());
    }
    const QString grp = QStringLiteral("T_GROUP");
    EXPECT_EQ(CnvStrVal(vb::Variant(column(grp, group, QStringLiteral("F_SIKITI_BUN")))), "手で書いた内訳");
    EXPECT_FALSE(column(grp, group, QStringLiteral("F_TOTI_HOSEI_BUN")).isEmpty());
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 1500000);
    EXPECT_EQ(num(grp, group, "F_IKKATU_KAKAKU"), 10000000);
    EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), 10000000);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}


// The cost table's rates hold three whole digits and two decimals, its
// co-ownership parts nine whole digits, the typed amounts of the valuation
// table twelve whole digits: digits typed past them are refused, the cell and
// the prices stay as they were.
TEST_F(H25WindowTest, TypedFiguresKeepToTheirDigits)
{
    buildH25({{1000000, 0, 0}, {1000000, 0, 0}});
    setOption(group, "共有持分割合", 1);
    setOption(group, "占有減価", 2);
    setOption(group, "その他の控除減価", 1);
    auto s = open(true);
    const struct {
        int grid, col;
        const char* typed;
        double held;
    } cases[] = {
        {1, frmH25Model::kCoKobetu, "1000", 0},
        {1, frmH25Model::kCoSijo, "1000", 1},
        {1, frmH25Model::kCoBunsi, "1000000000", 1},
        {1, frmH25Model::kCoBunbo, "1000000000", 1},
        {2, frmH25Model::kHySenyuGaku, "1000000000000", 0},
        {2, frmH25Model::kHyKojoGaku, "1000000000000", 0},
    };
    for (const auto& c : cases) {
        typeCell(*s, c.grid, c.col, 1, c.typed);
        EXPECT_EQ(s->H25().grid(c.grid).value(c.col, 1), c.held) << c.grid << ":" << c.col;
    }
    EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoSeki, 1), "1,000,000");
    EXPECT_EQ(s->Spread(2).CellText(frmH25Model::kHySisan, 1), "5,000,000");
    // Within them the figures are taken.
    typeCell(*s, 1, frmH25Model::kCoKobetu, 1, "999.99");
    EXPECT_EQ(s->Spread(1).CellText(frmH25Model::kCoSeki, 1), "999,990,000");
    typeCell(*s, 2, frmH25Model::kHyKojoGaku, 1, "99999999999");
    EXPECT_EQ(s->Spread(2).CellText(frmH25Model::kHyKojoGaku, 1), "99,999,999,999");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
