// The standard lot's calculations and texts without widgets: the month count
// and the time-point rate in both month modes, the price chain and its
// formula, the two derivation texts by case kind, the case-kind layout.
#include "screens/land/HyojunCalc.h"

#include "document/clsOption.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

// This stays outside the unnamed namespace because gtest finds PrintTo through the namespace of
// the type, which for QString is the global one. A failed comparison then prints readable text
// instead of a list of characters.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

const QString kHjCrLf = QStringLiteral("\r\n");

// An option set that keeps two decimals of the rate and of the price, so the
// values before rounding show.
clsOption unrounded()
{
    clsOption o;
    // A default clsOption would round the price, as the end of PriceChainAndItsFormula shows:
    // 112,571.43 comes out as 113,000 there.
    o.KakakuRound(0);
    for (const char* item : {"時点修正率", "標準価格"}) {
        // Both items need the two decimals: the rate for results such as 101.75, the price for
        // results such as 112,571.43.
        o.KetaKbn(item, 2);
        o.Keta(item, 2);
        o.Round(item, 0, 0);
    }
    return o;
}

// Fills only the inputs of the price chain. t goes in as a percentage that multiplies the price,
// while a is a divisor of 100. The result, field 27, stays unset until CalcHyojunKakaku runs or a
// test sets it.
HyojunState priced(int kind, double price, double t, double s, double a)
{
    HyojunState st;
    st.jireiKbn = kind;
    st[3].set(price);
    st[8].set(t);
    st[10].set(s);
    st[26].set(a);
    return st;
}

}  // namespace

// CalcJitenRitu leaves the month count in field 13, the candidate rate in field 12 with its
// formula as the tag, and in modes 0 and 1 copies the candidate to field 8.
TEST(HyojunCalcTest, MonthsAndRateOfTheWorkedExamples)
{
    const clsOption o = unrounded();
    struct Case {
        const char* caseDate;
        const char* priceDate;
        int basis;
        double rate;
        int mode;
        int months;
        double j;
        const char* formula;
    };
    // Basis 1 is a rate per year, so the months are divided by 12: 100 + 7 / 12 * 3 = 101.75.
    // Basis 0 is a rate per month: 100 + 5 * -0.2 = 99.
    const Case cases[] = {
        // The yearly example: 7 months at 3 % a year.
        {"2023/01/01", "2023/08/01", 1, 3, 0, 7, 101.75, "100 + (7 / 12) * %R"},
        // Monthly, 5 months at -0.2 %.
        {"2023/01/01", "2023/06/01", 0, -0.2, 0, 5, 99, "100 + (5 * %R)"},
        // Mode 1 moves both dates to the next month: the same month gives 0.
        {"2023/03/05", "2023/03/25", 0, 1, 1, 0, 100, "100 + (0 * %R)"},
        // A missing date: 0 months, candidate 100.
        {"", "2023/08/01", 1, 3, 0, 0, 100, "100 + (0 / 12) * %R"},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so the mode of one case does not carry over into the
        // next.
        clsOption opt = o;
        opt.Waseki("時点修正率", std::int16_t(c.mode));
        HyojunState s;
        s.jireiKbn = 3;
        s.hendoKbn = c.basis;
        s[9].set(c.rate);
        // The formula shows the rate as this format writes it. The expected text therefore takes
        // s.T(9) in place of %R instead of spelling the number out.
        s[9].format = QStringLiteral("0.0#");
        CalcJitenRitu(s, opt, c.caseDate, c.priceDate, 0);
        SCOPED_TRACE(c.caseDate);
        EXPECT_EQ(s[13].number(), c.months);
        EXPECT_DOUBLE_EQ(s[12].number(), c.j);
        EXPECT_EQ(s[12].tag, QString::fromUtf8(c.formula).replace(QStringLiteral("%R"), s.T(9)));
        EXPECT_DOUBLE_EQ(s[8].number(), c.j);  // adopted in modes 0 and 1
        EXPECT_FALSE(s.msgPanel);
    }
}

TEST(HyojunCalcTest, LoadingAndHandModeOnlyOfferTheCandidate)
{
    clsOption o = unrounded();
    // Two separate reasons keep field 8 from being overwritten: flag -1, which is loading, tried
    // with mode 0, and mode 2, which is entry by hand, tried with the ordinary flag 0.
    for (int flag : {-1, 0}) {
        o.Waseki("時点修正率", std::int16_t(flag == -1 ? 0 : 2));
        HyojunState s;
        s.jireiKbn = 3;
        s.hendoKbn = 1;
        s[9].set(3);
        s[8].set(104);  // stored or typed
        CalcJitenRitu(s, o, "2023/01/01", "2023/08/01", flag);
        EXPECT_DOUBLE_EQ(s[8].number(), 104);
        EXPECT_DOUBLE_EQ(s[12].number(), 101.75);
        EXPECT_TRUE(s.msgPanel);
        EXPECT_EQ(s[13].tag, "2023/01/01～2023/08/01");
        // Typing the candidate hides the warning.
        s[8].set(101.75);
        // The price calculation compares field 8 with the candidate again by itself, so the
        // warning goes away without another call of CalcJitenRitu.
        CalcHyojunKakaku(s, o);
        EXPECT_FALSE(s.msgPanel);
    }
    // The master has no warning panel.
    HyojunState m(true);
    // 104 differs from the 100 that a missing date gives, so this would be a case for the warning
    // if the state were a report's.
    m.jireiKbn = 3;
    m[8].set(104);
    CalcJitenRitu(m, o, "", "", -1);
    EXPECT_FALSE(m.msgPanel);
}

TEST(HyojunCalcTest, YearOnYearRateFollowsWhenLinked)
{
    clsOption o = unrounded();
    // With this setting at 1, kind 0 takes its rate from field 11 and turns to the yearly basis.
    // Kind 3 keeps the typed rate and the monthly basis, and leaves the choice of basis open.
    o.Settei("月率変動率", 1);
    for (int kind : {0, 3}) {
        HyojunState s;
        // The kind is set before the values, so whatever differs in fields 9 and hendoKbn
        // afterwards was changed by CalcJitenRitu.
        SetJireiKbnState(s, o, kind);
        s.hendoKbn = 0;
        s[11].set(2.5);
        s[9].set(1);
        CalcJitenRitu(s, o, "2023/01/01", "2023/07/01", 0);
        EXPECT_EQ(s[9].number(), kind == 0 ? 2.5 : 1);
        EXPECT_EQ(s.hendoKbn, kind == 0 ? 1 : 0);
        EXPECT_EQ(s.hendoEnabled, kind == 3);
    }
}

TEST(HyojunCalcTest, PriceChainAndItsFormula)
{
    const clsOption o = unrounded();
    struct Case {
        double t, s, a;
        double price;
        const char* formula;
    };
    // First case: 120,000 * 0.985 = 118,200, and 118,200 * 100 / 105 = 112,571.43. Leaving a zero
    // rate out keeps the price from becoming 0 and avoids a division by zero.
    const Case cases[] = {
        {98.5, 100, 105, 112571.43, "120,000* (98.5 / 100)* (100 / 100)* (100 / 105)"},
        // A rate of 0 is left out of price and formula.
        {0, 100, 105, 114285.71, "120,000* (100 / 100)* (100 / 105)"},
        {98.5, 0, 0, 118200, "120,000* (98.5 / 100)"},
    };
    for (const Case& c : cases) {
        HyojunState s = priced(0, 120000, c.t, c.s, c.a);
        CalcHyojunKakaku(s, o);
        // The tolerance lets the second decimal be rounded either way, but nothing coarser.
        EXPECT_NEAR(s[27].number(), c.price, 0.011);
        EXPECT_EQ(s[27].tag, c.formula);
        EXPECT_EQ(s[7].number(), 120000);
        EXPECT_EQ(s[7].tag, "120,000");
    }
    // その他 keeps the typed price whatever the rates.
    HyojunState other = priced(2, 120000, 98.5, 100, 105);
    other[27].set(77777);
    CalcHyojunKakaku(other, o);
    EXPECT_EQ(other[27].number(), 77777);
    // The option's rounding: 3 leading digits half up by default.
    HyojunState d = priced(0, 120000, 98.5, 100, 105);
    CalcHyojunKakaku(d, clsOption());
    EXPECT_EQ(d[27].number(), 113000);
}

TEST(HyojunCalcTest, CaseKindLayout)
{
    const clsOption o;
    struct Case {
        int kind;
        double month;  // -1: left as typed
        bool dateLocked, bun, typedPrice, use0;
        const char* caption;
    };
    const Case cases[] = {
        {0, 1, true, true, false, false, "価格時点"},
        {1, 7, true, true, false, false, "価格時点"},
        {2, -1, false, false, true, false, "価格時点"},
        {3, -1, false, true, false, true, "取引時点"},
    };
    for (const Case& c : cases) {
        HyojunState s;
        // The starting values differ from all that the layout writes, so a field that was
        // overwritten can be told from one left alone.
        s[19].set(4);
        s[20].set(15);
        s[22].set(13);
        SetJireiKbnState(s, o, c.kind);
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(s[19].number(), c.month < 0 ? 4 : c.month);
        // The day follows the month column: kind 0 is fixed to January 1 and kind 1 to July 1,
        // while kinds 2 and 3 keep the typed 4 and 15.
        EXPECT_EQ(s[20].number(), c.month < 0 ? 15 : 1);
        EXPECT_EQ(s[19].enabled, !c.dateLocked);
        EXPECT_EQ(s[20].enabled, !c.dateLocked);
        EXPECT_EQ(s.bunEnabled, c.bun);
        EXPECT_EQ(s[27].look == TotiField::Look::Typed, c.typedPrice);
        EXPECT_EQ(s[8].enabled, !c.typedPrice);
        EXPECT_EQ(s.kobetuEnabled, !c.typedPrice);
        EXPECT_EQ(s[22].number(), c.use0 ? 0 : 13);
        EXPECT_EQ(s[22].enabled, !c.use0);
        EXPECT_EQ(s.picRin, !c.use0);  // use 13 is forest
        EXPECT_EQ(s.dateCaption, c.caption);
    }
    HyojunState s;
    s[22].set(20);
    SetJireiKbnState(s, o, 0);
    EXPECT_TRUE(s.picRin);
    // The same state is used again on purpose: the forest flag must be worked out anew on each
    // call and go off once the use number is no longer a forest one.
    s[22].set(5);
    SetJireiKbnState(s, o, 0);
    EXPECT_FALSE(s.picRin);
}

TEST(HyojunCalcTest, ReportDerivationTextByKind)
{
    clsOption o = unrounded();
    // Setting 1 adds the worked sum in brackets to the time-point line. ReportTextSettings covers
    // the values 0, 2 and 9.
    o.Settei("時点修正率", 1);
    HyojunState s = priced(0, 120000, 101.75, 100, 105);
    s.text[8] = QStringLiteral("千代田");
    s[22].set(5);
    s[23].set(3);
    s.hendoKbn = 1;
    s[9].set(3);
    s[9].format = QStringLiteral("0");
    // The text prints numbers through their fields' formats, so 101.75 needs the optional decimals
    // here to appear in full.
    s[10].format = s[26].format = s[8].format = QStringLiteral("0.##");
    s[13].set(7);
    s[13].format = QStringLiteral("0");
    s[27].format = QStringLiteral("#,##0");
    CalcHyojunKakaku(s, o);
    // The parts are the sign before the result, the 標準化補正 text and the 地域格差 text. An empty sign
    // gives ＝ in the report's text.
    const HyojunBunParts parts{QString(), QStringLiteral("標準的"), QStringLiteral("格差")};
    // HyojunFit pads on the left and counts a full-width ／ as one character, so the nine
    // characters of 102.5／100 get one blank in a width of 10.
    const QString value = QStringLiteral("　　120,000円／㎡ ×") + HyojunFit(s.T(8) + QStringLiteral("／100"), 10) +
                          QStringLiteral("×") + HyojunFit(QStringLiteral("100／100"), 10) + QStringLiteral("×") +
                          HyojunFit(QStringLiteral("100／105"), 10) + QStringLiteral(" ＝ ") +
                          HyojunFit(s.T(27) + QStringLiteral("円／㎡"), 12) + kHjCrLf;
    const QString tail = QStringLiteral(" ◇時点修正：年率3％を補正(1+0.03÷12×7＝1.0175)") + kHjCrLf +
                         QStringLiteral(" ◇標準化補正：標準的") + kHjCrLf + QStringLiteral(" ◇地域格差：格差") + kHjCrLf;
    const QString head = QStringLiteral("ア　標準画地価格（公示価格等からの規準）") + kHjCrLf;
    struct Case {
        int kind;
        QString lines;
    };
    // Kind 1 adds (県) to the name, and the first column heading changes with the kind. Kind 2 has
    // neither a case line nor headings, so the value line follows the title directly.
    const Case cases[] = {
        {0, QStringLiteral("　地価公示　千代田5-3") + kHjCrLf +
                QStringLiteral("　　公示価格　　　　　時点修正　 標準化補正　　 地域格差　　　標準画地価格") + kHjCrLf},
        {1, QStringLiteral("　地価調査　千代田(県)5-3") + kHjCrLf +
                QStringLiteral("　　基準価格　　　　　時点修正　 標準化補正　　 地域格差　　　標準画地価格") + kHjCrLf},
        {3, QStringLiteral("　取引事例　千代田5-3") + kHjCrLf +
                QStringLiteral("　　取引価格　　　　　時点修正　 標準化補正　　 地域格差　　　標準画地価格") + kHjCrLf},
        {2, QString()},
    };
    for (const Case& c : cases) {
        s.jireiKbn = c.kind;
        // Comparing lists of lines makes a failure point to the line that differs.
        EXPECT_EQ(MakeHyojunHoseiBun(s, o, parts).split(kHjCrLf), (head + c.lines + value + tail).split(kHjCrLf))
            << c.kind;
    }
    // A displayed rate 102.5 fills its field with one blank.
    EXPECT_EQ(HyojunFit(QStringLiteral("102.5／100"), 10), QStringLiteral(" 102.5／100"));

    // Change rate 0: 必要なし。 whatever the setting; empty breakdowns too.
    s[9].set(0);
    s.jireiKbn = 2;
    const QString none = MakeHyojunHoseiBun(s, o, HyojunBunParts{QStringLiteral("≒"), QString(), QString()});
    EXPECT_TRUE(none.endsWith(QStringLiteral(" ◇時点修正：必要なし。") + kHjCrLf + QStringLiteral(" ◇標準化補正：必要なし。") +
                              kHjCrLf + QStringLiteral(" ◇地域格差：必要なし。") + kHjCrLf));
    EXPECT_TRUE(none.contains(QStringLiteral(" ≒ ")));
}

TEST(HyojunCalcTest, ReportTextSettings)
{
    clsOption o = unrounded();
    HyojunState s = priced(2, 1000, 100, 100, 100);
    s.hendoKbn = 0;
    s[9].set(0.5);
    s[9].format = QStringLiteral("0.0");
    // Cuts out the time-point line alone, without its line end. It changes the shared option set,
    // so the last setting tried stays in force for the checks below.
    const auto jiten = [&](int setting) {
        o.Settei("時点修正率", setting);
        const QString t = MakeHyojunHoseiBun(s, o, HyojunBunParts{});
        const int from = t.indexOf(QStringLiteral(" ◇時点修正："));
        return t.mid(from, t.indexOf(kHjCrLf, from) - from);
    };
    EXPECT_EQ(jiten(0), QStringLiteral(" ◇時点修正：月率0.5％を補正"));
    EXPECT_EQ(jiten(2), QStringLiteral(" ◇時点修正：公示価格等の価格時点から評価日までの推定変動率である。"));
    // A setting with no wording of its own leaves just the heading.
    EXPECT_EQ(jiten(9), QStringLiteral(" ◇時点修正："));
    // 標準化補正 with setting 1 gets its divisor; the conditions table of 地域格差.
    o.Settei("標準化補正", 1);
    o.Settei2("地域格差", 2);
    s[10].format = QStringLiteral("0");
    const QString t = MakeHyojunHoseiBun(s, o, HyojunBunParts{QString(), QStringLiteral("S"), QStringLiteral("+2")});
    EXPECT_TRUE(t.contains(QStringLiteral(" ◇標準化補正：S (100/100)") + kHjCrLf));
    EXPECT_TRUE(t.endsWith(QStringLiteral(" ◇地域格差：街路条件　　接近条件　　環境条件　行政的条件　その他条件") + kHjCrLf +
                           QStringLiteral(" 　　　　　　+2") + kHjCrLf));
}

// The master's text takes no option set and is built from the fields as they stand. No calculation
// runs here, so the test sets fields 7 and 27 itself.
TEST(HyojunCalcTest, MasterDerivationText)
{
    HyojunState s(true);
    s.jireiKbn = 0;
    s.text[8] = QStringLiteral("港");
    // A use number of 0 is left out of the name, giving 港-2, where the report test's 5 and 3 give
    // 千代田5-3.
    s[22].set(0);
    s[23].set(2);
    s[3].set(300000);
    s[7].set(300000);
    s[8].set(102);
    s[10].set(100);
    s[26].set(98);
    s[27].set(312000);
    s[8].format = s[10].format = s[26].format = QStringLiteral("0");
    s[13].set(12);
    s[13].format = QStringLiteral("0");
    s.hendoKbn = 1;
    s[9].set(2);
    s[9].format = QStringLiteral("0");
    // With an empty sign the master writes ≒ where the report writes ＝, and it puts single blanks
    // between the factors instead of padding them.
    const QString t = MakeMstHyojunHoseiBun(s, HyojunBunParts{QString(), QString(), QStringLiteral("格差")});
    EXPECT_EQ(t, QStringLiteral("ア　標準画地価格（公示価格等からの規準）") + kHjCrLf + QStringLiteral("　地価公示　港-2") + kHjCrLf +
                     QStringLiteral("　　公示価格　　　　時点修正　　標準化補正　地域格差　　標準画地価格") + kHjCrLf +
                     QStringLiteral("　　300,000円／㎡ × 102／100 × 100／100 × 100／98 ≒ 312,000円／㎡") + kHjCrLf +
                     QStringLiteral(" ◇時点修正：年率2％を補正(1+0.02÷12×12≒1.02)") + kHjCrLf +
                     QStringLiteral(" ◇標準化補正：必要なし。") + kHjCrLf + QStringLiteral(" ◇地域格差：格差") + kHjCrLf);
    for (int kind : {1, 3}) {
        s.jireiKbn = kind;
        EXPECT_TRUE(MakeMstHyojunHoseiBun(s, HyojunBunParts{}).contains(
            (kind == 1 ? QStringLiteral("　　基準価格") : QStringLiteral("　　取引価格")) +
            QStringLiteral("　　　　時点修正　　標準化補正　地域格差　　標準画地価格")));
    }
    s[9].set(0);
    s.jireiKbn = 2;
    // The three come from the zero change rate and from the two empty breakdown texts.
    EXPECT_EQ(MakeMstHyojunHoseiBun(s, HyojunBunParts{}).count(QStringLiteral("必要なし。")), 3);
}
