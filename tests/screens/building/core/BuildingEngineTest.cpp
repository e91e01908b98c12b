/*
 * Feeds typed values into a BuildingEngine and checks the numbers, formula texts and sentences it
 * derives, with no screen involved. Values go into numbered fields and into grid rows; a row
 * calculation fills the rate columns, the page calculation adds these up to a ratio and a price,
 * and the sentence functions put the results into words. The tests change the option object after
 * the engine was built from it, and call SetOptionFormats where field states or decimals depend on
 * the change. The punctuation switch outlives a test, so the tests that turn it off turn it on
 * again.
 */
#include "common/TextHelpers.h"
#include "document/Touten.h"
#include "document/clsOption.h"
#include "screens/building/core/BuildingEngine.h"
#include "screens/building/core/GenkaBun.h"

#include <gtest/gtest.h>

#include <cmath>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using G = KentikuGrid;

// 令和 n 年 is 2018 + n; any other era has no dates.
QString reiwaDate(const QString& era, std::int32_t y, std::int32_t m, std::int32_t d)
{
    // A zero part gives no date at all. The elapsed-years case with day 0 still expects a number,
    // so the engine has to replace the day before it asks for the date.
    if (era != QStringLiteral("令和") || y == 0 || m == 0 || d == 0)
        return QString();
    // Zero-padded to a fixed width: 令和 1, 7, 1 becomes 2019/07/01.
    return QStringLiteral("%1/%2/%3").arg(2018 + y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the conversion on, sentences carry 、 in place of ，, and the expected texts of most
        // sentence tests would no longer match.
        SetTotenConvOn(false);
        engine.warekiToDate = reiwaDate;
        engine.valuationEra = QStringLiteral("令和");
        engine.SetOptionFormats();
    }
    void TearDown() override { SetTotenConvOn(true); }
    void valuationDate(int y, int m, int d)
    {
        // Year, month and day of the valuation sit in fields 2, 3 and 17; the day is not next to
        // the other two.
        F()[2].setValue(y);
        F()[3].setValue(m);
        F()[17].setValue(d);
    }
    // A dated row with its body life and the given construction date.
    void row(int r, int y, int m, int d, double life, double share = 100)
    {
        // Rows count from 1. Growing to r + 1 leaves an empty row after row r, the way the grid
        // keeps one for the next entry.
        if (grid().rowCount() <= r)
            grid().setRowCount(r + 1);
        grid().setData(G::Fumei, r, QStringLiteral("0"));
        grid().setData(G::Nengo, r, QStringLiteral("令和"));
        grid().setData(G::Nen, r, QString::number(y));
        grid().setData(G::Tuki, r, QString::number(m));
        grid().setData(G::Hi, r, QString::number(d));
        // The body takes the whole 100 ％, so the equipment columns add nothing to the rate.
        grid().setData(G::HonWari, r, QStringLiteral("100"));
        grid().setData(G::HonZen, r, QString::number(life));
        // Row 1 gets no typed share, because the engine overwrites it with what the other rows
        // leave of 100.
        if (r > 1)
            grid().setData(G::TateWari, r, QString::number(share));
    }
    BuildingFields& F() { return engine.fields(); }
    KentikuGrid& grid() { return engine.grid(); }

    clsOption option;
    // Must stay below option: members are built in order of declaration, and the engine is built
    // from the option object.
    BuildingEngine engine{BuildingEngine::Kind::Building, option};
};

// Modes 3 and 4 round to whole years, with six months still rounding down. Mode 4 looks at days,
// so one day past six months gives 1; mode 3 ignores twenty extra days and needs a seventh month.
// Modes 0 and 2 keep one decimal: 18 months / 12 = 1.5, and 1 / 12 = 0.083 shows as 0.1. In mode
// 2, 20 January to 10 January of the next year agrees with eleven months, 11 / 12 = 0.917, shown
// as 0.9.
TEST_F(EngineTest, ElapsedYearsFollowTheModeAndItsBoundaries)
{
    struct Case {
        const char* what;
        int mode;
        int by, bm, bd;  // construction 令和
        int vy, vm, vd;  // valuation 令和
        const char* expected;  // column 9 as kept ("" = not written)
    } cases[] = {
        {"mode 4, six months exactly", 4, 1, 1, 10, 1, 7, 10, "0"},
        {"mode 4, six months and a day", 4, 1, 1, 10, 1, 7, 11, "1"},
        {"mode 4, a year and six months", 4, 1, 1, 10, 2, 7, 10, "1"},
        {"mode 3, six months twenty days", 3, 1, 1, 10, 1, 7, 30, "0"},
        {"mode 3, seven months", 3, 1, 1, 10, 1, 8, 10, "1"},
        {"mode 0, a fraction", 0, 1, 1, 1, 2, 7, 1, "1.5"},
        {"mode 0, day 0 counts 1", 0, 1, 1, 0, 1, 2, 1, "0.1"},
        {"mode 2, dates moved to months", 2, 1, 1, 20, 2, 1, 10, "0.9"},
        {"mode 1 keeps the cell", 1, 1, 1, 1, 5, 1, 1, ""},
        {"month 0: no date", 0, 1, 0, 1, 5, 1, 1, ""},
        {"valuation before construction", 0, 2, 1, 1, 1, 1, 1, "-1"},
    };
    for (const Case& c : cases) {
        option.Waseki("経過年数", static_cast<std::int16_t>(c.mode));
        grid().reset();
        row(1, c.by, c.bm, c.bd, 50);
        // Starting blank lets the "" cases tell a cell the engine left alone from one it computed,
        // including a computed 0.
        grid().setData(G::Keika, 1, QString());
        valuationDate(c.vy, c.vm, c.vd);
        engine.CalcGenkaRow(1);
        EXPECT_EQ(grid().data(G::Keika, 1), QString::fromLatin1(c.expected)) << c.what;
    }
}

// Elapsed 20 of 50 years leaves 30, so the straight-line rate is 30 / 50 = 0.6 and the declining
// one 0.1 ^ (20 / 50) = 0.398. Past the end of the life the remaining years stop at 0, and the
// declining rate stops at the 残価率 itself, 0.1, where 0.1 ^ 1.2 would give 0.063. A full life of 0
// gives 0 throughout instead of a division by zero.
TEST_F(EngineTest, RowValuesUnderBothLifeSettingsAndTheirEdges)
{
    struct Case {
        const char* what;
        int taiyo;          // Settei of 耐用年数
        double keika;       // typed in mode 1
        double life;        // full life, or remaining life under setting 1
        double zanka;       // 残価率 ％
        const char* full, *remaining, *keinen, *teiritu;
    } cases[] = {
        {"full lives typed", 0, 20, 50, 10, "50", "30", "0.6", "0.398"},
        {"remaining lives typed", 1, 20, 30, 10, "50", "30", "0.6", "0.398"},
        {"残価率 0", 0, 20, 50, 0, "50", "30", "0.6", "0"},
        {"elapsed beyond the life", 0, 60, 50, 10, "50", "0", "0", "0.1"},
        {"full life 0", 0, 20, 0, 10, "0", "0", "0", "0"},
    };
    // Mode 1 leaves the elapsed years as typed, so each case controls them without any dates.
    option.Waseki("経過年数", 1);
    for (const Case& c : cases) {
        option.Settei("耐用年数", c.taiyo);
        grid().reset();
        grid().setData(G::Fumei, 1, "0");
        grid().setData(G::Keika, 1, QString::number(c.keika));
        // Setting 1 swaps the typed and the derived column: the remaining 30 years are typed and
        // the full life becomes 30 + 20 = 50.
        grid().setData(c.taiyo == 1 ? G::HonZanzon : G::HonZen, 1, QString::number(c.life));
        F()[20].setValue(c.zanka);
        engine.CalcGenkaRow(1);
        EXPECT_EQ(grid().data(G::HonZen, 1), c.full) << c.what;
        EXPECT_EQ(grid().data(G::HonZanzon, 1), c.remaining) << c.what;
        // No body share is typed here, yet the equipment share comes out as 0, so the body alone
        // carries the rates checked below.
        EXPECT_EQ(grid().data(G::SetuWari, 1), "0") << c.what;
        EXPECT_EQ(grid().data(G::KeikaRitu, 1), c.keinen) << c.what;
        EXPECT_EQ(grid().data(G::Teiritu, 1), c.teiritu) << c.what;
    }
}

// A failing step must neither stop the steps that do not depend on it nor leave a NaN or infinity
// behind in a field or its formula text.
TEST_F(EngineTest, FailingStepsAreSkippedAndNoNumberIsNotANumber)
{
    option.Waseki("経過年数", 1);
    grid().setData(G::Keika, 1, "20");
    grid().setData(G::HonZen, 1, "50");
    // A wrong value to begin with, so that 0.6 afterwards proves the straight-line step ran
    // although the declining one failed.
    grid().setData(G::KeikaRitu, 1, "0.5");
    // The lower limit is widened first so that it does not stand in the way of -10.
    F()[20].minValue = -100;
    // With 20 of 50 years elapsed this asks for (-0.1) ^ 0.4, for which pow returns NaN.
    F()[20].setValue(-10);  // a negative 残価率 to a fractional power
    engine.CalcGenkaRow(1);
    EXPECT_EQ(grid().data(G::HonZanzon, 1), "30");
    EXPECT_EQ(grid().data(G::KeikaRitu, 1), "0.6");
    EXPECT_EQ(grid().data(G::Teiritu, 1), "0");  // f failed and stays 0
    for (int i = 0; i < BuildingFields::kCount; ++i) {
        EXPECT_TRUE(std::isfinite(F()[i].value)) << i;
        EXPECT_FALSE(F()[i].tag.contains("nan", Qt::CaseInsensitive)) << i;
        EXPECT_FALSE(F()[i].tag.contains("inf", Qt::CaseInsensitive)) << i;
    }
    // A cell that holds no number stops only its own statements.
    grid().setData(G::HonZen, 1, "abc");
    // The cell refuses text that is no number and reads back empty.
    EXPECT_EQ(grid().data(G::HonZen, 1), "");
    engine.CalcGenkaRow(1);
    // The 30 is left from the first run: without a full life the remaining life cannot be
    // computed, so its cell keeps the old value.
    EXPECT_EQ(grid().data(G::HonZanzon, 1), "30");
}

TEST_F(EngineTest, RowOneTakesWhatTheOtherSharesLeaveFirst)
{
    option.Waseki("経過年数", 1);
    grid().setRowCount(3);
    for (int r : {1, 2}) {
        grid().setData(G::Keika, r, "10");
        grid().setData(G::HonZen, r, "50");
        grid().setData(G::HonWari, r, "100");
    }
    // The typed 0 must not survive; row 1 becomes 100 - 30 = 70.
    grid().setData(G::TateWari, 1, "0");
    grid().setData(G::TateWari, 2, "30");
    // Only row 2 is asked for, but its share changes that of row 1, so row 1 has to be recomputed
    // too. Both have 40 of 50 years left, 0.8, which splits into 0.56 and 0.24.
    engine.CalcGenkaRow(2);
    EXPECT_EQ(grid().data(G::TateWari, 1), "70");
    EXPECT_EQ(grid().data(G::KeikaRitu, 1), "0.56");  // 0.8 × 70 ％, computed before row 2
    EXPECT_EQ(grid().data(G::KeikaRitu, 2), "0.24");
    EXPECT_EQ(F()[19].tag, " + 0.56 + 0.24");
    EXPECT_DOUBLE_EQ(F()[19].value, 0.8);
}

// Straight line: 0.1 + 0.9 × 0.6 = 0.64, and 200,000 × 100 × 1/2 × 0.64 × 0.9 = 5,760,000.
// Declining: 0.5 × (1 - 10 ％) = 0.45. A correction of 100 is left out of the formula, since as a
// factor it would bring the ratio to 0. With the price setting at 0 nothing is computed and the
// field stays open for typing.
TEST_F(EngineTest, RatiosAndThePriceWithTheirFormulaTexts)
{
    struct Case {
        const char* what;
        int method;
        double hosei;      // その他の補正
        double bunsi, bunbo;
        int kakakuSettei;  // 建物の価格
        double ratio;
        const char* priceTag;
        double price;
    } cases[] = {
        {"定額法 with share", 0, 0, 1, 2, 1, 0.64, "200,000 * 100  * 1 / 2 * 0.64  * 0.9", 5760000},
        {"定率法", 1, 10, 1, 2, 1, 0.45, "200,000 * 100  * 1 / 2 * 0.45  * 0.9", 4050000},
        {"その他の補正 100", 1, 100, 1, 2, 1, 0.5, "200,000 * 100  * 1 / 2 * 0.5  * 0.9", 4500000},
        {"share denominator 0", 0, 0, 1, 0, 1, 0.64, "200,000 * 100  * 0.64  * 0.9", 11520000},
        {"price typed", 0, 0, 1, 2, 0, 0.64, "typed", 1234},
    };
    option.Settei("共有持分割合", 1);
    // Run again after the share option changed, because the states of the share fields are set
    // here and not when the price is computed.
    engine.SetOptionFormats();
    for (const Case& c : cases) {
        option.Settei("建物の価格", c.kakakuSettei);
        engine.method = c.method;
        F()[20].setValue(10);
        F()[19].setValue(0.6);
        F()[21].setValue(0);
        F()[24].setValue(0.5);
        F()[13].setValue(c.hosei);
        F()[28].setValue(200000);
        F()[4].setValue(100);
        F()[27].setValue(c.bunsi);
        F()[31].setValue(c.bunbo);
        F()[6].setValue(0.9);
        F()[7].setValue(1234);
        // A marker text: it survives only if the engine does not write its own formula over it.
        F()[7].tag = "typed";
        // The page calculation adds up its totals from the grid, so the row cells have to agree
        // with the totals typed above.
        grid().setData(G::KeikaRitu, 1, "0.6");
        grid().setData(G::Teiritu, 1, "0.5");
        grid().setData(G::Fumei, 1, "0");
        engine.CalcTateKakaku();
        EXPECT_DOUBLE_EQ(F()[14].value, c.ratio) << c.what;
        EXPECT_EQ(F()[7].tag, c.priceTag) << c.what;
        EXPECT_DOUBLE_EQ(F()[7].value, c.price) << c.what;
        EXPECT_EQ(F()[7].locked, c.kakakuSettei != 0) << c.what;
        EXPECT_EQ(F()[22].tag, "(0.1 + (1 - 0.1) * 0.6) * 1") << c.what;
        EXPECT_EQ(F()[15].value, F()[7].value) << c.what;
        EXPECT_EQ(F()[23].tag, c.hosei == 100 ? "0.5" : c.hosei == 10 ? "0.5 * 0.9" : "0.5 * 1") << c.what;
    }
}

// The sign compares the ratio before and after rounding to two decimals: 0.64 is exact, while
// 0.6208 loses digits and turns ＝ into ≒.
TEST_F(EngineTest, EqualSignShowsWhenRoundingChangedTheRatio)
{
    grid().setData(G::Fumei, 1, "0");
    grid().setData(G::KeikaRitu, 1, "0.6");
    F()[20].setValue(10);
    F()[21].setValue(0);
    engine.CalcTateKakaku();
    EXPECT_EQ(F().slot(22), "＝");
    F()[21].setValue(3);  // 0.64 × 0.97 = 0.6208
    engine.CalcTateKakaku();
    EXPECT_EQ(F().slot(22), "≒");
    EXPECT_DOUBLE_EQ(F()[22].value, 0.62);
}

TEST_F(EngineTest, AnnexTotalIsTypedWithoutAnnexesElseTheirSum)
{
    F()[8].setValue(500);
    engine.CalcTateKakaku();
    // With no annex listed, the page calculation leaves the typed total alone and open for input.
    // Once there are annexes, their sum replaces it.
    EXPECT_EQ(F()[8].value, 500);
    EXPECT_FALSE(F()[8].locked);
    engine.fuzokuRows = {FuzokuRow{.kakaku = 100}, FuzokuRow{.kakaku = 250}};
    engine.CalcTateKakaku();
    EXPECT_EQ(F()[8].value, 350);
    EXPECT_EQ(F()[8].tag, " + 100 + 250");
    EXPECT_EQ(F()[8].foreColor, BuildingField::kBlue);
}

// Unknown kind 4 means a row of text only. When no filled row is of another kind, which includes
// having no row at all, the date and share columns disappear and the method is forced to Sonota. A
// single ordinary row hides just the share column, as its share is the whole building.
TEST_F(EngineTest, LayoutFollowsTheRowsUnknownKinds)
{
    struct Case {
        const char* what;
        std::vector<const char*> fumei;  // per filled row
        bool textOnly;
        bool tateWariHidden;
    } cases[] = {
        {"no row", {}, true, false},
        {"one row", {"0"}, false, true},
        {"all 追記文章のみ", {"4", "4"}, true, false},
        {"one of two", {"4", "0"}, false, false},
    };
    for (const Case& c : cases) {
        engine.reset();
        grid().setRowCount(static_cast<int>(c.fumei.size()) + 1);
        grid().reset();
        for (std::size_t i = 0; i < c.fumei.size(); ++i)
            grid().setData(G::Fumei, static_cast<int>(i) + 1, c.fumei[i]);
        // Method and column state are set to the opposite of the text-only result, so that what is
        // checked below comes from the layout call and not from the previous case.
        engine.method = BuildingEngine::Teigaku;
        grid().setHidden(G::TateWari, false);
        const BuildingEngine::Layout l = engine.SetKentikuSpreadLayout();
        EXPECT_EQ(l.textOnly, c.textOnly) << c.what;
        EXPECT_EQ(l.teigakuAllowed, !c.textOnly) << c.what;
        EXPECT_EQ(engine.method, c.textOnly ? BuildingEngine::Sonota : BuildingEngine::Teigaku) << c.what;
        EXPECT_EQ(grid().hidden(G::DateType), c.textOnly) << c.what;
        EXPECT_EQ(grid().hidden(G::TateWari), c.textOnly || c.tateWariHidden) << c.what;
        EXPECT_EQ(l.rowHeight, c.textOnly ? 19.09 : 12.95) << c.what;
    }
    // The last case left three grid rows, and the empty row at the end gets a title like the
    // others.
    EXPECT_EQ(engine.SetKentikuRowTitles(), QStringList({"新築", "増築1", "増築2"}));
}

// For the main building the price and the sentence decide differently about the share. The price
// follows the option, 1,000,000 × 1/2 × 0.5 = 250,000, while the sentence follows the enabled
// state of the fields.
TEST_F(EngineTest, BuildingShareFollowsTheOptionAlsoWhereTheFormatDisablesItsFields)
{
    option.Settei("共有持分割合", 1);
    // Set before SetOptionFormats, which turns the format into field states.
    engine.shosikiType = 2;  // a format without shares: the fields are disabled
    engine.SetOptionFormats();
    EXPECT_FALSE(F()[27].enabled);
    EXPECT_FALSE(engine.fuzokuShareShown);
    engine.method = BuildingEngine::Sonota;
    // Under Sonota the ratio is taken from this field and not from the grid.
    F()[33].setValue(0.5);
    F()[28].setValue(1000000);
    F()[27].setValue(1);
    F()[31].setValue(2);
    engine.CalcTateKakaku();
    EXPECT_EQ(F()[7].tag, "1,000,000 * 1 / 2 * 0.5 ");
    EXPECT_DOUBLE_EQ(F()[7].value, 250000);
    // The sentence goes by the field state: no share line and no sign for it.
    engine.method = BuildingEngine::Teiritu;
    ASSERT_TRUE(MakeGenkaBun(engine));
    EXPECT_FALSE(engine.genkaBun.contains("共有持分割合"));
    // With a share line in place, ウ would belong to the share and this line would start with エ.
    EXPECT_TRUE(engine.genkaBun.contains("ウ　現　価　率　\r\n"));
}

// Inserting moves rows and leaves the totals as they were; deleting moves them and recomputes the
// page. A refused insert returns false and a refused delete an empty optional, so the caller can
// tell that there is nothing to redraw.
TEST_F(EngineTest, RowButtonsInsertWithoutRecalculationAndDeleteWithIt)
{
    grid().setRowCount(3);
    for (int r : {1, 2})
        grid().setData(G::Fumei, r, "0");
    grid().setData(G::KeikaRitu, 1, "0.56");
    grid().setData(G::KeikaRitu, 2, "0.24");
    engine.CalcTateKakaku();
    ASSERT_EQ(F()[19].tag, " + 0.56 + 0.24");

    EXPECT_FALSE(engine.insertKentikuRow(3)) << "the last row";
    // The new row goes in before row 2, so 0.24 moves down to row 3.
    EXPECT_TRUE(engine.insertKentikuRow(2));
    EXPECT_EQ(grid().rowCount(), 4);
    EXPECT_EQ(grid().data(G::KeikaRitu, 2), "");
    EXPECT_EQ(grid().data(G::KeikaRitu, 3), "0.24");
    EXPECT_EQ(F()[19].tag, " + 0.56 + 0.24") << "nothing recomputed";
    EXPECT_EQ(engine.SetKentikuRowTitles(), QStringList({"新築", "増築1", "増築2", "増築3"}));

    std::optional<BuildingEngine::Layout> l = engine.deleteKentikuRow(1);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(grid().rowCount(), 3);
    // The inserted row, now row 2 - 1 = 1, is empty and adds no term to the formula text, not even
    // a 0.
    EXPECT_EQ(F()[19].tag, " + 0.24") << "the page follows the remaining rows";
    EXPECT_FALSE(l->textOnly);
    EXPECT_FALSE(grid().hidden(G::TateWari)) << "two rows count as filled";

    // One more deletion than there are rows to remove: the count goes 3, 2, 1 and then stays at 1.
    // The last call still returns a layout, which is the one checked below.
    for (int i = 0; i < 3; ++i)
        l = engine.deleteKentikuRow(1);
    EXPECT_EQ(grid().rowCount(), 1) << "a grid never goes without a row";
    EXPECT_EQ(grid().filledRows(), 0);
    EXPECT_TRUE(l->textOnly);
    EXPECT_EQ(engine.method, BuildingEngine::Sonota);
    EXPECT_EQ(F()[19].tag, "");
    // Row 2 is outside a grid of one row, so nothing happens.
    EXPECT_FALSE(engine.deleteKentikuRow(2).has_value());
}

TEST_F(EngineTest, ZankaRituChangeRecomputesEveryRowAndOnlyRows)
{
    option.Waseki("経過年数", 1);
    F()[20].setValue(10);
    engine.CalcTateKakaku();
    const double before = F()[22].value;
    // The changed rate would alter the ratio if the page were recomputed, so an unchanged field 22
    // shows that the handler did nothing.
    F()[20].setValue(20);
    engine.onZankaRituChanged();
    EXPECT_EQ(F()[22].value, before) << "no filled row: nothing runs";

    grid().setRowCount(3);
    for (int r : {1, 2}) {
        grid().setData(G::Fumei, r, "0");
        grid().setData(G::Keika, r, "20");
        grid().setData(G::HonZen, r, "50");
        grid().setData(G::HonWari, r, "100");
    }
    // Only row 2 has a typed share; row 1 takes the other 50.
    grid().setData(G::TateWari, 2, "50");
    engine.onZankaRituChanged();
    // 50 ％ of max(0.2 ^ 0.4, 0.2) = 0.2627 on each row.
    EXPECT_EQ(grid().data(G::Teiritu, 1), "0.263");
    EXPECT_EQ(grid().data(G::Teiritu, 2), "0.263");
    EXPECT_EQ(F()[24].tag, " + 0.263 + 0.263");
}

// Area, share and market rate are optional factors: a zero drops them from both the product and
// the text, and a zero on either side of the fraction drops the whole share. The ratio is always a
// factor, so 0 gives a price of 0. Every factor together: 1,000,000 × 10 × 1/4 × 0.5 × 0.8 =
// 1,000,000.
TEST(TatePrice, MultipliesTheFactorsGivenAndLeavesZeroFactorsOut)
{
    clsOption option;
    struct Case {
        const char* what;
        double area;
        bool share;
        double bunsi, bunbo, ratio;
        bool sijo;
        double m;
        const char* text;
        double price;
    } cases[] = {
        {"every factor", 10, true, 1, 4, 0.5, true, 0.8, "1,000,000 * 10  * 1 / 4 * 0.5  * 0.8", 1000000},
        {"no area, share off", 0, false, 1, 4, 0.5, true, 0.8, "1,000,000 * 0.5  * 0.8", 400000},
        {"denominator 0", 10, true, 1, 0, 0.5, false, 0.8, "1,000,000 * 10  * 0.5 ", 5000000},
        {"numerator 0", 10, true, 0, 4, 0.5, true, 0, "1,000,000 * 10  * 0.5 ", 5000000},
        {"ratio 0 still multiplies", 10, true, 1, 4, 0, true, 0.8, "1,000,000 * 10  * 1 / 4 * 0  * 0.8", 0},
    };
    for (const Case& c : cases) {
        PriceInputs in;
        in.cost = 1000000;
        in.costText = "1,000,000";
        in.area = c.area;
        in.shareApplies = c.share;
        in.bunsi = c.bunsi;
        in.bunbo = c.bunbo;
        in.ratio = c.ratio;
        in.sijoApplies = c.sijo;
        in.sijo = c.m;
        const PriceStep s = TatePrice(option, "建物の価格", in);
        EXPECT_EQ(s.text, c.text) << c.what;
        EXPECT_DOUBLE_EQ(s.price, c.price) << c.what;
    }
    PriceInputs huge;
    huge.cost = 1e300;
    huge.area = 1e300;
    huge.ratio = 1;
    // 1e300 × 1e300 is beyond the range of a double. The step throws, so that no infinite price
    // reaches a field.
    EXPECT_THROW(TatePrice(option, "建物の価格", huge), GenkaStepFailed);
}

// ---- annex ----------------------------------------------------------------------

TEST(AnnexPrice, SharesByTheFieldStateAndTheRatesByTheMethod)
{
    SetTotenConvOn(false);
    struct Case {
        const char* what;
        std::int32_t format;
        int method;
        double hosei, bunsi, bunbo;
        int kakakuSettei;
        bool shareEnabled;
        double ratio;
        const char* priceTag;
        double price;
    } cases[] = {
        {"定額法 with share", 0, 0, 0, 1, 2, 1, true, 0.64, "200,000 * 100  * 1 / 2 * 0.64  * 0.9", 5760000},
        {"format 9 disables the share", 9, 0, 0, 1, 2, 1, false, 0.64, "200,000 * 100  * 0.64  * 0.9", 11520000},
        {"format 2 disables the share", 2, 0, 0, 1, 2, 1, false, 0.64, "200,000 * 100  * 0.64  * 0.9", 11520000},
        {"share denominator 0", 0, 0, 0, 1, 0, 1, true, 0.64, "200,000 * 100  * 0.64  * 0.9", 11520000},
        {"定率法", 0, 1, 10, 1, 1, 1, true, 0.45, "200,000 * 100  * 1 / 1 * 0.45  * 0.9", 8100000},
        {"その他の補正 100", 0, 1, 100, 1, 2, 1, true, 0.5, "200,000 * 100  * 1 / 2 * 0.5  * 0.9", 4500000},
        {"price typed", 0, 0, 0, 1, 2, 0, true, 0.64, "typed", 1234},
    };
    for (const Case& c : cases) {
        // A new option object and engine for each case, so no field state set by one format
        // carries over to the next.
        clsOption option;
        option.Settei("共有持分割合", 1);
        option.Settei("建物の価格", c.kakakuSettei);
        BuildingEngine engine(BuildingEngine::Kind::Annex, option);
        engine.shosikiType = c.format;
        engine.SetOptionFormats();
        BuildingFields& F = engine.fields();
        engine.method = c.method;
        F[20].setValue(10);
        F[21].setValue(0);
        F[13].setValue(c.hosei);
        F[28].setValue(200000);
        F[4].setValue(100);
        F[27].setValue(c.bunsi);
        F[31].setValue(c.bunbo);
        F[6].setValue(0.9);
        F[7].setValue(1234);
        F[7].tag = "typed";
        engine.grid().setData(G::Fumei, 1, "0");
        engine.grid().setData(G::KeikaRitu, 1, "0.6");
        engine.grid().setData(G::Teiritu, 1, "0.5");
        engine.CalcTateKakaku();
        EXPECT_EQ(F[27].enabled, c.shareEnabled) << c.what;
        EXPECT_EQ(F[31].enabled, c.shareEnabled) << c.what;
        EXPECT_DOUBLE_EQ(F[14].value, c.ratio) << c.what;
        EXPECT_EQ(F[7].tag, c.priceTag) << c.what;
        EXPECT_DOUBLE_EQ(F[7].value, c.price) << c.what;
        EXPECT_EQ(F[7].locked, c.kakakuSettei != 0) << c.what;
        EXPECT_EQ(F[19].tag, " + 0.6") << c.what;
        EXPECT_EQ(F[22].tag, "(0.1 + (1 - 0.1) * 0.6) * 1") << c.what;
        EXPECT_EQ(F[5].tag, "0.1 ^ 0.500") << c.what;
        EXPECT_DOUBLE_EQ(F[5].value, 0.5) << c.what;
        EXPECT_EQ(F[23].tag, c.hosei == 100 ? "0.5" : c.hosei == 10 ? "0.5 * 0.9" : "0.5 * 1") << c.what;
        EXPECT_DOUBLE_EQ(F[8].value, 0) << c.what << ": no annex sum on the annex";
    }
    // No fixture does this here. Failed EXPECT checks do not leave the function, so the switch is
    // restored after them as well.
    SetTotenConvOn(true);
}

// ---- sentences ---------------------------------------------------------------

class GenkaBunTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        option.Keta("建物現価率", 3);
        option.Waseki("経過年数", 1);
        // The base SetUp applied the formats before the decimals changed, so they have to be
        // applied again.
        engine.SetOptionFormats();
    }
    void oneRow()
    {
        grid().setData(G::Fumei, 1, "0");
        grid().setData(G::Keika, 1, "20");
        grid().setData(G::HonZen, 1, "50");
        grid().setData(G::HonWari, 1, "100");
        F()[20].setValue(10);
        F()[21].setValue(0);
        F()[28].setValue(150000);
        F()[4].setValue(123.45);
        // The sentences read computed cells and fields, so this has to run before any Make
        // function. The ratio becomes 0.1 + 0.9 × 30/50 = 0.640.
        engine.recalcAllRows();
    }
};

// The signs run from ア to エ because no share is set. The market line keeps its sign although no
// rate was typed, and ends after the colon.
TEST_F(GenkaBunTest, OneRowComposesTheWholeSentence)
{
    oneRow();
    ASSERT_TRUE(MakeGenkaBun(engine));
    EXPECT_EQ(engine.genkaBun,
              "ア　再調達原価　：150,000円/㎡\r\n"
              "イ　現況延床面積：123.45㎡\r\n"
              "ウ　現　価　率　\r\n"
              "経過年数20.0年，経済的全耐用年数50.0年，経済的残存耐用年数30.0年，\r\n"
              "観察減価及び中古建物の市場性減価0％，残価率10％，耐用年数に基づく方法と観察減価法を併用し，現価率を査定した。\r\n"
              "\r\n"
              "・　現価率＝{残価率10％＋(1－10％)×(経済的残存耐用年数30.0年／経済的全耐用年数50.0年)}×(1－観察減価0％)＝0.640\r\n"
              "エ　市場性修正　：\r\n");
}

TEST_F(GenkaBunTest, TwoRowsTakeLabelsBracketsAndShares)
{
    oneRow();
    grid().setRowCount(3);
    grid().setData(G::Fumei, 2, "0");
    grid().setData(G::Keika, 2, "5");
    grid().setData(G::HonZen, 2, "40");
    // The equipment share is not typed; it is the 20 that the body leaves of 100.
    grid().setData(G::HonWari, 2, "80");
    grid().setData(G::SetuZen, 2, "15");
    grid().setData(G::TateWari, 2, "20");
    // Row 1 was computed with the whole building as its share and has to come down to 80.
    engine.recalcAllRows();
    EXPECT_EQ(MakeTeigakuShiki(engine),
              "・　現価率＝[残価率10％＋(1－10％)×{((新築時部分経済的残存耐用年数30.0年／新築時部分経済的全耐用年数50.0年"
              "×構成割合80.00％)＋(増築部分1躯体経済的残存耐用年数35.0年／増築部分1躯体経済的全耐用年数40.0年×増築部分1躯体割合80.00％"
              "＋増築部分1設備経済的残存耐用年数10.0年／増築部分1設備経済的全耐用年数15.0年×増築部分1設備割合20.00％)×構成割合20.00％)}]"
              "×(1－観察減価0％)＝0.685");
    EXPECT_TRUE(MakeTeigakuBun(engine).startsWith("(新築時部分)経過年数20.0年，"));
    EXPECT_TRUE(MakeTeigakuBun(engine).contains("\r\n(増築部分1)経過年数5.0年，躯体経済的全耐用年数40.0年，"));
}

// A sign can be used up by a line that is not written. The cost line is left out here, yet the
// text starts with イ, and a share of 1/1 takes ウ without a line of its own.
TEST_F(GenkaBunTest, OptionsMoveTheSignsAndPunctuationApplies)
{
    oneRow();
    option.Settei("再調達原価", 2);
    option.Settei("共有持分割合", 1);
    engine.SetOptionFormats();
    F()[27].setValue(1);
    F()[31].setValue(1);
    engine.method = BuildingEngine::Teiritu;
    engine.CalcTateKakaku();
    SetTotenConvOn(true);
    ASSERT_TRUE(MakeGenkaBun(engine));
    const QStringList lines = engine.genkaBun.split("\r\n");
    EXPECT_EQ(lines[0], "イ　現況延床面積：123.45㎡");
    EXPECT_EQ(lines[1], "エ　現　価　率　") << "share 1/1 writes no line but takes a sign";
    EXPECT_EQ(lines[2], "経過年数20.0年、経済的全耐用年数50.0年、");
    EXPECT_TRUE(engine.genkaBun.contains("オ　市場性修正　："));
    // No recalculation is needed, as the share line is made from the fields when the sentence is
    // composed.
    F()[31].setValue(3);
    ASSERT_TRUE(MakeGenkaBun(engine));
    EXPECT_TRUE(engine.genkaBun.contains("ウ　共有持分割合：1/3\r\n"));
    engine.method = BuildingEngine::Sonota;
    engine.genkaBun = "typed";
    // Sonota has no sentence: the function returns false and leaves a typed text untouched.
    EXPECT_FALSE(MakeGenkaBun(engine));
    EXPECT_EQ(engine.genkaBun, "typed");
}

// ---- shared use -----------------------------------------------------------------

class KyoyoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTotenConvOn(false);
        option.Waseki("経過年数", 1);
        option.Settei("供用市場性修正率", 1);
        engine.SetOptionFormats();
        for (int r : {1, 2}) {
            engine.grid().setData(G::Fumei, r, "0");
            engine.grid().setData(G::HonWari, r, "100");
            engine.grid().setData(G::HonZen, r, "20");
        }
        engine.grid().setData(G::Keika, 1, "10");
        engine.grid().setData(G::Keika, 2, "5");
        F()[20].setValue(10);
        F()[21].setValue(0);
        F()[28].setValue(1000000);
        F()[6].setValue(0.8);
    }
    void TearDown() override { SetTotenConvOn(true); }
    BuildingFields& F() { return engine.fields(); }
    clsOption option;
    BuildingEngine engine{BuildingEngine::Kind::Kyoyo, option};
};

TEST_F(KyoyoTest, TheChosenRowGivesTheRatio)
{
    engine.recalcAllRows();
    EXPECT_EQ(engine.grid().data(G::KeikaRitu, 1), "0.5") << "no construction share";
    EXPECT_EQ(engine.grid().data(G::KeikaRitu, 2), "0.75");
    EXPECT_DOUBLE_EQ(F()[19].value, 0.5);
    EXPECT_EQ(F()[19].tag, " + 0.5");
    // Switches the ratio from row 1 to row 2. Both rows are computed already, so recalculating the
    // page is enough.
    engine.kyoyoSetti = true;
    engine.CalcTateKakaku();
    EXPECT_DOUBLE_EQ(F()[19].value, 0.75);
    EXPECT_DOUBLE_EQ(F()[22].value, 0.78);  // 0.1 + 0.9 × 0.75 = 0.775, half up
    EXPECT_EQ(F().slot(22), "≒");
    EXPECT_EQ(F()[7].tag, "1,000,000 * 0.78  * 0.8");
    EXPECT_DOUBLE_EQ(F()[7].value, 624000);
    EXPECT_EQ(F()[5].tag, "0.1 ^ " + F()[24].text());
    EXPECT_EQ(engine.SetKentikuRowTitles(), QStringList({"製造", "設置"}));
}

// With row 1 chosen, straight line gives 0.1 + 0.9 × 0.5 = 0.55, and declining gives 0.1 ^ 0.5 =
// 0.316, rounded to 0.32. A market setting of 0 drops the 0.8 and disables its field. A direct
// price has a ratio of 0, keeps what was typed and unlocks the price field.
TEST_F(KyoyoTest, PricePageByMethodAndMarketSetting)
{
    struct Case {
        const char* what;
        int method;
        int sijoSettei;
        double ratio;
        const char* priceTag;
        double price;
        bool sijoEnabled, priceLocked;
    } cases[] = {
        {"定額法", BuildingEngine::Teigaku, 1, 0.55, "1,000,000 * 0.55  * 0.8", 440000, true, true},
        {"定率法", BuildingEngine::Teiritu, 2, 0.32, "1,000,000 * 0.32  * 0.8", 256000, true, true},
        {"その他", BuildingEngine::Sonota, 1, 0.7, "1,000,000 * 0.7  * 0.8", 560000, true, true},
        {"market rate off", BuildingEngine::Teigaku, 0, 0.55, "1,000,000 * 0.55 ", 550000, false, true},
        {"直接査定価格", BuildingEngine::Direct, 1, 0, "typed", 777, false, false},
    };
    for (const Case& c : cases) {
        option.Settei("供用市場性修正率", c.sijoSettei);
        engine.SetOptionFormats();
        engine.method = c.method;
        F()[33].setValue(0.7);
        F()[13].setValue(0);
        // Area and share hold values that would change the price, by a factor of 100 and by half,
        // if this page read them.
        F()[4].setValue(100);  // no floor area on this page
        F()[27].setValue(1);   // nor a share
        F()[31].setValue(2);
        // Typed again for every case, because the computed cases overwrite both the price and its
        // text.
        F()[7].setValue(777);
        F()[7].tag = "typed";
        engine.recalcAllRows();
        EXPECT_DOUBLE_EQ(F()[14].value, c.ratio) << c.what;
        EXPECT_EQ(F()[7].tag, c.priceTag) << c.what;
        EXPECT_DOUBLE_EQ(F()[7].value, c.price) << c.what;
        EXPECT_EQ(F()[6].enabled, c.sijoEnabled) << c.what;
        EXPECT_EQ(F()[7].locked, c.priceLocked) << c.what;
        EXPECT_EQ(F()[5].tag, "0.1 ^ " + F()[24].text()) << c.what;
        EXPECT_TRUE(engine.bunButtonEnabled) << c.what;
    }
    EXPECT_FALSE(engine.insertKentikuRow(1));
    EXPECT_FALSE(engine.deleteKentikuRow(1).has_value());
    EXPECT_EQ(engine.grid().rowCount(), 2);
}

// Without a ratio there is nothing to explain about rates, so the sentence ends after its first
// line.
TEST_F(KyoyoTest, DirectPriceKeepsTheTypedPriceAndOnlyLineA)
{
    engine.method = BuildingEngine::Direct;
    F()[7].setValue(777);
    engine.recalcAllRows();
    EXPECT_DOUBLE_EQ(F()[14].value, 0);
    EXPECT_DOUBLE_EQ(F()[7].value, 777);
    EXPECT_FALSE(F()[6].enabled);
    EXPECT_FALSE(F()[7].locked);
    MakeKyoyoGenkaBun(engine);
    EXPECT_EQ(engine.genkaBun, "ア　査定再調達原価：実際に取得可能な価格及び精通者意見等を参考に、評価時点における市場動向を考慮して査定した。\r\n");
}

// Only the chosen row is described, without a part label, but the formula keeps the outer square
// brackets that a building uses for two rows.
TEST_F(KyoyoTest, StraightLineSentenceUsesTwoRowBrackets)
{
    engine.method = BuildingEngine::Teigaku;
    engine.recalcAllRows();
    MakeKyoyoGenkaBun(engine);
    const QString t = engine.genkaBun;
    EXPECT_TRUE(t.contains("イ　現　価　率　：\r\n経過年数10.0年，経済的全耐用年数20.0年，経済的残存耐用年数10.0年，\r\n観察減価0％，"));
    EXPECT_TRUE(t.contains("\r\n\r\n・　現価率＝[残価率10％＋(1－10％)×{(経済的残存耐用年数10.0年／経済的全耐用年数20.0年)}]×(1－観察減価0％)＝"));
    EXPECT_TRUE(t.endsWith("ウ　市場性修正率：0.80\r\n"));
}

}  // namespace
