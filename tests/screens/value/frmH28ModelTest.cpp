// The split comparison-only condominium screen without widgets: the lump
// sum split into building and land prices, the land price spread over the
// lots by area, each land's site-right price from its own lot, the
// valuation rows of lands and units from them, what is stored, and the
// correction-rate text.
#include "frmH27Fixture.h"

#include "records/ClsTSikiti.h"
#include "screens/value/frmH28Model.h"

#include <gtest/gtest.h>

namespace {

using M28 = frmH28Model;

class H28ModelTest : public H27Test {
protected:
    struct Land {
        double area = 0;
        std::int16_t ruikei = 2;
        double bunsi = 1, bunbo = 1, shakuti = 1, hani = 0;
    };
    struct Unit {
        double hijun = 0, kiso = 0;
        std::vector<int> lands;  // indices into the lands it refers to
    };
    // A format-7 group: the lands first (each its own lot), then the units.
    void buildH28(const std::vector<Land>& ls, const std::vector<Unit>& us)
    {
        buildH27({}, 7, [&](ReportBuilder& b) {
            lands.clear();
            for (std::size_t i = 0; i < ls.size(); ++i) {
                const std::int32_t l = b.node(2, QStringLiteral("L%1").arg(i + 1), group, lot("1"));
                b.row<ClsTToti>(l, {{ClsTToti::col("F_TISEKI_CALC"), vb::Variant(ls[i].area)},
                                    {ClsTToti::col("F_RUIKEI"), vb::Variant(ls[i].ruikei)},
                                    {ClsTToti::col("F_SIKITI_RITU"), vb::Variant(ls[i].bunsi)},
                                    {ClsTToti::col("F_SIKITI_RITU2"), vb::Variant(ls[i].bunbo)},
                                    {ClsTToti::col("F_SHAKUTI_RITU"), vb::Variant(ls[i].shakuti)},
                                    {ClsTToti::col("F_SIKITI_HANI_TISEKI"), vb::Variant(ls[i].hani)},
                                    {ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(55.0)}});
                lands.push_back(l);
            }
            for (std::size_t i = 0; i < us.size(); ++i) {
                const std::int32_t u = b.node(5, QString::number(101 + int(i)), group);
                b.row<ClsTMan>(u, {{ClsTMan::col("F_HIJUN_KAKAKU"), vb::Variant(us[i].hijun)},
                                   {ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(us[i].kiso)}});
                std::int32_t row = 1;
                for (int li : us[i].lands)
                    b.row<ClsTSikiti>(u, {{ClsTSikiti::col("F_SANSHO_BUKKEN_CODE"), vb::Variant(lands[std::size_t(li)])},
                                          {ClsTSikiti::col("F_ROW"), vb::Variant(row++)}});
                units.push_back(u);
            }
        });
    }
    std::unique_ptr<M28> loadH28() { return loadAs<M28>(); }
    static double columnSum(const ValueGrid& t, int col)
    {
        double s = 0;
        for (int r = 1; r <= t.rowCount(); ++r)
            s += t.value(col, r);
        return s;
    }
    std::vector<std::int32_t> lands;
};

}  // namespace

// The land price over the lots: one lot takes it whole; several add up to
// it exactly, the last taking what rounding left; 全体地積 0 gives every
// lot but the last 0; a building price above the lump sum spreads a
// negative land price the same way.
TEST_F(H28ModelTest, LandPriceOverTheLots)
{
    const struct {
        std::vector<double> areas;
        double hijun, kiso;
    } cases[] = {
        {{123.45}, 15000000, 5000000},
        {{1, 1, 1}, 15000000, 5000000},
        {{10.5, 0, 20.25}, 9999999, 1},
        {{0, 0}, 15000000, 5000000},
        {{1, 1, 1}, 5000000, 15000000},
    };
    for (const auto& c : cases) {
        std::vector<Land> ls;
        for (double a : c.areas)
            ls.push_back({a});
        buildH28(ls, {{c.hijun, c.kiso, {}}});
        auto m = loadH28();
        const double land = c.hijun - c.kiso;
        EXPECT_EQ(m->Number(17), c.hijun);
        EXPECT_EQ(m->Number(0), c.kiso);
        EXPECT_EQ(m->Number(1), land);
        if (c.hijun == 15000000 && c.kiso == 5000000) {
            EXPECT_EQ(m->Formula(1), "15,000,000 - 5,000,000");
        }
        const ValueGrid& lots = m->grid(M28::kLotGrid);
        ASSERT_EQ(lots.rowCount(), int(c.areas.size()));
        EXPECT_EQ(columnSum(lots, 5), land);
        double area = 0;
        for (double a : c.areas)
            area += a;
        EXPECT_EQ(m->Number(2), area);
        for (int r = 1; r < lots.rowCount(); ++r) {
            const double raw = area == 0 ? 0 : land * (c.areas[std::size_t(r - 1)] / area);
            EXPECT_NEAR(lots.value(5, r), raw, 1000) << r;
            EXPECT_EQ(m->LotFormula(r), ManCalc::Num(land) + " * (" + ManCalc::Num(c.areas[std::size_t(r - 1)]) +
                                            " / " + ManCalc::Num(area) + ")");
        }
        EXPECT_EQ(m->LotFormula(lots.rowCount()), ManCalc::Num(lots.value(5, lots.rowCount())));
        // Every lot is a built-on land, so each lists its site right on its own lot's price.
        const ValueGrid& sites = m->grid(M28::kSiteGrid);
        ASSERT_EQ(sites.rowCount(), lots.rowCount());
        for (int r = 1; r <= sites.rowCount(); ++r)
            EXPECT_EQ(sites.value(M28::kSiKiso, r), lots.value(5, r));
    }
}

// A site right from its lot's price: the site range's share of the lot,
// then numerator / denominator × leasehold ratio; a denominator 0 gives 0
// and "0".
TEST_F(H28ModelTest, SiteRightPrice)
{
    buildH28({{100, 2, 1, 4, 0.5, 50}, {100, 2, 3, 0, 1, 0}}, {{3000000, 1000000, {}}});
    auto m = loadH28();
    const ValueGrid& sites = m->grid(M28::kSiteGrid);
    ASSERT_EQ(sites.rowCount(), 2);
    EXPECT_EQ(sites.value(M28::kSiKiso, 1), 1000000);
    EXPECT_EQ(sites.value(M28::kSiHaniKakaku, 1), 500000);
    EXPECT_EQ(m->SiteFormula(1), "500000 * 1 / 4");
    EXPECT_NEAR(sites.value(M28::kSiKakaku, 1), 62500, 1000);
    EXPECT_EQ(sites.value(M28::kSiHaniKakaku, 2), 1000000);
    EXPECT_EQ(sites.value(M28::kSiKakaku, 2), 0);
    EXPECT_EQ(m->SiteFormula(2), "0");
    EXPECT_EQ(m->NTotal(1), sites.value(M28::kSiKakaku, 1));
}

// A unit's base is its building price plus the site-right prices of the
// lands its rows name (a land named by two units counts for each); a unit
// naming no listed land gets 0. A vacant land before a built-on one takes
// part in the area split only, and the built-on land keeps its own lot's
// price.
TEST_F(H28ModelTest, ValuationRowsFromTheSplit)
{
    buildH28({{100, 1}, {300, 2, 1, 2}},
             {{6000000, 1000000, {1}}, {5000000, 1000000, {0, 1}}, {3000000, 500000, {0}}});
    auto m = loadH28();
    const ValueGrid& lots = m->grid(M28::kLotGrid);
    const ValueGrid& sites = m->grid(M28::kSiteGrid);
    ASSERT_EQ(lots.rowCount(), 2);
    ASSERT_EQ(sites.rowCount(), 1);
    EXPECT_EQ(sites.row(1).node, lands[1]);
    EXPECT_EQ(m->Number(1), 11500000);
    EXPECT_EQ(lots.value(5, 2), 11500000 - lots.value(5, 1));
    EXPECT_EQ(sites.value(M28::kSiKiso, 1), lots.value(5, 2));
    const double site = sites.value(M28::kSiKakaku, 1);
    EXPECT_NEAR(site, lots.value(5, 2) / 2, 1000);

    const ValueGrid& t = m->grid(2);
    ASSERT_EQ(t.rowCount(), 5);
    // Vacant land: its lot's price, no site right (a blank cell).
    EXPECT_EQ(t.value(M28::kH8Kiso, 1), lots.value(5, 1));
    EXPECT_TRUE(t.cell(M28::kH8Sikiti, 1).blank);
    EXPECT_EQ(t.value(M28::kH8Sisan, 1), lots.value(5, 1));
    // Built-on land: its lot's price less the site right standing on it.
    EXPECT_EQ(t.value(M28::kH8Sikiti, 2), -site);
    EXPECT_EQ(m->ValueFormula(2), ManCalc::Num(lots.value(5, 2)) + " + " + ManCalc::Num(-site) + " * 1");  // the stored auction rate
    EXPECT_EQ(t.value(M28::kH8Sisan, 2), lots.value(5, 2) - site);
    // Units: the building price plus the listed lands' site rights.
    EXPECT_EQ(t.text(M28::kH8Sansho, 4), QString::number(lands[0]) + "," + QString::number(lands[1]));
    EXPECT_EQ(t.value(M28::kH8Kiso, 3), 1000000);
    EXPECT_EQ(t.value(M28::kH8Sikiti, 3), site);
    EXPECT_EQ(t.value(M28::kH8Sikiti, 4), site);
    EXPECT_EQ(t.value(M28::kH8Sikiti, 5), 0);
    EXPECT_EQ(m->NTotal(4), 2500000);
}

// Saving: the site-range prices, then the valuation rows with the site right
// as its absolute value, the split's totals in the group's row; the
// occupancy amount of 0 is still written into the formula.
TEST_F(H28ModelTest, SavedAndReloaded)
{
    buildH28({{100, 2, 1, 2, 1, 50}}, {{3000000, 1000000, {0}}});
    setOption(group, "占有減価", 2);
    {
        auto m = loadH28();
        EXPECT_EQ(m->ValueFormula(1), "2000000 + -" + ManCalc::Num(m->grid(M28::kSiteGrid).value(M28::kSiKakaku, 1)) + " * 1 - 0");
        ValueGrid& t = m->grid(2);
        t.setValue(M28::kH8Quelbo, 2, 0.5);
        m->CellChanged(2, M28::kH8Quelbo, 2);
        EXPECT_EQ(t.value(M28::kH8Sisan, 2), (1000000 + t.value(M28::kH8Sikiti, 2)) * 0.5);
        saveModel(*m);
    }
    const double site = num("T_TOTI", lands[0], "F_SIKITI_KAKAKU");
    EXPECT_NEAR(site, 500000, 1000);
    EXPECT_EQ(num("T_TOTI", lands[0], "F_SIKITI_HANI_KAKAKU"), 1000000);
    EXPECT_EQ(num("T_TOTI", lands[0], "F_KISO_KAKAKU"), 2000000);
    EXPECT_EQ(num("T_MAN", units[0], "F_SIKITI_KAKAKU"), site);
    EXPECT_EQ(num("T_MAN", units[0], "F_QUELBO_RITU"), 0.5);
    EXPECT_EQ(num("T_GROUP", group, "F_HIJUN_TOTAL"), 3000000);
    EXPECT_EQ(num("T_GROUP", group, "F_TATE_KEI"), 1000000);
    EXPECT_EQ(num("T_GROUP", group, "F_TOTI_KEI"), 2000000);
    EXPECT_EQ(num("T_GROUP", group, "F_TISEKI_KEI"), 100);
    auto m = loadH28();
    EXPECT_EQ(m->grid(2).value(M28::kH8Quelbo, 2), 0.5);
    EXPECT_EQ(m->grid(2).value(M28::kH8Sikiti, 1), -site);
}

// The breakdown starts at "ウ" and has no market line.
TEST_F(H28ModelTest, CorrectionRateText)
{
    buildH28({{100}}, {{3000000, 1000000, {0}}});
    setOption(group, "占有減価", 1);
    auto m = loadH28();
    m->grid(2).setValue(M28::kH8Quelbo, 2, 0.7);
    EXPECT_EQ(m->MakeBun(hdb).value_or("?"),
              "ウ　占　有　減　価　率：必要なし\r\n"
              "エ　競売市場性修正率　：物件101 0.70 ");
}
