// The income screen's calculation without a window: the direct methods'
// edge cases and formula texts, the DCF summary, the explanatory lines and
// the breakdown totals taken in.
#include "IncomeFixture.h"

#include "screens/income/frmH70Model.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using M = frmH70Model;

struct DirectCase {
    const char* name;
    int method;
    double gross, ratio, expenses, typedNet, yatin, rate, sonota;
    // Whether the rent correction box is enabled; when it isn't, its value is left out of the
    // formula even if it holds one.
    bool yatinOn;
    double net;            // ImNumber1(0) after the computation
    const char* netTag;    // its formula ("" when not computed)
    bool netTyped;         // the box takes typing
    double trial;          // ImNumber1(7)
    const char* trialTag;
    double price;          // ImNumber1(2), thousands by the default option
};

void setField(M& m, int index, double v)
{
    m.fields[index].setValue(v);
}

}  // namespace

TEST(frmH70ModelCalc, DirectMethodsValuesAndFormulas)
{
    // Where the net is computed, the typed 5 is a marker that must be overwritten; under ② it must
    // still be 5 afterwards. A ratio or expenses of 0 means the net is typed by hand. A ratio of 1
    // takes the whole gross as net, not nothing. A rate or correction of 0 drops out of the
    // formula: with rate 0, 8,000,000 * 1.1 = 8,800,000 and nothing is divided.
    const DirectCase cases[] = {
        {"① ratio 0.2", 0, 10000000, 0.2, 0, 5, 1, 5, 1, true, 8000000, "10000000 * 0.8", false, 160000000,
         "8000000 * 1 / 0.05 * 1", 160000000},
        {"① ratio 0 takes the typed net", 0, 10000000, 0, 0, 7000000, 1, 5, 1, true, 7000000, "", true, 140000000,
         "7000000 * 1 / 0.05 * 1", 140000000},
        {"① ratio 1: net = gross", 0, 10000000, 1, 0, 5, 1, 5, 1, true, 10000000, "10000000", false, 200000000,
         "10000000 * 1 / 0.05 * 1", 200000000},
        {"③ expenses", 2, 10000000, 0, 3000000, 5, 1, 5, 1, true, 7000000, "10000000 - 3000000", false, 140000000,
         "7000000 * 1 / 0.05 * 1", 140000000},
        {"③ expenses 0 takes the typed net", 2, 10000000, 0.3, 0, 6000000, 1, 5, 1, true, 6000000, "", true,
         120000000, "6000000 * 1 / 0.05 * 1", 120000000},
        {"② gross yield, net untouched", 1, 12345679, 0.2, 0, 5, 1, 10, 1, true, 5, "", false, 123456790,
         "12345679 * 1 / 0.1 * 1", 123457000},
        {"rate 0: no division", 0, 10000000, 0.2, 0, 0, 1.1, 0, 0, true, 8000000, "10000000 * 0.8", false, 8800000,
         "8000000 * 1.1", 8800000},
        {"rent correction 0 and other 0 skipped", 0, 10000000, 0.2, 0, 0, 0, 4, 0, true, 8000000, "10000000 * 0.8",
         false, 200000000, "8000000 / 0.04", 200000000},
        {"rent correction off is ignored", 0, 10000000, 0.2, 0, 0, 2, 4, 1, false, 8000000, "10000000 * 0.8", false,
         200000000, "8000000 / 0.04 * 1", 200000000},
    };
    for (const DirectCase& c : cases) {
        SCOPED_TRACE(c.name);
        M m;
        m.method = c.method;
        m.ApplyMethodStates();
        // Set after the method's states are applied, so that the case's own choice is the one in
        // force.
        m.fields[M::kYatinRitu].enabled = c.yatinOn;
        setField(m, M::kSoShueki, c.gross);
        setField(m, M::kHiyoRitu, c.ratio);
        setField(m, M::kSoHiyo, c.expenses);
        setField(m, M::kJunShueki, c.typedNet);
        setField(m, M::kYatinRitu, c.yatin);
        setField(m, M::kRate, c.rate);
        setField(m, M::kSonotaRitu, c.sonota);
        // One call does the whole chain, from net income through the trial price to the rounded
        // price. Under ② the trial price starts from the gross: 12,345,679 / 0.1 = 123,456,790,
        // which rounds to 123,457,000.
        m.CalcShuekiKakaku();
        EXPECT_EQ(m.fields[M::kJunShueki].value, c.net);
        EXPECT_EQ(m.fields[M::kJunShueki].tag, QString::fromUtf8(c.netTag));
        EXPECT_EQ(m.NetIncomeTyped(), c.netTyped);
        // Lock and colour follow NetIncomeTyped: black and open for typing, red and locked
        // otherwise. Under ② the box is locked although its value isn't computed.
        EXPECT_EQ(m.fields[M::kJunShueki].locked, !c.netTyped);
        EXPECT_EQ(m.fields[M::kJunShueki].foreColor, c.netTyped ? BuildingField::kBlack : BuildingField::kRed);
        EXPECT_EQ(m.fields[M::kSisanKakaku].value, c.trial);
        EXPECT_EQ(m.fields[M::kSisanKakaku].tag, QString::fromUtf8(c.trialTag));
        EXPECT_EQ(m.fields[M::kShuekiKakaku].value, c.price);
        // The formula text of the price quotes the price already rounded, written without
        // decimals.
        EXPECT_EQ(m.fields[M::kShuekiKakaku].tag, QString::number(c.price, 'f', 0) + "を端数処理");
    }
}

TEST(frmH70ModelCalc, MethodTableEnablesWhatEachMethodUses)
{
    // Numbers 0 to 2 are the methods ①, ② and ③. The ratio belongs to ① and the expenses to ③, and
    // ③ alone also opens the third sheet and the check box.
    struct Case {
        int method;
        bool ratio, ratioBorder, expenses, sheet3, check;
    } cases[] = {
        {0, true, true, false, false, false},
        {1, false, false, false, false, false},
        {2, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        M m;
        m.SetMethod(c.method);
        EXPECT_EQ(m.fields[M::kHiyoRitu].enabled, c.ratio) << c.method;
        EXPECT_EQ(m.fields[M::kHiyoRitu].border != 0, c.ratioBorder) << c.method;
        EXPECT_EQ(m.fields[M::kSoHiyo].enabled, c.expenses) << c.method;
        EXPECT_EQ(m.sheet3Enabled, c.sheet3) << c.method;
        EXPECT_EQ(m.checkEnabled, c.check) << c.method;
    }
    // ④ leaves the two boxes as the method before left them.
    M m;
    // ③ comes first because it enables the expenses and disables the ratio, so both states can be
    // recognised after the change to ④. The sheet and the check box do follow ④ and are switched
    // off.
    m.SetMethod(2);
    m.SetMethod(3);
    EXPECT_TRUE(m.fields[M::kSoHiyo].enabled);
    EXPECT_FALSE(m.fields[M::kHiyoRitu].enabled);
    EXPECT_FALSE(m.sheet3Enabled);
    EXPECT_FALSE(m.checkEnabled);
    // The yield dialog: ② asks for the gross yield, the others for the capitalisation rate; the terminal rate is kind 2.
    EXPECT_EQ(m.RateDialogKind(2), 0);
    // The answers are the kinds the yield dialog takes for its title: 0 for 還元利回り, 1 for 粗利回り, 2
    // for 最終利回り.
    EXPECT_EQ(m.RateDialogKind(0), 2);
    m.SetMethod(1);
    EXPECT_EQ(m.RateDialogKind(2), 1);
}

TEST(frmH70ModelCalc, DcfSummaryValuesAndFormulas)
{
    // Eleven years: 5,000,000 / 0.05 = 100,000,000 is the resale price. It is discounted over n -
    // 1 = 10 years by 1 / 1.05^10 = 0.61391, kept to five decimals, which gives 61,391,000. With
    // the 40,000,000 of the yearly incomes that makes 101,391,000, of which they are 39.5 percent.
    // With n = 1 no year is discounted and the factor is 1.
    struct Case {
        const char* name;
        double n, nShomi, tr, discount, genka;
        double fukkiSisan, fukkiKakaku, factor, fukkiGenka, sisan, kakaku, wari, fukkiWari;
        const char *fukkiTag, *factorTag, *genkaTag, *sisanTag, *wariTag;
    } cases[] = {
        {"eleven years", 11, 5000000, 5, 5, 40000000, 100000000, 100000000, 0.61391, 61391000, 101391000, 101391000,
         39.5, 60.5, "5000000 / 0.05", "0.05", "100000000 * 0.61391", "40000000 + 61391000",
         "40000000 / 101391000 * 100 "},
        {"n = 1: factor 1", 1, 1234567, 4, 6, 0, 30864175, 30900000, 1, 30900000, 30900000, 30900000, 0, 100,
         "1234567 / 0.04", "0.06", "30900000 * 1", "0 + 30900000", "0 / 30900000 * 100 "},
        {"price 0: shares 0", 3, 0, 0, 5, 0, 0, 0, 0.90703, 0, 0, 0, 0, 0, "0", "0.05", "0 * 0.90703", "0 + 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        M m;
        m.SetMethod(M::kDcf);
        // Old shares are put in on purpose. With a price of 0 there is nothing to divide by, and
        // the shares must then become 0 and not keep the 77.
        setField(m, M::kGenkaWari, 77);  // a stale share
        setField(m, M::kFukkiGenkaWari, 77);
        setField(m, M::kTenbaiNen, c.n);
        setField(m, M::kNShomi, c.nShomi);
        setField(m, M::kTr, c.tr);
        setField(m, M::kFukuriGenka, c.discount);
        setField(m, M::kGenkaTtl, c.genka);
        // The same entry point as for the direct methods; the method set above sends it to the DCF
        // summary.
        m.CalcShuekiKakaku();
        EXPECT_DOUBLE_EQ(m.fields[M::kFukkiSisan].value, c.fukkiSisan);
        EXPECT_EQ(m.fields[M::kFukkiSisan].tag, c.fukkiTag);
        // The resale price is the trial value rounded, 30,864,175 to 30,900,000 in the second
        // case, and the later steps go on from the rounded figure. Its formula text stays that of
        // the trial value.
        EXPECT_DOUBLE_EQ(m.fields[M::kFukkiKakaku].value, c.fukkiKakaku);
        EXPECT_EQ(m.fields[M::kFukkiKakaku].tag, c.fukkiTag);
        EXPECT_DOUBLE_EQ(m.fields[M::kFukuriShuka].value, c.factor);
        // The factor's text holds just the discount rate as a fraction, not the power that was
        // calculated.
        EXPECT_EQ(m.fields[M::kFukuriShuka].tag, c.factorTag);
        EXPECT_DOUBLE_EQ(m.fields[M::kFukkiGenkaTtl].value, c.fukkiGenka);
        EXPECT_EQ(m.fields[M::kFukkiGenkaTtl].tag, c.genkaTag);
        EXPECT_DOUBLE_EQ(m.fields[M::kDcfSisan].value, c.sisan);
        EXPECT_EQ(m.fields[M::kDcfSisan].tag, c.sisanTag);
        EXPECT_DOUBLE_EQ(m.fields[M::kDcfKakaku].value, c.kakaku);
        EXPECT_EQ(m.fields[M::kDcfKakaku].tag, c.sisanTag);
        EXPECT_DOUBLE_EQ(m.fields[M::kGenkaWari].value, c.wari);
        // The text ends in a blank after 100, which is part of the comparison; with a price of 0
        // the text is empty.
        EXPECT_EQ(m.fields[M::kGenkaWari].tag, c.wariTag);
        // The two shares make 100 together, 39.5 and 60.5 in the first case.
        EXPECT_DOUBLE_EQ(m.fields[M::kFukkiGenkaWari].value, c.fukkiWari);
    }
}

TEST(frmH70ModelCalc, ExplanatoryLinesByMethod)
{
    // Cases list the start of each line, so a missing line, an extra one or a changed letter shows
    // up. The net income line comes in for ③ alone, and the letters after it move on by one: 家賃等補正
    // goes from ウ to エ. The check being set brings no such line under ① or ②.
    struct Case {
        const char* name;
        int method;
        int actual;
        int check;
        const char* heads;  // each line's start up to its "："
    } cases[] = {
        {"①", 0, 0, 1, "ア　総収益　　　：|ウ　家賃等補正　：|エ　還元利回り　：|オ　その他補正率："},
        {"③ without 純収益", 2, 0, 0, "ア　総収益　　　：|ウ　家賃等補正　：|エ　還元利回り　：|オ　その他補正率："},
        {"③ with 純収益", 2, 1, 1,
         "ア　総収益　　　：|ウ　純収益　　　：|エ　家賃等補正　：|オ　還元利回り　：|カ　その他補正率："},
        {"②", 1, 1, 1, "ア　総収益　　　：|イ　家賃等補正　：|ウ　粗利回り　　：|エ　その他補正率："},
        {"④", 3, 0, 0, "ア・イ　　　　　：|ウ　最終還元利回り：|オ　複利現価率　　："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        M m;
        m.SetMethod(c.method);
        m.junShuekiChk = c.check;
        const QString text = m.MakeShuekiBun(c.actual);
        // The last line is closed too, so splitting leaves an empty piece at the end, which
        // SkipEmptyParts drops below.
        ASSERT_TRUE(text.endsWith("\r\n"));
        QStringList heads;
        // Cuts each line after its first full-width colon and keeps the colon; the padding blanks
        // before it are part of the expected text.
        for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
            heads << line.left(line.indexOf(QStringLiteral("：")) + 1);
        EXPECT_EQ(heads.join("|"), QString::fromUtf8(c.heads));
    }
    M m;
    m.SetMethod(2);
    m.junShuekiChk = 1;
    // The argument 1 stands for actual rent and chooses the wording based on current rents. With
    // 0, ② speaks of assumed rents for the vacant part, and ① has a sentence of its own about
    // effective gross income.
    const QString withNet = m.MakeShuekiBun(1);
    EXPECT_TRUE(withNet.startsWith("ア　総収益　　　：現行賃料を基に査定した。\r\n")) << withNet.toStdString();
    EXPECT_TRUE(withNet.contains("ウ　純収益　　　：総収益－総費用（修繕費・維持管理費等の各項目についき積算価格等を基に査定した。）\r\n"));
    m.SetMethod(1);
    EXPECT_TRUE(m.MakeShuekiBun(0).startsWith("ア　総収益　　　：空室部分を現行賃料を基に想定して適用した。\r\n"));
    m.SetMethod(0);
    EXPECT_TRUE(m.MakeShuekiBun(0).startsWith(
        "ア　総収益　　　：総収益は可能総収益から空室損失・貸倒損失を除いた有効総収益とした。\r\n"));
    m.SetMethod(3);
    EXPECT_EQ(m.MakeShuekiBun(0).split("\r\n")[0], "ア・イ　　　　　：分析期間中のキャッシュフロー参照");
}

using frmH70ModelDb = IncomeTest;

TEST_F(frmH70ModelDb, BreakdownTotalsFollowTheMethod)
{
    // Gives the first income record its breakdown with the actual rent mark set, which
    // IsActualRent must then find for that record and not for the second one.
    breakdowns(kIncome, 1);
    EXPECT_EQ(M::IsActualRent(hdb, report, kIncome), 1);
    EXPECT_EQ(M::IsActualRent(hdb, report, kIncome2), 0);
    struct Case {
        int method;
        double net, rate;
    } cases[] = {{0, 6750000, 4.5}, {1, 7000000, 9}, {2, 7000000, 4.5}};
    // The gross, the expenses and the ratio come out the same whatever the method. The rate does
    // not: ② takes 9 where the other two take 4.5.
    for (const Case& c : cases) {
        M m;
        m.Load(hdb, report, kIncome);
        // Set after the load, so that the totals are taken in under the case's method and not
        // under one that came with the record.
        m.SetMethod(c.method);
        m.zpfLoadTableShuekiUti(hdb, kIncome);
        EXPECT_EQ(m.fields[M::kSoShueki].value, 9000000) << c.method;
        EXPECT_EQ(m.fields[M::kSoHiyo].value, 2000000) << c.method;
        EXPECT_EQ(m.fields[M::kHiyoRitu].value, 0.25) << c.method;
        EXPECT_EQ(m.fields[M::kRate].value, c.rate) << c.method;
        // The net is compared under ② alone, where it is the gross less the expenses: 9,000,000 -
        // 2,000,000 = 7,000,000.
        if (c.method == 1) {
            EXPECT_EQ(m.fields[M::kJunShueki].value, c.net) << c.method;
        }
    }
    M m;
    m.Load(hdb, report, kIncome);
    m.SetMethod(2);
    // The second routine takes in other totals than the first: a gross of 8,000,000 in place of
    // 9,000,000, and a ratio of 0, since ③ works from the expenses.
    m.zpfLoadTableShuekiUti2(hdb, kIncome);
    EXPECT_EQ(m.fields[M::kHiyoRitu].value, 0);
    EXPECT_EQ(m.fields[M::kSoShueki].value, 8000000);
    EXPECT_EQ(m.fields[M::kJunShueki].value, 7000000);  // 8,000,000 - 1,000,000
    // Twenty times the net of 7,000,000, as a division by 0.05 gives.
    EXPECT_EQ(m.fields[M::kSisanKakaku].value, 140000000);
}
