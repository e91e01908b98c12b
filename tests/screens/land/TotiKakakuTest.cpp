// The land-price calculator of the land, site-outside-the-case and
// condominium-site screens: the price chains with their formula texts, the
// guarded divisions, the captions and the field states by format and options.
#include "screens/land/TotiKakaku.h"

#include "document/clsOption.h"

#include <gtest/gtest.h>

namespace {

// Prices rounded to whole yen, so the products can be compared directly.
clsOption units()
{
    // Only these two items are set, and the other options keep their defaults. Field 7 is rounded
    // by the first item.
    clsOption o;
    o.Keta("建付地価格", 0);
    o.Keta("敷地利用権価格", 0);
    return o;
}

// A land with the example's inputs; every ratio field left at 0.
TotiState exampleToti(int shosiki = 0)
{
    // The field states come first, with default options and the given format, and the inputs
    // follow. A test that needs other options must call SetTotiFieldStates again on the result,
    // because the options used here are local.
    TotiState s(TotiVariant::Toti);
    clsOption o;
    SetTotiFieldStates(s, o, shosiki);
    s[3].set(50000);
    s[2].set(0.95);
    s[4].set(120.5);
    s[5].set(0.98);
    s[6].set(1.1);
    return s;
}

}  // namespace

// The unrounded product is 50,000 × 0.95 × 120.5 × 0.98 × 1.1 = 6,170,202.5. Both expected prices
// come from it, so a difference between them is one of rounding and not of factors.
TEST(TotiKakaku, BuildingSitePriceAndItsFormulaText)
{
    TotiState s = exampleToti();
    clsOption o;
    CalcTotiKakaku(s, o);
    // The formula text follows the order of the multiplication, fields 3, 2, 4, 5 and 6, and not
    // the order of the field numbers. The standard price carries a thousands separator.
    EXPECT_EQ(s[7].tag, "50,000 * 0.95 * 120.5 * 0.98 * 1.1");
    EXPECT_EQ(s[7].value, 6170000);  // rounded by the item "建付地価格"
    CalcTotiKakaku(s, units());
    // With 0 digits the half yen goes up, from 6,170,202.5 to 6,170,203.
    EXPECT_EQ(s[7].value, 6170203);
    EXPECT_EQ(s[7].look, TotiField::Look::Computed);
    // Copies follow; the ratio 0 gives no site-use-right price and the whole
    // building-site price as the cost price.
    EXPECT_EQ(s[8].value, s[7].value);
    EXPECT_EQ(s[21].value, s[7].value);
    EXPECT_EQ(s[10].value, 0);
    EXPECT_EQ(s[16].value, s[7].value);
    // The expected text is built from the price field's own text, so it holds whatever the price
    // was rounded to. The missing right price shows as 0.
    EXPECT_EQ(s[16].tag, s[7].text() + " - 0");
    EXPECT_EQ(s.label21, "建付減価");
}

// Zero means two things in this chain. In the standard price, the individual factor or the area it
// makes the price 0, while in field 5 it means no factor was given and the multiplication goes on
// without it: 50,000 × 0.95 × 120.5 × 1.1 = 6,296,125.
TEST(TotiKakaku, ZeroFactorsAndMissingStandardLot)
{
    clsOption o = units();
    struct Case {
        const char* name;
        int field;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"individual factor 0", 2, 0, 0},
        {"area 0", 4, 0, 0},
        {"standard price 0", 3, 0, 0},
        {"建付減価 0 is skipped", 5, 0, 50000 * 0.95 * 120.5 * 1.1},
    };
    for (const Case& c : cases) {
        // A fresh state for each case keeps the zero of one case out of the next.
        TotiState s = exampleToti();
        s[c.field].set(c.value);
        CalcTotiKakaku(s, o);
        EXPECT_NEAR(s[7].value, c.expected, 1.0) << c.name;
    }
}

// The factor 1.05 lies above 1, so the site gains value instead of losing it. The setting decides
// only the caption: the price is about 6,610,931 in both passes.
TEST(TotiKakaku, TateZokaCaptionOnlyWithSettingOne)
{
    for (int setting : {0, 1}) {
        clsOption o = units();
        o.Settei("建付減価", setting);
        TotiState s = exampleToti();
        s[5].set(1.05);
        CalcTotiKakaku(s, o);
        EXPECT_EQ(s.label21, setting == 1 ? "建付増価" : "建付減価");
        EXPECT_NEAR(s[7].value, 50000 * 0.95 * 120.5 * 1.05 * 1.1, 1.0);
    }
}

TEST(TotiKakaku, CoOwnershipShare)
{
    clsOption o = units();
    o.Settei("共有持分割合", 1);
    // The whole price is 6,170,202.5 before rounding, so a half share gives about 3,085,101.
    const double whole = 50000 * 0.95 * 120.5 * 0.98 * 1.1;
    struct Case {
        double bunsi, bunbo, expected;
        const char* tag;
    };
    // The share stands before the market factor in the formula text. With a denominator of 0 it is
    // left out of both price and text, so there is no division by zero and the whole price
    // remains.
    const Case cases[] = {
        {1, 2, whole / 2, "50,000 * 0.95 * 120.5 * 0.98 * 1 / 2 * 1.1"},
        {1, 0, whole, "50,000 * 0.95 * 120.5 * 0.98 * 1.1"},
    };
    for (const Case& c : cases) {
        TotiState s = exampleToti();
        // exampleToti set the field states with default options, so they are set again here with
        // the share option on before the share is entered.
        SetTotiFieldStates(s, o, 0);
        s[13].set(c.bunsi);
        s[14].set(c.bunbo);
        CalcTotiKakaku(s, o);
        EXPECT_NEAR(s[7].value, c.expected, 1.0) << c.bunbo;
        EXPECT_EQ(s[7].tag, c.tag);
    }
    // Without setting 1 the share takes no part.
    TotiState s = exampleToti();
    s[13].set(1);
    s[14].set(2);
    CalcTotiKakaku(s, units());
    EXPECT_NEAR(s[7].value, whole, 1.0);
}

// The steps build on one state. The price is 10,001 × 1 × 120 = 1,200,120, and a range of 60 out
// of the area of 120 takes half of it, 600,060. That part, not the whole price, is what the
// site-use-right ratio multiplies.
TEST(TotiKakaku, RangeOfTheRight)
{
    clsOption o = units();
    TotiState s(TotiVariant::Toti);
    SetTotiFieldStates(s, o, 0);
    s[3].set(10001);
    s[2].set(1);
    s[4].set(120);
    // A market factor of 0 is skipped like field 5, so the product stays at 1,200,120 and does not
    // fall to 0.
    s[6].set(0);
    CalcTotiKakaku(s, o);
    ASSERT_EQ(s[7].value, 1200120);
    EXPECT_EQ(s[21].value, 1200120);  // range empty: the whole price
    s[20].set(60);
    s[9].set(1);
    CalcTotiKakaku(s, o);
    EXPECT_EQ(s[21].value, 600060);
    EXPECT_EQ(s[21].look, TotiField::Look::Copy);
    EXPECT_EQ(s[10].value, 600060);
    EXPECT_EQ(s[10].tag, "600,060 * 1");
    // The cost price is the whole price less the right price, 1,200,120 - 600,060, which happens
    // to equal the right price because the range is exactly half.
    EXPECT_EQ(s[16].value, 600060);
    EXPECT_EQ(s[16].tag, "1,200,120 - 600,060");
    // A typed range price stands and feeds the site-use-right price.
    s.check[1] = 1;
    s[21].set(500000);
    CalcTotiKakaku(s, o);
    EXPECT_FALSE(s[20].enabled);
    EXPECT_EQ(s[21].value, 500000);
    EXPECT_EQ(s[21].look, TotiField::Look::TypedButton);
    EXPECT_EQ(s[10].value, 500000);
}

// The ratio is numerator / denominator × right ratio, so 3 / 10 × 0.6 = 0.18 of 100,000. A
// denominator of 0 is skipped and leaves 3 × 0.6 = 1.8, unlike the condominium variant, where it
// makes the ratio 0.
TEST(TotiKakaku, SiteUseRightRatioWithDenominatorAndRightRatio)
{
    clsOption o = units();
    o.Settei("権利割合", 1);
    struct Case {
        double bunbo, expectedRatio;
        const char* ratioText;
    };
    for (const Case& c : {Case{10, 0.18, "0.18"}, Case{0, 1.8, "1.8"}}) {
        TotiState s(TotiVariant::Toti);
        // Format 13 together with the option above enables fields 15 and 17. The asserts make sure
        // of that before values are entered.
        SetTotiFieldStates(s, o, 13);
        ASSERT_TRUE(s[15].enabled);
        ASSERT_TRUE(s[17].enabled);
        s[3].set(1000);
        s[2].set(1);
        s[4].set(100);
        s[9].set(3);
        s[15].set(c.bunbo);
        s[17].set(0.6);
        CalcTotiKakaku(s, o);
        EXPECT_NEAR(s[10].value, 100000 * c.expectedRatio, 1e-6) << c.bunbo;
        // The formula text shows the ratio already worked out, not its three parts.
        EXPECT_EQ(s[10].tag, QString("100,000 * ") + c.ratioText);
    }
}

// Both formats are given the same values, so the enabled state alone decides what counts. Format 0
// ignores the rates and stays at 5,609,275, while format 10 multiplies by 0.7, 0.9 and 0.8 to
// about 2,827,075. The amounts 1,000 and 2,000 take no part in either while the options ask for
// rates.
TEST(TotiKakaku, FarmAndForestDeductionsOnlyOnFormatsTenAndEleven)
{
    clsOption o = units();  // 占有減価 0, その他の控除減価 0: both rates in use where enabled
    for (int shosiki : {0, 10}) {
        TotiState s = exampleToti(shosiki);
        s[6].set(0);
        s[22].set(0.7);
        s[23].set(0.9);
        s[24].set(1000);
        s[26].set(0.8);
        s[27].set(2000);
        CalcTotiKakaku(s, o);
        const double base = 50000 * 0.95 * 120.5 * 0.98;
        if (shosiki == 10) {
            EXPECT_NEAR(s[7].value, base * 0.7 * 0.9 * 0.8, 1.0);
            EXPECT_EQ(s[7].tag, "50,000 * 0.95 * 120.5 * 0.98 * 0.7 * 0.9 * 0.8");
        } else {
            EXPECT_NEAR(s[7].value, base, 1.0);
            for (int i : {22, 23, 24, 26, 27, 28})
                EXPECT_FALSE(s[i].enabled) << i;
        }
    }
    // Amounts instead of rates: subtracted.
    o.Settei("占有減価", 2);
    o.Settei("その他の控除減価", 1);
    TotiState s = exampleToti(11);
    // The occupancy and other-deduction options were changed after exampleToti's defaults, so the
    // states are set again. Without this the amounts would not be chosen over the rates.
    SetTotiFieldStates(s, o, 11);
    s[6].set(0);
    s[23].set(0.5);
    s[24].set(1000);
    s[27].set(2000);
    CalcTotiKakaku(s, o);
    EXPECT_FALSE(s[23].enabled);
    // 5,609,275 - 1,000 - 2,000 = 5,606,275. The 0.5 left in the locked field 23 has no effect.
    EXPECT_NEAR(s[7].value, 50000 * 0.95 * 120.5 * 0.98 - 1000 - 2000, 1.0);
    EXPECT_EQ(s[7].tag, "50,000 * 0.95 * 120.5 * 0.98 - 1000 - 2000");
}

TEST(TotiKakaku, FieldStatesAndCaptionsByFormat)
{
    struct Case {
        int shosiki;
        const char* label53;
        bool marketEnabled;
        bool ratioFieldsWithKenri;
    };
    const Case cases[] = {
        {0, "敷地利用権割合", true, false},  {1, "敷地利用権割合", false, false},
        {5, "敷地権割合", true, true},       {12, "土地利用権等割合", true, false},
        {15, "土地利用権等割合", false, false}, {16, "土地利用権等割合", true, true},
    };
    for (const Case& c : cases) {
        clsOption o = units();
        // The option is on for every case, so a locked ratio field is due to the format alone.
        o.Settei("権利割合", 1);
        TotiState s(TotiVariant::Toti);
        SetTotiFieldStates(s, o, c.shosiki);
        EXPECT_EQ(s.label53, c.label53) << c.shosiki;
        EXPECT_EQ(s[6].enabled, c.marketEnabled) << c.shosiki;
        EXPECT_EQ(s.kobetu1Enabled, c.marketEnabled) << c.shosiki;
        EXPECT_EQ(s[15].enabled, c.ratioFieldsWithKenri) << c.shosiki;
        EXPECT_EQ(s[17].enabled, c.ratioFieldsWithKenri) << c.shosiki;
        EXPECT_EQ(s.shosiki, c.shosiki);
    }
    // Occupancy setting 3 on farmland moves the rate to its second field.
    clsOption o = units();
    o.Settei("占有減価", 3);
    TotiState s(TotiVariant::Toti);
    // The moved rate keeps the occupancy item's format, so it is shown the same way in field 28 as
    // in field 23.
    SetTotiFieldStates(s, o, 10);
    EXPECT_FALSE(s[23].enabled);
    EXPECT_TRUE(s[28].enabled);
    EXPECT_EQ(s[28].format, o.FormatString("占有減価"));
    EXPECT_EQ(s[2].format, o.FormatString("個別格差"));
    EXPECT_EQ(s[2].maxValue, o.MaxValue("個別格差"));
}

TEST(TotiKakaku, TypedPricesStand)
{
    clsOption o = units();
    // The two options count in opposite ways: 0 makes the building-site price typed, and 1 makes
    // the site-use-right price typed.
    o.Settei("建付地価格", 0);
    o.Settei("敷地利用権価格", 1);
    TotiState s = exampleToti();
    SetTotiFieldStates(s, o, 0);
    s[7].set(3000000);
    s[10].set(1000000);
    // A ratio of 0.5 would give 1,500,000 from the typed 3,000,000. The expected 1,000,000 shows
    // that the typed price wins, and the cost price is then taken from the two typed prices.
    s[9].set(0.5);
    CalcTotiKakaku(s, o);
    EXPECT_EQ(s[7].value, 3000000);
    EXPECT_EQ(s[7].look, TotiField::Look::Typed);
    EXPECT_EQ(s[10].value, 1000000);
    EXPECT_EQ(s[10].look, TotiField::Look::Typed);
    EXPECT_EQ(s[16].value, 2000000);
    EXPECT_EQ(s[16].tag, "3,000,000 - 1,000,000");
}

// The flag of ApplyTotiRuikei tells a user's choice from a loaded record. Only the choice clears
// the ratios, so opening a stored record does not lose them. In both cases CalcTotiKakaku must run
// afterwards to bring the prices up to date.
TEST(TotiKakaku, SaratiChosenZeroesRatiosLoadedSaratiComputesNoRight)
{
    clsOption o = units();
    TotiState s = exampleToti();
    s[9].set(0.5);
    s[15].set(2);
    s[17].set(0.6);
    s.ruikei = 1;
    // As loaded: ratios kept, the 建付減価 factor out, no site-use-right price.
    ApplyTotiRuikei(s, false);
    CalcTotiKakaku(s, o);
    EXPECT_FALSE(s[5].enabled);
    EXPECT_EQ(s[9].value, 0.5);
    EXPECT_EQ(s[10].value, 0);
    EXPECT_NEAR(s[7].value, 50000 * 0.95 * 120.5 * 1.1, 1.0);
    EXPECT_FALSE(TotiSikitiPageShown(s));
    // Chosen by the user: the ratios become 0.
    ApplyTotiRuikei(s, true);
    for (int i : {9, 15, 17})
        EXPECT_EQ(s[i].number(), 0) << i;
    // Back to 建付地: the factor takes part again.
    s.ruikei = 0;
    ApplyTotiRuikei(s, true);
    EXPECT_TRUE(s[5].enabled);
    EXPECT_TRUE(TotiSikitiPageShown(s));
}

// Formats 10 and 11 decide the caption before the second argument is looked at. On format 0, the
// value -1 falls back to the same caption as 0.
TEST(TotiKakaku, TateCaption)
{
    EXPECT_EQ(TotiTateCaption(10, 1), "評価額");
    EXPECT_EQ(TotiTateCaption(11, 0), "評価額");
    EXPECT_EQ(TotiTateCaption(0, 1), "更地価格");
    EXPECT_EQ(TotiTateCaption(0, 2), "底地等価格");
    EXPECT_EQ(TotiTateCaption(0, 0), "建付地価格");
    EXPECT_EQ(TotiTateCaption(0, -1), "建付地価格");
}

// Field 1 takes precedence over field 0 once it is filled, so the calculation area goes from 100
// to 98.5. With both empty the step returns false and leaves an area that is already there, here
// 7.
TEST(TotiKakaku, AreaStep)
{
    TotiState s(TotiVariant::Toti);
    s[0].set(100);
    EXPECT_TRUE(TotiAreaStep(s));
    EXPECT_EQ(s[4].value, 100);
    s[1].set(98.5);
    EXPECT_TRUE(TotiAreaStep(s));
    EXPECT_EQ(s[4].value, 98.5);
    TotiState none(TotiVariant::Toti);
    none[4].set(7);
    EXPECT_FALSE(TotiAreaStep(none));
    EXPECT_EQ(none[4].value, 7);
}

TEST(TotiKakaku, SiteOutsideTheCase)
{
    clsOption o = units();
    TotiState s(TotiVariant::Kengai);
    SetTotiFieldStates(s, o, 0);
    EXPECT_EQ(s[0].format, o.FormatString("件外敷地地積"));
    s[3].set(20000);
    s[2].set(0.9);
    s[0].set(50);
    s[5].set(0.98);
    s[6].set(1.1);
    s[9].set(0.6);
    CalcTotiKakaku(s, o);
    // This variant puts the ratio straight into one chain: 20,000 × 0.9 × 50 × 0.98 × 1.1 × 0.6 =
    // 582,120. Without the 0.98 it is 594,000.
    EXPECT_NEAR(s[10].value, 20000 * 0.9 * 50 * 0.98 * 1.1 * 0.6, 1.0);
    EXPECT_EQ(s[10].tag, "20,000 * 0.9 * 50 * 0.98 * 1.1 * 0.6");
    // 更地 locks the 建付減価 factor, which then takes no part, whatever it holds.
    s.ruikei = 1;
    ApplyTotiRuikei(s, true);
    CalcTotiKakaku(s, o);
    EXPECT_FALSE(s[5].enabled);
    // Unlike in the land variant, the user's choice keeps the ratio here, because the price still
    // depends on it.
    EXPECT_EQ(s[9].value, 0.6);
    EXPECT_NEAR(s[10].value, 20000 * 0.9 * 50 * 1.1 * 0.6, 1.0);
    EXPECT_EQ(s[10].tag, "20,000 * 0.9 * 50 * 1.1 * 0.6");
    // Ratio or area 0: price 0.
    for (int i : {9, 0}) {
        // Each zero is tried on a copy, so the ratio is back at 0.6 when the area is cleared.
        TotiState z = s;
        z[i].set(0);
        CalcTotiKakaku(z, o);
        EXPECT_EQ(z[10].value, 0) << i;
    }
}

// In this variant field 9 is the numerator and field 6 the denominator, not a market factor. 123 /
// 10,000 = 0.0123 of 100,000,000 gives 1,230,000, and a right ratio of 0.6 lowers that to 738,000.
// A right ratio of 0 is left out, but a denominator of 0 makes the whole ratio 0.
TEST(TotiKakaku, CondominiumSiteShare)
{
    clsOption o = units();
    struct Case {
        double bunbo, kenri;
        const char* ratioText;
        double ratio;
    };
    const Case cases[] = {
        {10000, 0, "0.0123", 0.0123},
        {10000, 0.6, "0.00738", 0.00738},
        {0, 0.6, "0", 0},
    };
    for (const Case& c : cases) {
        TotiState s(TotiVariant::ManSikiti);
        SetTotiFieldStates(s, o, 3);
        EXPECT_TRUE(s[17].enabled);
        s[3].set(100000);
        s[2].set(1);
        s[4].set(1000);
        s[9].set(123);
        s[6].set(c.bunbo);
        s[17].set(c.kenri);
        CalcTotiKakaku(s, o);
        EXPECT_NEAR(s[10].value, 100000000 * c.ratio, 1.0) << c.bunbo << " " << c.kenri;
        EXPECT_EQ(s[10].tag, QString("100,000 * 1 * 1000 * ") + c.ratioText);
    }
    // A share of 1 over 1 with a right ratio of 0 ignores the right ratio.
    TotiState s(TotiVariant::ManSikiti);
    SetTotiFieldStates(s, o, 3);
    s[3].set(1000);
    s[2].set(1);
    s[4].set(10);
    s[9].set(1);
    s[6].set(1);
    CalcTotiKakaku(s, o);
    EXPECT_EQ(s[10].value, 10000);
}
