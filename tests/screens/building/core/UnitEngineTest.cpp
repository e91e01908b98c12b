/*
 * Checks the building engine in its unit form: which share fields are enabled, the cost-based
 * price, the comparison price, and the sentence that explains the cost-based one. Inputs go
 * straight into numbered fields and results are read back from the same set. The enabled flags
 * follow the option and the format when SetOptionFormats runs, so it has to come before a
 * calculation that depends on the share. CalcTateKakaku turns the group totals, unit price, area
 * and share into a ratio, a price and its totals, and MakeManGenkaBun words the state it leaves.
 */
#include "document/Touten.h"
#include "document/clsOption.h"
#include "screens/building/core/BuildingEngine.h"
#include "screens/building/core/GenkaBun.h"
#include "screens/building/core/ManHijun.h"

#include <gtest/gtest.h>

namespace {

using UG = KentikuGrid;

// A condominium unit: the whole building's totals are given, not summed.
class UnitEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The switch lives outside the engine and outlasts the test, so TearDown turns it on
        // again. It is off here so that the expected sentences keep their "，" as written.
        SetTotenConvOn(false);
        // The format goes in first because SetOptionFormats reads it. With 5, both the unit share
        // and the annex share appear once the option is on.
        engine.shosikiType = 5;
        engine.SetOptionFormats();
    }
    void TearDown() override { SetTotenConvOn(true); }
    BuildingFields& F() { return engine.fields(); }
    // The residual rate is a percentage, the other two are fractions: 10, 0.6 and 0.5 give 0.1 +
    // 0.9 * 0.6 = 0.64 by 定額法 and 0.5 by 定率法.
    void groupTotals(double zanka, double keinen, double teiritu)
    {
        F()[20].setValue(zanka);
        F()[19].setValue(keinen);
        F()[24].setValue(teiritu);
    }

    // Declared before the engine, which is built from it. The engine also follows later Settei
    // calls on this object, and the tests rely on that.
    clsOption option;
    BuildingEngine engine{BuildingEngine::Kind::Unit, option};
};

TEST_F(UnitEngineTest, FormatsDecideTheShareAndTheComparisonMarket)
{
    struct Case {
        int format;
        int shareOption;
        bool share, annexShare, hijunSijo;
    } cases[] = {
        {2, 1, false, false, true},  // a 一体 format: no unit share, no annex share
        {5, 1, true, true, true},
        {5, 0, false, false, true},
        {9, 1, true, false, true},  // annex share hidden, unit share kept
        {16, 1, false, true, false},
        {13, 1, false, true, false},
        {20, 1, false, true, false},
    };
    for (const Case& c : cases) {
        option.Settei("共有持分割合", c.shareOption);
        engine.shosikiType = c.format;
        engine.SetOptionFormats();
        EXPECT_EQ(F()[27].enabled, c.share) << c.format << "/" << c.shareOption;
        EXPECT_EQ(F()[31].enabled, c.share) << c.format << "/" << c.shareOption;
        EXPECT_EQ(engine.fuzokuShareShown, c.annexShare) << c.format << "/" << c.shareOption;
        EXPECT_EQ(F()[34].enabled, c.hijunSijo) << c.format;
        // This field follows the option alone: with format 2 and option 1 it is enabled although
        // fields 27 and 31 are not.
        EXPECT_EQ(F()[36].enabled, c.shareOption == 1) << c.format;
    }
}

TEST_F(UnitEngineTest, PriceFromTheGroupTotalsWithItsCopiesAndTotals)
{
    // The first price is 200000 * 100 * 1/2 * 0.64 = 6,400,000. A correction of 10 takes the ratio
    // from 0.5 to 0.5 * 0.9 = 0.45, while 100 leaves it at 0.5 instead of bringing it to zero.
    struct Case {
        const char* what;
        int method;
        double hosei;
        int format;          // 2 disables the share
        int kakakuSettei;    // 0: typed price
        double ratio;
        double price;
    } cases[] = {
        {"定額法 0.64", BuildingEngine::Teigaku, 0, 5, 1, 0.64, 200000.0 * 100 * 0.5 * 0.64},
        {"定率法, その他の補正 100 keeps 0.5", BuildingEngine::Teiritu, 100, 5, 1, 0.5, 200000.0 * 100 * 0.5 * 0.5},
        {"定率法, 補正 10", BuildingEngine::Teiritu, 10, 5, 1, 0.45, 200000.0 * 100 * 0.5 * 0.45},
        {"format 2 takes no share", BuildingEngine::Teigaku, 0, 2, 1, 0.64, 200000.0 * 100 * 0.64},
        {"typed price enters the totals", BuildingEngine::Teigaku, 0, 5, 0, 0.64, 1234},
    };
    option.Settei("共有持分割合", 1);
    for (const Case& c : cases) {
        option.Settei("建物の価格", c.kakakuSettei);
        engine.shosikiType = c.format;
        engine.SetOptionFormats();
        engine.method = c.method;
        // The grid's own totals must not replace the group's.
        engine.grid().setData(UG::Fumei, 1, "0");
        // If this 0.3 were taken for the group's 0.6, the 定額法 ratio would come out as 0.1 + 0.9 *
        // 0.3 = 0.37 instead of 0.64.
        engine.grid().setData(UG::KeikaRitu, 1, "0.3");
        engine.grid().setData(UG::Teiritu, 1, "0.2");
        groupTotals(10, 0.6, 0.5);
        F()[21].setValue(0);
        F()[13].setValue(c.hosei);
        F()[28].setValue(200000);
        F()[4].setValue(100);
        F()[27].setValue(1);
        F()[31].setValue(2);
        // The computed cases must overwrite this 1234 and the typed case must keep it. The 99 in
        // field 1 is stale in every case and has to give way to field 7.
        F()[7].setValue(1234);
        F()[1].setValue(99);
        engine.fuzokuRows = {FuzokuRow{}, FuzokuRow{}};
        engine.fuzokuRows[0].kakaku = 1000;
        engine.fuzokuRows[1].kakaku = 2000;
        // The site prices sum to 600000 in fields 10 and 12, apart from the annexes' 3000, which
        // enters fields 8, 9 and 11.
        engine.sikitiPrices = {500000, 100000};
        engine.CalcTateKakaku();
        EXPECT_DOUBLE_EQ(F()[19].value, 0.6) << c.what;
        EXPECT_DOUBLE_EQ(F()[24].value, 0.5) << c.what;
        EXPECT_DOUBLE_EQ(F()[14].value, c.ratio) << c.what;
        EXPECT_EQ(F().slot(22), "＝") << c.what;
        EXPECT_DOUBLE_EQ(F()[7].value, c.price) << c.what;
        EXPECT_DOUBLE_EQ(F()[1].value, c.price) << c.what << ": the second display follows";
        EXPECT_DOUBLE_EQ(F()[8].value, 3000) << c.what;
        EXPECT_DOUBLE_EQ(F()[9].value, c.price + 3000) << c.what;
        EXPECT_DOUBLE_EQ(F()[11].value, c.price + 3000) << c.what;
        EXPECT_DOUBLE_EQ(F()[10].value, 600000) << c.what;
        EXPECT_DOUBLE_EQ(F()[12].value, 600000) << c.what;
        EXPECT_EQ(F()[12].tag, F()[10].text()) << c.what;
        EXPECT_TRUE(F()[16].empty) << c.what << ": the unit has no cost price";
    }
    // This is the formula left by the last case, a 定額法 one. Its final factor is 1 because the
    // observed depreciation in field 21 is 0.
    EXPECT_EQ(F()[22].tag, "(0.1 + (1 - 0.1) * 0.6) * 1");
}

// Without group totals the ratio is 0, and so is the price. It is a computed zero, which must stay
// distinct from an empty field.
TEST_F(UnitEngineTest, NoGroupRowGivesRatioZero)
{
    F()[28].setValue(200000);
    F()[4].setValue(100);
    option.Settei("建物の価格", 1);
    engine.CalcTateKakaku();
    EXPECT_DOUBLE_EQ(F()[22].value, 0);
    EXPECT_DOUBLE_EQ(F()[7].value, 0);
    EXPECT_FALSE(F()[7].empty);
}

TEST_F(UnitEngineTest, ComparisonPriceSkipsFactorsOfZero)
{
    // A factor of 0 counts as not entered and is left out of the product: area 0 gives 300000 *
    // 1.2 * 0.5 * 0.9 = 162,000. The share drops out whole when its denominator is 0, so nothing
    // is divided by zero.
    struct Case {
        const char* what;
        double area, kobetu, bunsi, bunbo, sijo;
        int shareOption;
        double price;
    } cases[] = {
        {"all factors", 50, 1.2, 1, 2, 0.9, 1, 300000.0 * 50 * 1.2 * 0.5 * 0.9},
        {"area 0 skipped", 0, 1.2, 1, 2, 0.9, 1, 300000.0 * 1.2 * 0.5 * 0.9},
        {"denominator 0 skipped", 50, 1.2, 1, 0, 0.9, 1, 300000.0 * 50 * 1.2 * 0.9},
        {"share off by the option", 50, 1.2, 1, 2, 0.9, 0, 300000.0 * 50 * 1.2 * 0.9},
        {"all others 0", 0, 0, 0, 0, 0, 1, 300000},
    };
    for (const Case& c : cases) {
        // CalcManHijun takes the option as an argument, so the new share setting works without a
        // SetOptionFormats call between cases.
        option.Settei("共有持分割合", c.shareOption);
        F()[15].setValue(300000);
        F()[29].setValue(c.area);
        F()[35].setValue(c.kobetu);
        F()[36].setValue(c.bunsi);
        F()[37].setValue(c.bunbo);
        F()[34].setValue(c.sijo);
        CalcManHijun(F(), option);
        EXPECT_DOUBLE_EQ(F()[32].value, std::round(c.price)) << c.what;
        EXPECT_TRUE(F()[32].tag.startsWith("300,000")) << c.what;
    }
    // With just the unit price and the area left, the whole formula text can be compared: skipped
    // factors leave no term behind, and the space after the area stays.
    F()[29].setValue(50);
    F()[35].setValue(0);
    F()[37].setValue(0);
    F()[34].setValue(0);
    CalcManHijun(F(), option);
    EXPECT_EQ(F()[32].tag, "300,000 * 50 ");
}

TEST_F(UnitEngineTest, SentenceDiffersFromTheBuildingsWhereTheUnitDoes)
{
    option.Keta("建物現価率", 3);
    option.Waseki("経過年数", 1);
    option.Settei("市場性修正率", 1);
    engine.SetOptionFormats();
    engine.grid().setData(UG::Fumei, 1, "0");
    // The years in the sentence come from this row, the rates from the group totals. They agree
    // here: 30 / 50 is the 0.6 passed to groupTotals, so the printed formula really gives 0.640.
    engine.grid().setData(UG::Keika, 1, "20");
    engine.grid().setData(UG::HonZen, 1, "50");
    engine.grid().setData(UG::HonZanzon, 1, "30");
    engine.grid().setData(UG::HonWari, 1, "100");
    groupTotals(10, 0.6, 0.5);
    F()[21].setValue(0);
    F()[28].setValue(150000);
    F()[4].setValue(72.5);
    F()[6].setValue(0.95);
    engine.yakuPrint = true;
    engine.CalcTateKakaku();
    ASSERT_TRUE(MakeManGenkaBun(engine, "内法", "住環境▲5"));
    EXPECT_EQ(engine.genkaBun,
              "ア　再調達原価　：150,000円/㎡\r\n"
              "イ　専有面積：内法 約72.50㎡\r\n"
              "ウ　現　価　率　\r\n"
              "経過年数20.0年，経済的全耐用年数50.0年，経済的残存耐用年数30.0年，\r\n"
              "観察減価及び中古建物の市場性減価0％，残価率10％，耐用年数に基づく方法と観察減価法を併用し，現価率を査定した。\r\n"
              "・　現価率＝{残価率10％＋(1－10％)×(経済的残存耐用年数30.0年／経済的全耐用年数50.0年)}×(1－観察減価0％)＝0.640\r\n"
              "エ　市場性修正　：住環境▲5\r\n");
    // No share line even with the share on.
    option.Settei("共有持分割合", 1);
    // The share of 1/3 set below is enabled by this call, so its absence from the sentence is the
    // unit's own rule and not the effect of a disabled field.
    engine.SetOptionFormats();
    F()[27].setValue(1);
    F()[31].setValue(3);
    ASSERT_TRUE(MakeManGenkaBun(engine, "", ""));
    EXPECT_FALSE(engine.genkaBun.contains("共有持分"));
    EXPECT_TRUE(engine.genkaBun.contains("イ　専有面積：約72.50㎡\r\n"));
    // With this method no sentence is composed: the call returns false and the typed text
    // survives.
    engine.method = BuildingEngine::Sonota;
    engine.genkaBun = "typed";
    EXPECT_FALSE(MakeManGenkaBun(engine, "", ""));
    EXPECT_EQ(engine.genkaBun, "typed");
}

}  // namespace
