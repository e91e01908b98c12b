// The comparison-price calculations without widgets: trial prices and their
// formula texts, months and time-point rates by rate kind and month mode,
// the 中庸値 and the adopted 比準価格.
#include "screens/building/HijunCalc.h"

#include "document/Touten.h"
#include "document/clsOption.h"

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}

namespace {

using namespace hijun;

// Two decimals on the rate and the price, so the values before rounding show.
clsOption hijunUnrounded()
{
    clsOption o;
    o.KakakuRound(0);
    for (const char* item : {"時点修正率", "比準価格"}) {
        o.KetaKbn(item, 2);
        o.Keta(item, 2);
        o.Round(item, 0, 0);
    }
    return o;
}

// Era years of 令和 as Western dates; an incomplete date gives "".
QString reiwa(const QString& era, std::int32_t y, std::int32_t m, std::int32_t d)
{
    if (era.isEmpty() || y == 0 || m == 0 || d == 0)
        return QString();
    return QStringLiteral("%1/%2/%3").arg(2018 + y).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

HijunState dated()
{
    HijunState s;
    s.toDate = reiwa;
    s.era = QStringLiteral("令和");
    s.year = 5;
    s.month = 8;
    s.day = 20;
    ClearHijunRow(s.row(1));
    HijunRow& x = s.row(1);
    x[kNengo] = QStringLiteral("令和");
    x[kNen] = QStringLiteral("5");
    x[kTuki] = QStringLiteral("1");
    x[kHi] = QStringLiteral("10");
    x[kJireiKakaku] = QStringLiteral("300000");
    return s;
}

}  // namespace

TEST(HijunCalcTest, TrialPriceAndItsFormula)
{
    const clsOption o = hijunUnrounded();
    struct Case {
        double jijo, jiten, hyojun, tiiki, hinto;
        double price;
        const char* formula;
    };
    const Case cases[] = {
        // All five factors 100: the price kept, five terms, no blank before "*".
        {100, 100, 100, 100, 100, 300000,
         "300000* (100 / 100)* (100 / 100)* (100 / 100)* (100 / 100)* (100 / 100)"},
        // A factor of 0 is left out of price and text.
        {0, 105, 100, 96, 0, 328125, "300000* (105 / 100)* (100 / 100)* (100 / 96)"},
        {100, 0, 0, 0, 80, 375000, "300000* (100 / 100)* (100 / 80)"},
        {0, 0, 0, 0, 0, 300000, "300000"},
    };
    for (const Case& c : cases) {
        HijunState s = dated();
        HijunRow& x = s.row(1);
        x.set(kJijo, c.jijo);
        x.set(kJitenRitu, c.jiten);
        x.set(kHyojun, c.hyojun);
        x.set(kTiiki, c.tiiki);
        x.set(kHinto, c.hinto);
        CalcHijunKakaku(s, o, 1, true);
        SCOPED_TRACE(c.formula);
        EXPECT_DOUBLE_EQ(x.num(kSisan), c.price);
        EXPECT_EQ(x.tag[kSisan], QString::fromUtf8(c.formula));
        EXPECT_DOUBLE_EQ(s.chuyo, c.price);
    }
}

TEST(HijunCalcTest, MonthsAndRateByKindAndMonthMode)
{
    const clsOption base = hijunUnrounded();
    struct Case {
        int mode;
        const char* kbn;  // 0 月率, 1 年率
        double r;
        int months;
        double rate18;  // column 18 afterwards (104.5 typed stays in mode 2)
        const char* formula;
        const char* span;
    };
    // Case 令和5/1/10, price 令和5/8/20.
    const Case cases[] = {
        {0, "0", 0.5, 8, 104, "100 + (8 * 0.5)", "2023/01/01～2023/09/01"},
        {0, "1", 3, 8, 102, "100 + (8 / 12) * 3", "2023/01/01～2023/09/01"},
        {1, "0", 0.5, 7, 103.5, "100 + (7 * 0.5)", "2023/02/01～2023/09/01"},
        {1, "1", 3, 7, 101.75, "100 + (7 / 12) * 3", "2023/02/01～2023/09/01"},
        {2, "0", 0.5, 8, 104.5, "", "2023/01/01～2023/09/01"},
        {2, "1", 3, 8, 104.5, "", "2023/01/01～2023/09/01"},
    };
    for (const Case& c : cases) {
        clsOption o = base;
        o.Waseki("時点修正率", std::int16_t(c.mode));
        HijunState s = dated();
        HijunRow& x = s.row(1);
        x[kHendoKbn] = QString::fromLatin1(c.kbn);
        x.set(kHendoRitu, c.r);
        x.set(kJitenRitu, 104.5);
        CalcJitenRitu(s, o, 1, true, false);
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.kbn);
        EXPECT_EQ(x.num(kTukisu), c.months);
        EXPECT_EQ(x.tag[kTukisu], QString::fromUtf8(c.span));
        EXPECT_DOUBLE_EQ(x.num(kJitenRitu), c.rate18);
        EXPECT_EQ(x.tag[kJitenRitu], QString::fromUtf8(c.formula));
        EXPECT_DOUBLE_EQ(x.num(kSisan), 300000 * c.rate18 / 100);
    }
}

TEST(HijunCalcTest, LoadingOrAnIncompleteDateKeepsTheRow)
{
    const clsOption o = hijunUnrounded();
    // Loading counts the months but keeps the stored rate.
    HijunState s = dated();
    s.row(1).set(kHendoRitu, 0.5);
    s.row(1).set(kJitenRitu, 110);
    CalcJitenRitu(s, o, 1, false, true);
    EXPECT_EQ(s.row(1).num(kTukisu), 8);
    EXPECT_DOUBLE_EQ(s.row(1).num(kJitenRitu), 110);
    EXPECT_DOUBLE_EQ(s.row(1).num(kSisan), 330000);

    // Without the day (or without a price date) nothing of the row moves.
    for (bool noPriceDate : {false, true}) {
        HijunState t = dated();
        if (noPriceDate)
            t.day = 0;
        else
            t.row(1)[kHi].clear();
        t.row(1).set(kHendoRitu, 0.5);
        t.row(1).set(kSisan, 123);
        CalcJitenRitu(t, o, 1, true, false);
        EXPECT_EQ(t.row(1)[kTukisu], "");
        EXPECT_DOUBLE_EQ(t.row(1).num(kJitenRitu), 100);
        EXPECT_DOUBLE_EQ(t.row(1).num(kSisan), 123);
    }
}

TEST(HijunCalcTest, ChuyoLeavesZeroRowsOutAndHijunFollowsWhenForcedOrZero)
{
    const clsOption o = hijunUnrounded();
    struct Case {
        std::vector<double> prices;
        double chuyo;
    };
    const Case cases[] = {
        {{300000, 0, 310000}, 305000},
        {{100, 101}, 101},  // 100.5 half up
        {{0, 0}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        for (bool force : {false, true}) {
            HijunState s;
            s.rows.clear();
            for (double p : c.prices) {
                HijunRow x;
                x.set(kSisan, p);
                s.rows.push_back(x);
            }
            s.rows.emplace_back();  // the empty row at the end
            s.hijun = 400000;       // typed
            AdoptHijunKakaku(s, o, force);
            EXPECT_DOUBLE_EQ(s.chuyo, c.chuyo);
            EXPECT_DOUBLE_EQ(s.hijun, force ? c.chuyo : 400000);
            if (force) {
                EXPECT_EQ(s.hijunTag, QString::number(c.chuyo) + QStringLiteral("を端数処理"));
            }
            // A 比準価格 of 0 is always filled.
            s.hijun = 0;
            AdoptHijunKakaku(s, o, false);
            EXPECT_DOUBLE_EQ(s.hijun, c.chuyo);
        }
    }
}

TEST(HijunCalcTest, HijunBunByChoice)
{
    SetTotenConvOn(false);
    HijunState s;
    s.hyokiKbn = 1;
    EXPECT_TRUE(MakeHijunBun(s, QStringLiteral("5")).contains(QStringLiteral("行って、5階基準階中間専有部分")));
    EXPECT_TRUE(MakeHijunBun(s, QStringLiteral("5")).startsWith(QStringLiteral("１．近隣地域・同一受給圏内の類似地域にある")));
    s.hyokiKbn = 0;
    EXPECT_TRUE(MakeHijunBun(s, QStringLiteral("5")).contains(QStringLiteral("行って、標準専有部分")));
    SetTotenConvOn(true);
}
