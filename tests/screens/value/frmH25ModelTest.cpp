// The cost-and-comparison condominium screen's model (format 4): the
// two-way reconciliation that leaves the rows to the typed appraised value,
// the shares and their warning, the value chain by the options, the lump
// sum, the land and building rows, the column set-up, and what loading and
// saving keep.
#include "frmH25Fixture.h"

#include "records/ClsTTate.h"

#include <gtest/gtest.h>

namespace {

class H25ModelTest : public H25Test {};

}  // namespace

// Weights 2 and 1 over 30,000,000 and 27,000,000 give 29,000,000; both 0
// give 0. The rows keep starting from the typed appraised value: a weight
// moves (32) only.
TEST_F(H25ModelTest, ReconciliationLeavesTheRowsToTheTypedValue)
{
    buildH25({{10000000, 5000000, 13500000}, {10000000, 5000000, 13500000}});
    const struct {
        double cost, comp;
        double adjusted;
    } cases[] = {
        {2, 1, 29000000},
        {0, 0, 0},
        {1, 0, 30000000},
        {1, 1, 28500000},
    };
    auto m = loadH25();
    EXPECT_EQ(m->Number(17), 30000000);
    EXPECT_EQ(m->Number(18), 27000000);
    EXPECT_EQ(m->Formula(18), " + 13500000 + 13500000");
    for (const auto& c : cases) {
        m->SetNumber(28, c.cost);
        m->SetNumber(31, c.comp);
        EXPECT_EQ(m->NumberChanged(31), ManScreenDesc::Step::Chosei);
        EXPECT_EQ(m->Number(32), c.adjusted) << c.cost << ":" << c.comp;
        EXPECT_EQ(m->Number(33), 10000000);
        for (int r = 1; r <= 2; ++r) {
            EXPECT_EQ(m->grid(2).value(M25::kHyChosei, r), 10000000);
            EXPECT_EQ(m->grid(2).value(M25::kHyShare, r), 50);
            EXPECT_EQ(m->grid(2).value(M25::kHySisan, r), 5000000);
        }
    }
    // A new appraised value moves every row.
    m->SetNumber(33, 8000000);
    EXPECT_EQ(m->NumberChanged(33), ManScreenDesc::Step::Rows);
    EXPECT_EQ(m->grid(2).value(M25::kHySisan, 2), 4000000);
    EXPECT_EQ(m->Number(11), 8000000);
}

// Three equal cost prices at one decimal end 33.4 with the warning, also
// over a typed share on the last row; a cost total of 0 gives shares of 0
// tagged "0" and no warning.
TEST_F(H25ModelTest, SharesAndTheirWarning)
{
    buildH25({{1000000, 0, 0}, {1000000, 0, 0}, {1000000, 0, 0}});
    setKeta(group, "構成割合", 1);
    {
        auto m = loadH25();
        const ValueGrid& t = m->grid(1);
        EXPECT_DOUBLE_EQ(t.value(M25::kCoShare, 1), 33.3);
        EXPECT_DOUBLE_EQ(t.value(M25::kCoShare, 2), 33.3);
        EXPECT_DOUBLE_EQ(t.value(M25::kCoShare, 3), 33.4);
        EXPECT_TRUE(m->ShareWarning());
        EXPECT_EQ(m->ShareFormula(1), "1000000 / 3000000 * 100");
        EXPECT_TRUE(t.cell(M25::kCoShare, 1).locked);
        EXPECT_EQ(t.cell(M25::kCoShare, 1).foreColor, ValueGrid::kRed);
        EXPECT_DOUBLE_EQ(m->grid(2).value(M25::kHyShare, 3), 33.4);
    }
    setOption(units[2], "構成割合", 1);
    {
        auto m = loadH25();
        ValueGrid& t = m->grid(1);
        EXPECT_FALSE(t.cell(M25::kCoShare, 3).locked);
        t.setValue(M25::kCoShare, 3, 50);
        m->CellChanged(1, M25::kCoShare, 3);
        EXPECT_DOUBLE_EQ(t.value(M25::kCoShare, 3), 33.4);
        EXPECT_TRUE(m->ShareWarning());
    }
    buildH25({{0, 0, 0}, {0, 0, 0}});
    auto m = loadH25();
    EXPECT_EQ(m->grid(1).value(M25::kCoShare, 1), 0);
    EXPECT_EQ(m->grid(1).value(M25::kCoShare, 2), 0);
    EXPECT_EQ(m->ShareFormula(2), "0");
    EXPECT_FALSE(m->ShareWarning());
}

// The valuation row from the typed value: × share ÷ 100, then the
// occupancy rate before (setting 1) or after (0) the market corrections or
// its amount (2, subtracted even at 0), the other deduction as a rate (0)
// or an amount (1) or neither (2).
TEST_F(H25ModelTest, ValueChainByTheOptions)
{
    const struct {
        std::int32_t senyu, kojo;
        double sisan;
        const char* formula;
    } cases[] = {
        {1, 0, 1710000, "10000000 * 50 * 0.9 * 0.8 * 0.5 * 0.95"},
        {0, 1, 1780000, "10000000 * 50 * 0.8 * 0.5 * 0.9 - 20000"},
        {2, 2, 2000000, "10000000 * 50 * 0.8 * 0.5 - 0"},
    };
    for (const auto& c : cases) {
        buildH25({{1000000, 0, 0}, {1000000, 0, 0}});
        setOption(group, "占有減価", c.senyu);
        setOption(group, "その他の控除減価", c.kojo);
        for (const char* item : {"占有減価", "市場性修正率", "競売市場性修正率", "その他の控除減価"})
            setKeta(group, item, 2);
        auto m = loadH25();
        ValueGrid& t = m->grid(2);
        const std::pair<int, double> cells[] = {{M25::kHySenyuBefore, 0.9}, {M25::kHySijo, 0.8},
                                                {M25::kHyQuelbo, 0.5},      {M25::kHySenyu, 0.9},
                                                {M25::kHySenyuGaku, 0},     {M25::kHyKojo, 0.95},
                                                {M25::kHyKojoGaku, 20000}};
        for (const auto& [col, v] : cells)
            t.setValue(col, 1, v);
        m->CellChanged(2, M25::kHySijo, 1);
        EXPECT_EQ(t.value(M25::kHySisan, 1), c.sisan) << c.senyu << "/" << c.kojo;
        EXPECT_EQ(m->ValueFormula(1), c.formula);
        EXPECT_EQ(m->Number(11), t.value(M25::kHyHyoka, 1) + t.value(M25::kHyHyoka, 2));
    }
}

// "一括価格" 1 sums the appraised values as they stand; a typed appraised
// value (the property's "評価額" 0) survives every recomputation and its
// change moves the lump sum.
TEST_F(H25ModelTest, LumpSumAndTypedAppraisedValue)
{
    buildH25({{1234567, 0, 0}, {1234567, 0, 0}}, 2469134);
    setOption(group, "一括価格", 1);
    setOption(units[1], "評価額", 0);
    auto m = loadH25();
    ValueGrid& t = m->grid(2);
    EXPECT_FALSE(t.cell(M25::kHyHyoka, 2).locked);
    EXPECT_EQ(t.cell(M25::kHyHyoka, 2).foreColor, ValueGrid::kBlack);
    t.setValue(M25::kHyHyoka, 2, 4321);
    m->CellChanged(2, M25::kHyHyoka, 2);
    EXPECT_EQ(m->Number(11), t.value(M25::kHyHyoka, 1) + 4321);
    m->Recalc();
    m->SetNumber(33, 3000000);
    m->NumberChanged(33);
    EXPECT_EQ(t.value(M25::kHyHyoka, 2), 4321);
    EXPECT_EQ(m->Number(11), t.value(M25::kHyHyoka, 1) + 4321);
    EXPECT_EQ(m->Formula(11), " + " + t.text(M25::kHyHyoka, 1) + " + 4,321");
}

// The cost row: base + site right, the individual factor, the co-ownership
// share with a denominator and a numerator not 0 (written as the two and
// their quotient), the market factor, each only when not 0.
TEST_F(H25ModelTest, CostRowFactors)
{
    buildH25({{1000000, 200000, 0}, {1000000, 200000, 0}});
    setOption(group, "共有持分割合", 1);
    auto m = loadH25();
    ValueGrid& t = m->grid(1);
    const struct {
        double kobetu, bunsi, bunbo, sijo;
        double price;
        const char* formula;
    } cases[] = {
        {0, 0, 0, 0, 1200000, "1000000 + 200000"},
        {0.9, 1, 4, 0.5, 135000, "1000000 + 200000 * 0.9 * 1 / 4 * 0.25 * 0.5"},
        {0, 3, 0, 0, 1200000, "1000000 + 200000"},
        {0, 0, 5, 0, 1200000, "1000000 + 200000"},
    };
    for (const auto& c : cases) {
        t.setValue(M25::kCoKobetu, 1, c.kobetu);
        t.setValue(M25::kCoBunsi, 1, c.bunsi);
        t.setValue(M25::kCoBunbo, 1, c.bunbo);
        t.setValue(M25::kCoSijo, 1, c.sijo);
        m->CellChanged(1, M25::kCoKobetu, 1);
        EXPECT_EQ(t.value(M25::kCoSeki, 1), c.price);
        EXPECT_EQ(m->CostFormula(1), c.formula);
        // One pass: the totals and shares follow the new price at once.
        EXPECT_EQ(m->Number(17), c.price + 1200000);
        EXPECT_NEAR(m->grid(1).value(M25::kCoShare, 1), c.price / (c.price + 1200000) * 100, 0.006);
        EXPECT_EQ(m->grid(2).value(M25::kHyShare, 1), m->grid(1).value(M25::kCoShare, 1));
    }
}

// Land, building and a unit under the building: a vacant land's site cell
// blank, a built-on one negated, the land's market rate its own; the
// factors of rows that are not units locked; the unit not directly under
// the group only in the cost and valuation tables; the building's
// valuation row saved, its cost-table inputs not.
TEST_F(H25ModelTest, LandBuildingAndNestedUnitRows)
{
    ReportBuilder b(hdb, QStringLiteral("土地建物"));
    report = b.report;
    group = b.group(QStringLiteral("Ｔ"), 4);
    const std::int32_t vacant = b.node(2, QStringLiteral("1"), group, lot("1"));
    const std::int32_t built = b.node(2, QStringLiteral("2"), group, lot("1"));
    const std::int32_t house = b.node(3, QStringLiteral("3"), group);
    const std::int32_t nested = b.node(5, QStringLiteral("301"), house);
    const auto d = [](double v) { return vb::Variant(v); };
    b.row<ClsTToti>(vacant, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(1))},
                             {ClsTToti::col("F_KISO_KAKAKU"), d(500)},
                             {ClsTToti::col("F_SIKITI_KAKAKU"), d(70)},
                             {ClsTToti::col("F_TOTI_SIJO_RITU"), d(0.9)}});
    b.row<ClsTToti>(built, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                            {ClsTToti::col("F_KISO_KAKAKU"), d(500)},
                            {ClsTToti::col("F_SIKITI_KAKAKU"), d(70)},
                            {ClsTToti::col("F_TOTI_SIJO_RITU"), d(0)}});
    b.row<ClsTTate>(house, {{ClsTTate::col("F_KISO_KAKAKU"), d(1000)},
                            {ClsTTate::col("F_TATE_SIJO_RITU"), d(0.8)},
                            {ClsTTate::col("F_SEKI_KAKAKU"), d(7)}});
    b.row<ClsTMan>(nested, {{ClsTMan::col("F_KISO_KAKAKU"), d(300)}});
    b.row<ClsTGroup>(group, {{ClsTGroup::col("F_CHOSEI_KAKAKU"), d(2000)}});
    auto m = loadH25();
    const ValueGrid& t = m->grid(1);
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_EQ(m->grid(2).rowCount(), 4);
    EXPECT_EQ(m->grid(M25::kTateGrid).rowCount(), 0);
    EXPECT_EQ(m->grid(M25::kHijunGrid).rowCount(), 0);
    EXPECT_TRUE(t.cell(M25::kCoSikiti, 1).blank);
    EXPECT_EQ(t.value(M25::kCoSeki, 1), 450);
    EXPECT_EQ(t.value(M25::kCoSikiti, 2), -70);
    EXPECT_EQ(t.value(M25::kCoSeki, 2), 430);
    EXPECT_EQ(t.value(M25::kCoSeki, 3), 800);
    EXPECT_EQ(m->Number(17), 450 + 430 + 800 + 300);
    for (int r = 1; r <= 3; ++r) {
        for (int col : {M25::kCoKobetu, M25::kCoBunsi, M25::kCoBunbo, M25::kCoSijo})
            EXPECT_TRUE(t.cell(col, r).locked) << r << ":" << col;
        EXPECT_TRUE(t.cell(M25::kCoKobetuBtn, r).blank);
        EXPECT_TRUE(t.cell(M25::kCoSijoBtn, r).blank);
    }
    EXPECT_FALSE(t.cell(M25::kCoKobetu, 4).locked);
    EXPECT_FALSE(t.cell(M25::kCoSijoBtn, 4).blank);
    saveModel(*m);
    EXPECT_EQ(num(QStringLiteral("T_TATE"), house, "F_SEKI_KAKAKU"), 7);
    EXPECT_EQ(num(QStringLiteral("T_TATE"), house, "F_HYOKAGAKU"), m->grid(2).value(M25::kHyHyoka, 3));
    EXPECT_EQ(num(QStringLiteral("T_TATE"), house, "F_CHOSEI_KAKAKU"), 2000);
    EXPECT_EQ(num(QStringLiteral("T_MAN"), nested, "F_SEKI_KAKAKU"), 300);
}

// After a unit's price changed, one load takes the shares from the new cost
// prices and the save stores prices, shares and appraised values that agree.
TEST_F(H25ModelTest, OneLoadFollowsChangedPrices)
{
    buildH25({{1000000, 0, 0}, {3000000, 0, 0}});
    saveModel(*loadH25());
    const QString man = QStringLiteral("T_MAN");
    EXPECT_EQ(num(man, units[0], "F_KOSEIHI"), 25);
    setRecord("T_MAN", units[0], "F_KISO_KAKAKU", vb::Variant(3000000.0));
    auto m = loadH25();
    EXPECT_EQ(m->grid(1).value(M25::kCoShare, 1), 50);
    saveModel(*m);
    EXPECT_EQ(num(man, units[0], "F_SEKI_KAKAKU"), 3000000);
    EXPECT_EQ(num(man, units[0], "F_KOSEIHI"), 50);
    EXPECT_EQ(num(man, units[1], "F_KOSEIHI"), 50);
    EXPECT_EQ(num(man, units[0], "F_HYOKAGAKU"), 5000000);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_SEKISAN_TOTAL"), 6000000);
}

// The comparison weight goes to F_SHUEKI_KAJU and comes back from there;
// F_HIJUN_KAJU and F_SHUEKI_TOTAL stay; the breakdown total is the lump
// sum; the occupancy rate is loaded into and saved from the column its
// option shows, and hidden columns are written back as loaded.
TEST_F(H25ModelTest, SavingKeepsItsColumns)
{
    const struct {
        std::int32_t senyu;
        int col;        // where the rate shows (0 none)
        double stored;  // F_SENYU_RITU after the save
    } cases[] = {
        {1, M25::kHySenyuBefore, 0.7},
        {0, M25::kHySenyu, 0.7},
        {2, 0, 0.123456789},
    };
    for (const auto& c : cases) {
        buildH25({{1000000, 0, 0}, {3000000, 0, 0}});
        setGroup("F_HIJUN_KAJU", 7);
        setOption(group, "占有減価", c.senyu);
        setOption(group, "その他の控除減価", 2);
        setKeta(group, "占有減価", 2);
        setRecord("T_MAN", units[0], "F_SENYU_RITU", vb::Variant(0.123456789));
        setRecord("T_MAN", units[0], "F_KOJO_GAKU", vb::Variant(9876.54321));
        auto m = loadH25();
        ValueGrid& t = m->grid(2);
        if (c.col != 0) {
            EXPECT_DOUBLE_EQ(t.value(c.col, 1), 0.12);
            t.setValue(c.col, 1, 0.7);
            m->CellChanged(2, c.col, 1);
        }
        m->SetNumber(28, 2);
        m->SetNumber(31, 1.5);
        m->NumberChanged(31);
        saveModel(*m);
        const QString grp = QStringLiteral("T_GROUP");
        EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_SENYU_RITU"), c.stored) << c.senyu;
        EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_KOJO_GAKU"), 9876.54321);
        EXPECT_EQ(num(grp, group, "F_SHUEKI_KAJU"), 1.5);
        EXPECT_EQ(num(grp, group, "F_HIJUN_KAJU"), 7);
        EXPECT_EQ(num(grp, group, "F_SHUEKI_TOTAL"), 777777);
        EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), num(grp, group, "F_IKKATU_KAKAKU"));
        EXPECT_EQ(num(grp, group, "F_CHOSEI_KAKAKU"), 10000000);
        EXPECT_EQ(loadH25()->Number(31), 1.5);
    }
}

// The options' columns: the occupancy column by "占有減価" (captioned
// "占有減価(率)" after the market corrections), the other deduction by its
// option (an unknown setting as laid out), the co-ownership columns by
// "共有持分割合", the building table's market column by "市場性修正率".
TEST_F(H25ModelTest, ColumnsByTheOptions)
{
    const struct {
        std::int32_t senyu, kojo, kyoyu, sijo;
        std::vector<int> shown, hidden;
        const char* senyuCaption;
    } cases[] = {
        {1, 0, 1, 1, {M25::kHySenyuBefore, M25::kHyKojo}, {M25::kHySenyu, M25::kHySenyuGaku, M25::kHyKojoGaku}, "占有減価率"},
        {2, 1, 0, 0, {M25::kHySenyuGaku, M25::kHyKojoGaku}, {M25::kHySenyuBefore, M25::kHySenyu, M25::kHyKojo}, "占有減価率"},
        {0, 2, 0, 2, {M25::kHySenyu}, {M25::kHySenyuBefore, M25::kHySenyuGaku, M25::kHyKojo, M25::kHyKojoGaku}, "占有減価(率)"},
        {5, 7, 0, 2, {M25::kHySenyu, M25::kHyKojo}, {M25::kHySenyuBefore, M25::kHySenyuGaku, M25::kHyKojoGaku}, "占有減価(率)"},
    };
    buildH25({{1000000, 0, 1000000}});
    auto m = std::make_unique<M25>();
    for (const auto& c : cases) {
        setOption(group, "占有減価", c.senyu);
        setOption(group, "その他の控除減価", c.kojo);
        setOption(group, "共有持分割合", c.kyoyu);
        setOption(group, "市場性修正率", c.sijo);
        // The same model loaded again, as a window reopened on another group would.
        m->ReadOptions(hdb, report, group);
        m->Load(hdb);
        m->LoadComputations();
        const ValueGrid& h = m->grid(2);
        for (int col : c.shown)
            EXPECT_FALSE(h.hidden(col)) << c.senyu << "/" << c.kojo << " " << col;
        for (int col : c.hidden)
            EXPECT_TRUE(h.hidden(col)) << c.senyu << "/" << c.kojo << " " << col;
        EXPECT_EQ(h.column(M25::kHySenyu).caption, c.senyuCaption);
        for (int col : {M25::kCoBunsi, M25::kCoBunbo})
            EXPECT_EQ(m->grid(1).hidden(col), c.kyoyu != 1);
        EXPECT_EQ(m->grid(M25::kHijunGrid).hidden(7), c.kyoyu != 1);
        EXPECT_TRUE(m->grid(M25::kTateGrid).hidden(6));
        EXPECT_EQ(m->grid(M25::kTateGrid).hidden(9), c.sijo == 0);
        EXPECT_TRUE(m->grid(M25::kSikitiGrid).hidden(8));
    }
}

// A group without its T_GROUP row shows the record's defaults and gets the
// row at the save.
TEST_F(H25ModelTest, MissingGroupRowShowsDefaults)
{
    ReportBuilder b(hdb, QStringLiteral("行なし"));
    report = b.report;
    group = b.group(QStringLiteral("Ｕ"), 4);
    const std::int32_t u = b.node(5, QStringLiteral("1"), group);
    b.row<ClsTMan>(u, {{ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(800000.0)}});
    ClsTGroup defaults;
    defaults.Clear();
    auto m = loadH25();
    EXPECT_EQ(m->Number(31), CnvNumVal(defaults.COLDATA(QStringLiteral("F_SHUEKI_KAJU"))));
    EXPECT_EQ(m->Text(3), CnvStrVal(defaults.COLDATA(QStringLiteral("F_HYOKA_HANTEI_BUN"))));
    EXPECT_EQ(m->Number(17), 800000);
    saveModel(*m);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_SEKISAN_TOTAL"), 800000);
}

// The tables' text colours: what the property screens stored in blue (the
// site rights' columns too), the computed results red, the typed cells
// black, and the appraised value the valuation rows start from, which is
// neither typed nor a result, in black.
TEST_F(H25ModelTest, TextColoursOfTheTables)
{
    ReportBuilder b(hdb, QStringLiteral("色"));
    startGroup(b, 4);
    addUnits(b, {{1000000, 0, 900000}});
    plainOptions();
    const std::int32_t site = b.node(12, QStringLiteral("S1"), group, lot("1"));
    b.row<ClsTToti>(site, {{ClsTToti::col("F_SIKITI_NAIYO"), vb::Variant(QStringLiteral("所有権"))},
                           {ClsTToti::col("F_SIKITI_KAKAKU"), vb::Variant(500000.0)}});
    auto m = loadH25();
    constexpr std::int32_t blue = 16711680, red = ValueGrid::kRed, black = ValueGrid::kBlack;
    const struct {
        int grid;
        std::vector<int> cols;
        std::int32_t colour;
    } cases[] = {
        {M25::kCostGrid, {2, 3, M25::kCoKiso, M25::kCoSikiti}, blue},
        {M25::kCostGrid, {M25::kCoKobetu, M25::kCoSijo}, black},
        {M25::kCostGrid, {M25::kCoSeki, M25::kCoShare}, red},
        {M25::kHyokaGrid, {3}, blue},
        {M25::kHyokaGrid, {M25::kHyChosei, M25::kHySijo, M25::kHyQuelbo}, black},
        {M25::kHyokaGrid, {M25::kHyShare, M25::kHySisan, M25::kHyHyoka}, red},
        {M25::kSikitiGrid, {3, 4, 5, 6, 7, 10, 11, 12, 13}, blue},
        {M25::kTateGrid, {3, 4, 5, 8, 9}, blue},
        {M25::kTateGrid, {10}, red},
        {M25::kHijunGrid, {2, 3, 4, 5, 6, 9}, blue},
        {M25::kHijunGrid, {10}, red},
    };
    for (const auto& c : cases) {
        const ValueGrid& t = m->grid(c.grid);
        ASSERT_EQ(t.rowCount(), 1) << c.grid;
        for (int col : c.cols)
            EXPECT_EQ(t.cell(col, 1).foreColor, c.colour) << "grid " << c.grid << " column " << col;
    }
}
