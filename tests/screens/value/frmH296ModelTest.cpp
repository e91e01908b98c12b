// The standard condominium screen's model: the reconciliation, the
// occupancy deduction, the composition shares and their warning, the cost
// row's share piece, the lump sum, the income total, a property's value
// chain, the deduction base, and what loading and saving keep.
#include "frmH296Fixture.h"

#include <gtest/gtest.h>

namespace {

class H296ModelTest : public H296Test {};

}  // namespace

// Weights 2 : 1 : 0 over 積算 3,000,000 and 比準 2,400,000 give 2,800,000;
// all weights 0 give 0 and, computed, an appraised value of 0.
TEST_F(H296ModelTest, ReconciliationByWeights)
{
    buildGroup({{1000000, 500000, 1000000}, {1000000, 500000, 1400000}}, 16, true);
    const struct {
        double cost, comp, inc;
        double adjusted;
    } cases[] = {
        {2, 1, 0, 2800000},
        {0, 0, 0, 0},
        {1, 1, 1, 2300000},  // (3,000,000 + 2,400,000 + 1,500,000) / 3
        {1.5, 0, 1.5, 2250000},
    };
    auto m = loadH296();
    EXPECT_EQ(m->Number(4), 3000000);
    EXPECT_EQ(m->Number(5), 2400000);
    EXPECT_EQ(m->Number(0), 1500000);
    for (const auto& c : cases) {
        m->SetNumber(28, c.cost);
        m->SetNumber(31, c.comp);
        m->SetNumber(1, c.inc);
        m->NumberChanged(28);
        EXPECT_EQ(m->Number(32), c.adjusted) << c.cost << ":" << c.comp << ":" << c.inc;
        EXPECT_EQ(m->Number(33), c.adjusted);
        EXPECT_EQ(m->grid(2).value(M::kHyChosei, 1), c.adjusted);
    }
    EXPECT_EQ(ManCalc::Reconcile({{2, 3000000}, {1, 2400000}, {0, 99}}), 2800000);
    EXPECT_EQ(ManCalc::Reconcile({{0, 3000000}, {0, 2400000}}), 0);
}

// The occupancy deduction: a rate multiplies (the shares still of the total
// before it), an amount subtracts (above the total: negative), 0 is none.
TEST_F(H296ModelTest, OccupancyDeductionAtGroupLevel)
{
    buildGroup({{1000000, 0, 600000}, {3000000, 0, 600000}});
    const struct {
        std::int32_t setting;
        double cost, comp;
        double sekisan, hijun;
    } cases[] = {
        {1, 0.8, 0, 3200000, 1200000},
        {1, 0, 0.5, 4000000, 600000},
        {2, 250000, 1300000, 3750000, -100000},
    };
    for (const auto& c : cases) {
        setOption(group, "占有減価", c.setting);
        auto m = loadH296();
        m->SetNumber(2, c.cost);
        m->SetNumber(3, c.comp);
        m->NumberChanged(2);
        EXPECT_EQ(m->Number(4), 4000000);
        EXPECT_EQ(m->Number(17), c.sekisan);
        EXPECT_EQ(m->Number(18), c.hijun);
        EXPECT_EQ(m->grid(1).value(M::kCoShare, 1), 25);
        EXPECT_EQ(m->grid(1).value(M::kCoShare, 2), 75);
        EXPECT_EQ(m->ShareFormula(1), "1000000 / 4000000 * 100");
    }
}

// Shares of the cost total at the share's decimals: 33, 33, 33 end 34 with
// the warning; 0.1, 0.2, 99.7 sum to 100 at one decimal and do not warn; a
// typed share (the property's own "構成割合" 1) counts as typed.
TEST_F(H296ModelTest, SharesAndTheirWarning)
{
    const struct {
        std::vector<Unit> us;
        int keta;
        std::vector<double> shares;
        bool warning;
    } cases[] = {
        {{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 0, {33, 33, 34}, true},
        {{{1, 0, 0}, {2, 0, 0}, {997, 0, 0}}, 1, {0.1, 0.2, 99.7}, false},
        {{{3, 0, 0}, {1, 0, 0}}, 2, {75, 25}, false},
        {{{0, 0, 0}, {0, 0, 0}}, 2, {0, 0}, false},
    };
    for (const auto& c : cases) {
        buildGroup(c.us);
        setKeta(group, "構成割合", c.keta);
        auto m = loadH296();
        ASSERT_EQ(m->grid(1).rowCount(), int(c.shares.size()));
        for (std::size_t r = 0; r < c.shares.size(); ++r)
            EXPECT_DOUBLE_EQ(m->grid(1).value(M::kCoShare, int(r) + 1), c.shares[r]) << r;
        EXPECT_EQ(m->ShareWarning(), c.warning);
        EXPECT_TRUE(m->grid(1).cell(M::kCoShare, 1).locked);
    }
    buildGroup({{1, 0, 0}, {1, 0, 0}});
    setOption(units[0], "構成割合", 1);
    setOption(units[1], "構成割合", 1);
    auto m = loadH296();
    m->grid(1).setValue(M::kCoShare, 1, 60);
    m->grid(1).setValue(M::kCoShare, 2, 40);
    m->CellChanged(1, M::kCoShare, 1);
    EXPECT_FALSE(m->grid(1).cell(M::kCoShare, 1).locked);
    EXPECT_EQ(m->grid(2).value(M::kHyShare, 1), 60);
    EXPECT_FALSE(m->ShareWarning());
}

// The cost row: building + site right, the individual factor when shown and
// not 0, the share piece " * n / d" whenever there is a denominator,
// followed by " * quotient" and applied only when the share is not 0.
TEST_F(H296ModelTest, CostRowAndItsSharePiece)
{
    buildGroup({{1000000, 200000, 0}, {1000000, 200000, 0}});
    setOption(group, "共有持分割合", 1);
    auto m = loadH296();
    ValueGrid& t = m->grid(1);
    const struct {
        double kobetu, bunsi, bunbo;
        double price;
        const char* formula;
    } cases[] = {
        {0, 0, 0, 1200000, "1000000 + 200000"},
        {0.9, 1, 4, 270000, "1000000 + 200000 * 0.9 * 1 / 4 * 0.25"},
        {0, 3, 0, 1200000, "1000000 + 200000"},
        {0, 0, 5, 1200000, "1000000 + 200000 * 0 / 5"},
    };
    for (const auto& c : cases) {
        t.setValue(M::kCoKobetu, 1, c.kobetu);
        t.setValue(M::kCoBunsi, 1, c.bunsi);
        t.setValue(M::kCoBunbo, 1, c.bunbo);
        m->CellChanged(1, M::kCoKobetu, 1);
        EXPECT_EQ(t.value(M::kCoSeki, 1), c.price);
        EXPECT_EQ(m->CostFormula(1), c.formula);
        // The totals follow at once.
        EXPECT_EQ(m->Number(4), c.price + 1200000);
    }
}

// A property's value chain: share, market, auction, arrears, then the other
// deduction as a rate (setting 0) or an amount (1) or neither (2).
TEST_F(H296ModelTest, GoldenValueRow)
{
    const struct {
        std::int32_t kojo;
        double sisan;
        const char* formula;
    } cases[] = {
        {0, 3078000, "10000000 * 50 * 0.9 * 0.8 * 0.95 * 0.9"},
        {1, 3320000, "10000000 * 50 * 0.9 * 0.8 * 0.95 - 100000"},
        {2, 3420000, "10000000 * 50 * 0.9 * 0.8 * 0.95"},
    };
    for (const auto& c : cases) {
        buildGroup({{1, 0, 0}, {1, 0, 0}});
        setOption(group, "調整後価格", 0);
        setOption(group, "その他の控除減価", c.kojo);
        setKeta(group, "市場性修正率", 2);
        setKeta(group, "競売市場性修正率", 2);
        setKeta(group, "滞納管理減価率", 2);
        setKeta(group, "その他の控除減価", 2);
        auto m = loadH296();
        m->SetNumber(33, 10000000);
        ValueGrid& t = m->grid(2);
        t.setValue(M::kHySijo, 1, 0.9);
        t.setValue(M::kHyQuelbo, 1, 0.8);
        t.setValue(M::kHyTaino, 1, 0.95);
        t.setValue(M::kHyKojo, 1, 0.9);
        t.setValue(M::kHyKojoGaku, 1, 100000);
        m->NumberChanged(33);
        EXPECT_EQ(t.value(M::kHySisan, 1), c.sisan) << c.kojo;
        EXPECT_EQ(m->ValueFormula(1), c.formula);
        // The arrears dialog's base leaves the arrears out, the other deduction's keeps it.
        EXPECT_EQ(m->KojoKijunKakaku(1, false), 3600000);
        EXPECT_EQ(m->KojoKijunKakaku(1, true), 3420000);
    }
}

// The lump sum: rounded by "一括価格", or the plain sum with setting 1; a
// typed appraised value (property option "評価額" 0) survives recomputing.
TEST_F(H296ModelTest, LumpSumAndTypedAppraisedValue)
{
    buildGroup({{1234567, 0, 0}, {1234567, 0, 0}});
    setOption(group, "一括価格", 1);
    setOption(units[1], "評価額", 0);
    auto m = loadH296();
    ValueGrid& t = m->grid(2);
    t.setValue(M::kHyHyoka, 2, 4321);
    m->CellChanged(2, M::kHyHyoka, 2);
    m->Recalc();
    EXPECT_EQ(t.value(M::kHyHyoka, 2), 4321);
    EXPECT_FALSE(t.cell(M::kHyHyoka, 2).locked);
    EXPECT_EQ(m->Number(11), t.value(M::kHyHyoka, 1) + 4321);
}

// The income total: the valued income nodes under the group, 0 without any,
// whatever F_SHUEKI_TOTAL held.
TEST_F(H296ModelTest, IncomeTotalReplacesTheStoredOne)
{
    for (bool withIncome : {false, true}) {
        buildGroup({{1000000, 0, 0}}, 16, withIncome);
        auto m = loadH296();
        EXPECT_EQ(m->Number(0), withIncome ? 1500000 : 0);
    }
}

// Hidden columns pass through exactly; the breakdown total equals the lump
// sum; after a unit's price changed one load and save store totals, shares
// and appraised values that agree with it.
TEST_F(H296ModelTest, SavingKeepsHiddenValuesAndAgreesWithNewPrices)
{
    buildGroup({{1000000, 0, 0}, {3000000, 0, 0}});
    setOption(group, "その他の控除減価", 2);
    {
        dao::Transaction tx(hdb);
        hdb.execute(QStringLiteral("UPDATE T_MAN SET F_SENYU_RITU = ?, F_SENYU_GAKU = ?, F_KOJO_GAKU = ?, "
                                   "F_HIKIUKESAIMU = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
                    {vb::Variant(0.123456789), vb::Variant(12345.678), vb::Variant(9876.54321), vb::Variant(5555.55),
                     vb::Variant(report), vb::Variant(units[0])});
        tx.commit();
    }
    auto m = loadH296();
    saveH296(*m);
    const QString man = QStringLiteral("T_MAN");
    EXPECT_EQ(num(man, units[0], "F_SENYU_RITU"), 0.123456789);
    EXPECT_EQ(num(man, units[0], "F_SENYU_GAKU"), 12345.678);
    EXPECT_EQ(num(man, units[0], "F_KOJO_GAKU"), 9876.54321);
    EXPECT_EQ(num(man, units[0], "F_HIKIUKESAIMU"), 5555.55);
    const QString grp = QStringLiteral("T_GROUP");
    EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), num(grp, group, "F_IKKATU_KAKAKU"));
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 4000000);

    {
        dao::Transaction tx(hdb);
        hdb.execute(QStringLiteral("UPDATE T_MAN SET F_KISO_KAKAKU = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
                    {vb::Variant(3000000.0), vb::Variant(report), vb::Variant(units[0])});
        tx.commit();
    }
    // The full recalculation: loaded and saved once.
    auto again = loadH296();
    saveH296(*again);
    EXPECT_EQ(num(man, units[0], "F_SEKI_KAKAKU"), 3000000);
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL_MAE"), 6000000);
    EXPECT_EQ(num(man, units[0], "F_KOSEIHI"), 50);
    EXPECT_EQ(num(man, units[1], "F_KOSEIHI"), 50);
    EXPECT_EQ(num(grp, group, "F_CHOSEI_KAKAKU"), 6000000);
    EXPECT_EQ(num(man, units[0], "F_HYOKAGAKU"), 3000000);
    EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), 6000000);
}

// Land rows in the cost table: a vacant land's site cell is blank and
// counts 0, a built-on land's site right is negated; factors of rows that
// are not units are locked.
TEST_F(H296ModelTest, LandRowsInTheCostTable)
{
    ReportBuilder b(hdb, QStringLiteral("土地行"));
    report = b.report;
    group = b.group(QStringLiteral("Ｔ"), 13);
    const std::int32_t vacant = b.node(2, QStringLiteral("1"), group, lot("1"));
    const std::int32_t built = b.node(2, QStringLiteral("2"), group, lot("1"));
    b.row<ClsTToti>(vacant, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(1))},
                             {ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(500.0)},
                             {ClsTToti::col("F_SIKITI_KAKAKU"), vb::Variant(70.0)}});
    b.row<ClsTToti>(built, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                            {ClsTToti::col("F_KISO_KAKAKU"), vb::Variant(500.0)},
                            {ClsTToti::col("F_SIKITI_KAKAKU"), vb::Variant(70.0)}});
    auto m = loadH296();
    const ValueGrid& t = m->grid(1);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_TRUE(t.cell(M::kCoSikiti, 1).blank);
    EXPECT_EQ(t.value(M::kCoSeki, 1), 500);
    EXPECT_EQ(t.value(M::kCoSikiti, 2), -70);
    EXPECT_EQ(t.value(M::kCoSeki, 2), 430);
    EXPECT_TRUE(t.cell(M::kCoKobetu, 2).locked);
    EXPECT_TRUE(t.cell(M::kCoKobetuBtn, 2).blank);
}

// A group without its T_GROUP row shows the record's defaults and gets the
// row at the save, with the computed totals.
TEST_F(H296ModelTest, MissingGroupRowShowsDefaultsAndIsAdded)
{
    ReportBuilder b(hdb, QStringLiteral("行なし"));
    report = b.report;
    group = b.group(QStringLiteral("Ｕ"), 16);
    const std::int32_t u = b.node(5, QStringLiteral("1"), group);
    b.row<ClsTMan>(u, {{ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(800000.0)}});
    ClsTGroup defaults;
    defaults.Clear();
    auto m = loadH296();
    EXPECT_EQ(m->Number(28), CnvNumVal(defaults.COLDATA(QStringLiteral("F_SEKISAN_KAJU"))));
    EXPECT_EQ(m->Text(3), CnvStrVal(defaults.COLDATA(QStringLiteral("F_HYOKA_HANTEI_BUN"))));
    EXPECT_EQ(m->Number(4), 800000);
    saveH296(*m);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_SEKISAN_TOTAL_MAE"), 800000);
}

// The cost row as the other condominium screens configure it: which factors
// take part, the share piece as a quotient, the market factor when shown.
TEST_F(H296ModelTest, CostRowParameters)
{
    buildGroup({{1000000, 200000, 0}});
    auto m = loadH296();
    ValueGrid t = m->grid(1);
    t.column(M::kCoBunsi).hidden = false;
    t.column(M::kCoBunbo).hidden = false;
    t.column(M::kCoSijo).hidden = false;
    t.setValue(M::kCoKobetu, 1, 0.5);
    t.setValue(M::kCoBunsi, 1, 1);
    t.setValue(M::kCoBunbo, 1, 2);
    t.setValue(M::kCoSijo, 1, 0.8);
    const struct {
        int kobetu, market;
        bool quotient;
        double price;
        const char* formula;
    } cases[] = {
        {M::kCoKobetu, M::kCoSijo, false, 240000, "1000000 + 200000 * 0.5 * 1 / 2 * 0.8"},
        {M::kCoKobetu, 0, true, 300000, "1000000 + 200000 * 0.5 * 0.5"},
        {0, M::kCoSijo, false, 480000, "1000000 + 200000 * 1 / 2 * 0.8"},
    };
    for (const auto& c : cases) {
        ManCalc::CostRow how;
        how.kobetu = c.kobetu;
        how.market = c.market;
        how.shareAsQuotient = c.quotient;
        QString formula;
        EXPECT_EQ(ManCalc::CostPrice(t, 1, m->option, how, &formula), c.price);
        EXPECT_EQ(formula, c.formula);
    }
}
