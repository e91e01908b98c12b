// The separate-type standard condominium window offscreen: its label,
// address and totals, keys that recompute and come back after closing, the
// deduction and factor dialogs, the phrase buttons and the full
// recalculation's hidden open.
#include "frmH299Fixture.h"
#include "frmH296Fixture.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/value/frmH299.h"
#include "support/KeySend.h"

#include <QBoxLayout>
#include <gtest/gtest.h>

namespace {

class H299WindowTest : public ManWindowTest<H299Test, frmH299> {
protected:
    enum { kSijoBtn = 6, kSijo = 7, kTainoBtn = 11, kTaino = 12, kSonotaBtn = 13, kKojo = 14, kSisan = 17, kHyoka = 18 };
    void SetUp() override
    {
        ManWindowTest::SetUp();
        RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new KobetuDialogStub; });
    }
    // A built land of 3,000,000 giving 1,000,000 away, a vacant land of
    // 500,000 and a unit of 2,000,000 receiving it, comparison 3,500,000.
    void buildPlain() { buildSeparate({{3000000, 1000000, 2, "1"}, {500000, 0, 1, "2"}}, {{2000000, 1000000, 3500000}}); }
};

}  // namespace

// Always "15" and its own address; the occupancy caption and boxes by
// "占有減価"; the three table totals under their tables.
TEST_F(H299WindowTest, LabelAddressAndTotals)
{
    buildPlain();
    setOption(group, "占有減価", 2);
    auto s = open();
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->FormatLabel()->caption(), "15");
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（１５ Ｈ２６分離型マンション標準書式（原収比））");
    ASSERT_TRUE(s->Label1(44));
    EXPECT_EQ(s->Label1(44)->caption(), "占有減価修正(円)");
    EXPECT_EQ(s->ImNumber1[2]->maxValue(), 999999999);
    ASSERT_NE(s->ImNTotal.value(5), nullptr);
    EXPECT_EQ(s->ImNTotal[3]->value(), 3500000);
    EXPECT_EQ(s->ImNTotal[4]->value(), 2000000);
    EXPECT_EQ(s->ImNTotal[5]->value(), 1000000);
    EXPECT_EQ(s->ImNumber1[4]->value(), 2000000 + 500000 + 3000000);
    EXPECT_EQ(ctl::tag(s->ImNTotal[5]), " + 1,000,000");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The totals read "合　計" before and "円" after their box; the tables, the
// lot tables too, draw the identification and source columns blue, the
// typed ones black and the results red; the individual factor takes no more than 999.99.
TEST_F(H299WindowTest, TotalsCaptionsColoursAndFactorRange)
{
    buildPlain();
    auto s = open(true);
    for (int index : {3, 4, 5}) {
        ctl::ImNumber* n = s->ImNTotal.value(index);
        ASSERT_NE(n, nullptr) << index;
        // The line under its table that holds it.
        QBoxLayout* line = nullptr;
        for (QBoxLayout* l : n->parentWidget()->findChildren<QBoxLayout*>())
            if (l->indexOf(n) >= 0)
                line = l;
        ASSERT_NE(line, nullptr);
        const int at = line->indexOf(n);
        auto* before = qobject_cast<ctl::Label*>(line->itemAt(at - 1)->widget());
        auto* after = qobject_cast<ctl::Label*>(line->itemAt(at + 1)->widget());
        ASSERT_TRUE(before && after) << index;
        EXPECT_EQ(before->caption(), "合　計") << index;
        EXPECT_EQ(after->caption(), "円") << index;
    }
    const std::int32_t blue = 16711680;
    const struct {
        int grid, col;
        std::int32_t color;
    } cells[] = {{3, 3, blue}, {3, 4, blue}, {3, 11, 255},  {9, 4, blue}, {9, 7, 255},   {4, 4, blue},
                 {4, 10, 255}, {1, 2, blue}, {1, 4, blue},  {1, 5, 255},  {1, 7, 0},     {1, 12, 255},
                 {5, 4, blue}, {5, 10, 255}, {6, 4, blue},  {6, 5, blue}, {6, 7, 255},   {2, 4, blue},
                 {2, 7, 0},    {2, 12, 0},   {2, 17, 255}, {7, 3, blue}, {7, 4, blue}, {7, 6, 0},
                 {8, 3, blue}, {8, 4, blue}, {8, 5, 0}};
    for (const auto& c : cells)
        EXPECT_EQ(s->Spread(c.grid).CellForeColor(c.col, 1), c.color) << c.grid << "/" << c.col;
    // A factor past 999.99 is not taken: the row keeps its cost price.
    const QString before = s->Spread(1).CellText(frmH296Model::kCoSeki, 1);
    typeCell(*s, 1, frmH296Model::kCoKobetu, 1, "1000");
    EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoSeki, 1), before);
    typeCell(*s, 1, frmH296Model::kCoKobetu, 1, "999.99");
    EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoKobetu, 1), "999.99");
}

// Whole-percent shares are 100 × the cost price ÷ the total: 2,300,000 and
// 1,700,000 of 4,000,000 give 57.5 and 42.5, rounded 58 and 43, whose sum of
// 101 leaves the last row 100 − 58 = 42. The weighted price sums each price ×
// its weight ÷ the weights: 1,000,003 × 1 ÷ 6 + 800,000 × 4 ÷ 6 + 1,500,000
// × 1 ÷ 6 = 950,000.5, to the yen 950,001.
TEST_F(H299WindowTest, SharesAndWeightedPriceByHand)
{
    buildSeparate({{2300000, 0}}, {{1700000, 0, 0}});
    setKeta(group, "構成割合", 0);
    {
        auto s = open(true);
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoSeki, 1), "2,300,000");
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoShare, 1), "58");
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoShare, 2), "42");
        EXPECT_FALSE(s->sspMsg1()->isHidden());
    }
    buildSeparate({}, {{1000003, 0, 800000}}, true);
    auto s = open(true);
    ASSERT_EQ(s->ImNumber1[4]->value(), 1000003);
    typeNumber(*s, 31, "4");
    typeNumber(*s, 1, "1");
    EXPECT_EQ(s->ImNumber1[32]->value(), 950001);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Keys into a land's individual factor and into a weight recompute the cost
// rows, shares, reconciliation, apportionment and lump sum; closing saves,
// reopening shows the same.
TEST_F(H299WindowTest, KeysRecomputeAndComeBack)
{
    buildPlain();
    setOption(group, "一括価格", 1);
    {
        auto s = open(true);
        EXPECT_EQ(s->ImNumber1[33]->value(), 5500000);
        typeCell(*s, 1, frmH296Model::kCoKobetu, 1, "1.5");
        // The land now costs 3,000,000: total 6,500,000.
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoSeki, 1), "3,000,000");
        EXPECT_EQ(s->ImNumber1[4]->value(), 6500000);
        typeNumber(*s, 31, "1");
        // 1 : 1 over 6,500,000 and 3,500,000.
        EXPECT_EQ(s->ImNumber1[32]->value(), 5000000);
        EXPECT_EQ(s->Spread(6).CellText(frmH299Model::kAnPrice, 3), "2,308,000");
        EXPECT_EQ(s->Spread(2).CellText(frmH299Model::kHyAnbun, 3), "2,308,000");
        typeCell(*s, 2, kSijo, 3, "0.5");
        EXPECT_EQ(s->Spread(2).CellText(kSisan, 3), "1,154,000");
        const double lump = s->ImNumber1[11]->value();
        EXPECT_EQ(lump, s->H299().grid(2).value(kHyoka, 1) + s->H299().grid(2).value(kHyoka, 2) +
                            s->H299().grid(2).value(kHyoka, 3));
        s->sspJump_Click(0);
        // Tall enough for the whole first page.
        s->resize(1300, 3200);
        shot(*s, QStringLiteral("h299_page1"));
        s->resize(1300, 900);
        s->sspJump_Click(1);
        shot(*s, QStringLiteral("h299_page2"));
        s->sspJump_Click(2);
        shot(*s, QStringLiteral("h299_page3"));
        s->close();
    }
    EXPECT_EQ(num(QStringLiteral("T_TOTI"), lands[0], "F_KOBETU_RITU2"), 1.5);
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_SIJO_RITU"), 0.5);
    {
        auto s = open(true);
        EXPECT_EQ(s->Spread(1).CellText(frmH296Model::kCoKobetu, 1), "1.50");
        EXPECT_EQ(s->ImNumber1[31]->text(), "1");
        EXPECT_EQ(s->Spread(2).CellText(kSisan, 3), "1,154,000");
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The arrears dialog gets the apportioned price × market × auction; a
// cancelled one changes nothing, a confirmed one writes column 12 and
// recomputes that row and the lump sum; the other deduction's base includes
// the arrears rate. The factor dialog moves every row; cancelled, nothing.
TEST_F(H299WindowTest, DeductionAndFactorDialogs)
{
    buildPlain();
    setOption(group, "一括価格", 1);
    auto s = open(true);
    ValueGrid& t = s->H299().grid(2);
    const double before = t.value(kTaino, 3);
    const double rowOne = t.value(kSisan, 1);
    H296KojoStub::answer = 0;
    H296KojoStub::ritu = 0.5;
    s->KojoButton(kTainoBtn, 3);
    EXPECT_EQ(H296KojoStub::price, t.value(frmH299Model::kHyAnbun, 3));
    EXPECT_EQ(t.value(kTaino, 3), before);
    H296KojoStub::answer = -1;
    H296KojoStub::ritu = 0.9;
    s->KojoButton(kTainoBtn, 3);
    EXPECT_EQ(t.value(kTaino, 3), 0.9);
    const double apportioned = t.value(frmH299Model::kHyAnbun, 3);
    EXPECT_EQ(t.value(kSisan, 3), std::round(apportioned * 0.9));
    EXPECT_EQ(t.value(kSisan, 1), rowOne);
    EXPECT_EQ(s->ImNumber1[11]->value(), t.value(kHyoka, 1) + t.value(kHyoka, 2) + t.value(kHyoka, 3));
    H296KojoStub::ritu = 0.8;
    s->KojoButton(kSonotaBtn, 3);
    EXPECT_EQ(H296KojoStub::price, std::round(apportioned * 0.9));
    EXPECT_EQ(t.value(kKojo, 3), 0.8);

    ManKobetu2Stub::answer = 0;
    s->vaSpread1_ButtonClicked(1, frmH296Model::kCoKobetuBtn, 1);
    EXPECT_EQ(s->ImNumber1[4]->value(), 5500000);
    ManKobetu2Stub::answer = 2;
    s->vaSpread1_ButtonClicked(1, frmH296Model::kCoKobetuBtn, 1);
    EXPECT_EQ(s->ImNumber1[4]->value(), 7500000);
    EXPECT_EQ(s->Spread(6).CellText(frmH299Model::kAnShare, 1), "53.33");
    KobetuDialogStub::answer = QStringLiteral("0.5,市場性の文章");
    s->vaSpread1_ButtonClicked(2, kSijoBtn, 3);
    EXPECT_EQ(KobetuDialogStub::asked.value(1).toInt(), 5);
    EXPECT_EQ(s->Spread(2).CellText(kSijo, 3), "0.50");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The fifteen master buttons insert their master's phrase into their field;
// the phrase buttons 0 to 14 are there.
TEST_F(H299WindowTest, MasterAndPhraseButtons)
{
    buildPlain();
    auto s = open(true);
    const struct {
        int button, text;
        const char* master;
    } cases[] = {
        {0, 3, "評価額決定文章"},      {1, 5, "追記文章"},          {2, 8, "土地評価文章"},
        {3, 2, "建物評価文章"},        {4, 1, "土地補正率文章"},    {5, 7, "追記文章"},
        {6, 20, "土地補正率文章"},     {7, 4, "調整価格文章"},      {8, 25, "積算価格判定文章"},
        {9, 0, "試算価格の調整文章"},  {10, 6, "評価額算出の過程文章"}, {11, 8, "土地利用権等文章"},
        {12, 10, "土地補正率文章"},    {13, 9, "追記文章"},         {14, 11, "調整後価格案分文章"},
    };
    for (const auto& c : cases) {
        MstStub::answer = QStringLiteral("定型%1").arg(c.button);
        MstStub::title.clear();
        ASSERT_NE(s->cmdDrop.value(c.button), nullptr) << c.button;
        s->cmdDrop[c.button]->click();
        EXPECT_EQ(MstStub::title, c.master) << c.button;
        EXPECT_TRUE(s->ImText1[c.text]->text().contains(MstStub::answer)) << c.button;
    }
    for (int i = 0; i <= 14; ++i)
        EXPECT_NE(s->cmdRepText.value(i), nullptr) << i;
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The full recalculation opens the screen hidden, rebuilds the lot texts,
// the reconciliation and the breakdown, and saves them as it closes.
TEST_F(H299WindowTest, RecalculationComposesAndSaves)
{
    buildPlain();
    setOption(group, "文章自動作成", 1);
    {
        auto s = open();
        EXPECT_FALSE(s->isVisible());
        s->CreateBun();
        EXPECT_TRUE(s->ImText1[4]->text().startsWith(QStringLiteral("※物件の個別性を反映した①")));
        EXPECT_FALSE(s->ImText1[20]->text().isEmpty());
    }
    const QString grp = QStringLiteral("T_GROUP");
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 5500000);
    EXPECT_TRUE(column(grp, group, QStringLiteral("F_CHOSEI_BUN")).startsWith(QStringLiteral("※")));
    EXPECT_FALSE(column(grp, group, QStringLiteral("F_TOTI_HOSEI_BUN")).isEmpty());
    dao::Recordset rs = hdb.openSnapshot(QStringLiteral("SELECT F_HOSEI_BUN FROM T_KAKUTI WHERE F_BUKKEN_CODE = ? "
                                                        "AND F_KAKUTI_NO = '1'"),
                                         {vb::Variant(group)});
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(CnvStrVal(rs.value(0)).contains(QStringLiteral("個別格差"))) << CnvStrVal(rs.value(0)).toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

