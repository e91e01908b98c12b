// The cost-and-comparison condominium screen with the site right valued
// separately (format 5): its tables and their rows, the cost rows with the
// site-use-right price added or taken off, the two-way reconciliation, the
// allocated prices rounded by the property's own options, the shares and
// their warning, the value chain, one pass after a changed price or a typed
// factor, the column set-up and what saving keeps.
#include "frmH26Fixture.h"

#include "screens/value/ManCalc.h"
#include "screens/value/ManTateTable.h"

#include <gtest/gtest.h>

namespace {

class H26ModelTest : public H26Test {};

}  // namespace

// Which property is in which table: the site-share table only lands of kind
// 2, the site-use-right table no vacant land, the building and comparison
// tables only units under the group, the cost and valuation tables every
// valued leaf; the land holding a land and the unit without row as said.
TEST_F(H26ModelTest, TablesAndTheirRows)
{
    buildH26();
    auto m = loadH26();
    EXPECT_EQ(nodes(*m, M6::kShikiti), (std::vector<std::int32_t>{landA, landV, memberLand}));
    EXPECT_EQ(nodes(*m, M6::kRiyoken), (std::vector<std::int32_t>{landA, memberLand}));
    EXPECT_EQ(nodes(*m, M6::kTate), (std::vector<std::int32_t>{unit1, unit3}));
    EXPECT_EQ(nodes(*m, M6::kHijun), (std::vector<std::int32_t>{unit1, unit3}));
    const std::vector<std::int32_t> valued{landA, landV, unit1, unit2, memberLand, unit3};
    EXPECT_EQ(nodes(*m, M6::kSeki), valued);
    EXPECT_EQ(nodes(*m, M6::kHyoka), valued);
    EXPECT_EQ(m->grid(M6::kRiyoken).text(frmH24Model::kRiWariai, 1), "2500/100000×1.00");
    EXPECT_EQ(m->grid(M6::kTate).value(ManTateTable::kGenka, 1), 0.6);
    EXPECT_FALSE(m->grid(M6::kSeki).hidden(2));
    EXPECT_EQ(m->grid(M6::kSeki).text(2, 1), "土地");
    // The start value and the share copied from the cost table are neither
    // typed nor results: blue as the table's other such columns.
    for (int col : {int(M6::kVaChosei), int(M6::kVaShare)})
        EXPECT_EQ(m->grid(M6::kHyoka).cell(col, 1).foreColor, 16711680) << col;
    // The totals under the land and building tables.
    EXPECT_EQ(m->NTotal(3), 15000000);
    EXPECT_EQ(m->NTotal(4), 5000000);
    EXPECT_EQ(m->NTotal(1), 5000000);
    EXPECT_EQ(m->Number(18), 9000000);
    // An annex is in no table.
    buildProps({{5, 1000000, 0}, {4, 0, 0}}, 1000000);
    m = loadH26();
    for (int table : {1, 2, 3, 4, 5, 6})
        EXPECT_LE(m->grid(table).rowCount(), 1) << table;
    EXPECT_EQ(nodes(*m, M6::kHyoka), std::vector<std::int32_t>{props[0]});
}

// A land's cost price is its site price less its site-use-right price, a
// unit's its building price plus it, each times a factor other than 0; a
// vacant land's blank cell counts 0, so it keeps its site price times its
// factor.
TEST_F(H26ModelTest, LandAndUnitCostRows)
{
    buildH26();
    setRecord("T_TOTI", landA, "F_KISO_KAKAKU", vb::Variant(50000000.0));
    setRecord("T_TOTI", landA, "F_SIKITI_KAKAKU", vb::Variant(30000000.0));
    setRecord("T_MAN", unit1, "F_KISO_KAKAKU", vb::Variant(10000000.0));
    setRecord("T_MAN", unit1, "F_SIKITI_KAKAKU", vb::Variant(15000000.0));
    auto m = loadH26();
    ValueGrid& t = m->grid(M6::kSeki);
    const struct {
        std::int32_t node;
        double factor;
        double price;
        const char* formula;
    } cases[] = {
        {landA, 0, 20000000, "50000000 + -30000000"},
        {landA, 1.1, 22000000, "50000000 + -30000000 * 1.1"},
        {unit1, 0, 25000000, "10000000 + 15000000"},
        {landV, 0, 3000000, "3000000 + 0"},
        {landV, 0.9, 2700000, "3000000 + 0 * 0.9"},
    };
    for (const auto& c : cases) {
        const int r = rowOf(*m, M6::kSeki, c.node);
        t.setValue(M6::kSeKobetu, r, c.factor);
        m->CellChanged(M6::kSeki, M6::kSeKobetu, r);
        EXPECT_EQ(t.value(M6::kSeKakaku, r), c.price) << c.formula;
        EXPECT_EQ(m->CostFormula(r), c.formula);
        EXPECT_TRUE(t.cell(M6::kSeSikiti, rowOf(*m, M6::kSeki, landV)).blank);
    }
}

// Weights 2 and 1 over 30,000,000 and 27,000,000 give 29,000,000; both 0
// give 0; the valuation rows keep following the typed appraised value.
TEST_F(H26ModelTest, ReconciliationLeavesTheRowsToTheTypedValue)
{
    buildProps({{2, 20000000, 5000000}, {5, 12000000, 3000000, 27000000}}, 12000000);
    auto m = loadH26();
    EXPECT_EQ(m->Number(17), 30000000);
    EXPECT_EQ(m->Formula(17), " + 15000000 + 15000000");
    EXPECT_EQ(m->Number(18), 27000000);
    const struct {
        double cost, comp, adjusted;
    } cases[] = {{2, 1, 29000000}, {0, 0, 0}, {1, 1, 28500000}};
    for (const auto& c : cases) {
        m->SetNumber(28, c.cost);
        m->SetNumber(31, c.comp);
        EXPECT_EQ(m->NumberChanged(28), ManScreenDesc::Step::Chosei);
        EXPECT_EQ(m->Number(32), c.adjusted) << c.cost << ":" << c.comp;
        EXPECT_EQ(m->grid(M6::kHyoka).value(M6::kVaChosei, 2), 12000000);
        EXPECT_EQ(m->grid(M6::kHyoka).value(M6::kVaSisan, 2), 6000000);
    }
}

// With 評価額 60,000,000 and the land's share 28.6 the land's allocated price
// is 17,160,000 rounded by its own "建付地価格", the unit's share by its own
// "建物の価格"; the allocated price's formula ends "/ 100" and the trial
// price starts again from it.
TEST_F(H26ModelTest, AllocatedPricesByTheirOwnOptions)
{
    buildProps({{2, 3860000, 1000000}, {5, 5140000, 2000000}}, 60000000);
    setKeta(group, "構成割合", 1);
    for (std::int32_t node : props) {
        clsOption o;
        ReadOptionList(o, hdb, report, node);
        o.KakakuRound(0);
        o.Keta(clsOption::Ref("建付地価格"), 6);
        o.Round(clsOption::Ref("建付地価格"), 0, 1);
        o.Keta(clsOption::Ref("建物の価格"), 5);
        o.Round(clsOption::Ref("建物の価格"), 0, 1);
        WriteOptionList(o, hdb, report, node, true);
    }
    auto m = loadH26();
    const ValueGrid& t = m->grid(M6::kHyoka);
    EXPECT_DOUBLE_EQ(t.value(M6::kVaShare, 1), 28.6);
    EXPECT_DOUBLE_EQ(t.value(M6::kVaShare, 2), 71.4);
    const clsOption& land = m->PropertyOption(props[0]);
    const clsOption& unit = m->PropertyOption(props[1]);
    const double landWari = ManCalc::RoundBy(land, "建付地価格", 17160000, 0, 17160000);
    const double unitWari = ManCalc::RoundBy(unit, "建物の価格", 42840000, 0, 42840000);
    // The two items round differently, so each row shows which it took.
    ASSERT_NE(landWari, ManCalc::RoundBy(land, "建物の価格", 17160000, 0, 17160000));
    ASSERT_NE(unitWari, ManCalc::RoundBy(unit, "建付地価格", 42840000, 0, 42840000));
    EXPECT_EQ(t.value(M6::kVaWari, 1), landWari);
    EXPECT_EQ(t.value(M6::kVaWari, 2), unitWari);
    EXPECT_EQ(m->WariFormula(1), "60000000 * 28.6/ 100");
    EXPECT_EQ(t.value(M6::kVaSisan, 1), landWari);
    // The market rates loaded as 1 still multiply.
    EXPECT_EQ(m->ValueFormula(1), ManCalc::Num(landWari) + " * 1 * 1 * 1");
}

// Three equal cost prices at one decimal end 33.4 with the warning; a cost
// total of 0 gives shares of 0 tagged "0" and no warning.
TEST_F(H26ModelTest, SharesAndTheirWarning)
{
    buildProps({{5, 1000000, 0}, {5, 1000000, 0}, {5, 1000000, 0}}, 3000000);
    setKeta(group, "構成割合", 1);
    {
        auto m = loadH26();
        const ValueGrid& t = m->grid(M6::kSeki);
        EXPECT_DOUBLE_EQ(t.value(M6::kSeShare, 1), 33.3);
        EXPECT_DOUBLE_EQ(t.value(M6::kSeShare, 3), 33.4);
        EXPECT_TRUE(m->ShareWarning());
        EXPECT_EQ(m->ShareFormula(1), "1000000 / 3000000 * 100 ");
        EXPECT_TRUE(t.cell(M6::kSeShare, 1).locked);
        EXPECT_DOUBLE_EQ(m->grid(M6::kHyoka).value(M6::kVaShare, 3), 33.4);
    }
    buildProps({{5, 0, 0}, {5, 0, 0}}, 0);
    auto m = loadH26();
    EXPECT_EQ(m->grid(M6::kSeki).value(M6::kSeShare, 2), 0);
    EXPECT_EQ(m->ShareFormula(2), "0");
    EXPECT_FALSE(m->ShareWarning());
}

// The valuation row after the allocated price: the occupancy rate before
// (setting 1) or after (0) the market corrections or its amount (2,
// subtracted even at 0), the other deduction as a rate or an amount; the
// auction rate applied whenever it is not 0, hidden or not.
TEST_F(H26ModelTest, ValueChainByTheOptions)
{
    const struct {
        std::int32_t senyu, kojo;
        bool hideQuelbo;
        double sisan;
        const char* formula;
    } cases[] = {
        {1, 0, false, 1710000, "5000000 * 0.9 * 0.8 * 0.5 * 0.95"},
        {0, 1, false, 1780000, "5000000 * 0.8 * 0.5 * 0.9 - 20000"},
        {2, 2, false, 2000000, "5000000 * 0.8 * 0.5 - 0"},
        {2, 2, true, 2000000, "5000000 * 0.8 * 0.5 - 0"},
    };
    for (const auto& c : cases) {
        buildProps({{5, 1000000, 0}, {5, 1000000, 0}}, 10000000);
        setOption(group, "占有減価", c.senyu);
        setOption(group, "その他の控除減価", c.kojo);
        for (const char* item : {"占有減価", "市場性修正率", "競売市場性修正率", "その他の控除減価"})
            setKeta(group, item, 2);
        auto m = loadH26();
        ValueGrid& t = m->grid(M6::kHyoka);
        t.column(M6::kVaQuelbo).hidden = c.hideQuelbo;
        const std::pair<int, double> cells[] = {{M6::kVaSenyuBefore, 0.9}, {M6::kVaSijo, 0.8},
                                                {M6::kVaQuelbo, 0.5},      {M6::kVaSenyu, 0.9},
                                                {M6::kVaSenyuGaku, 0},     {M6::kVaKojo, 0.95},
                                                {M6::kVaKojoGaku, 20000}};
        for (const auto& [col, v] : cells)
            t.setValue(col, 1, v);
        m->CellChanged(M6::kHyoka, M6::kVaSijo, 1);
        EXPECT_EQ(t.value(M6::kVaSisan, 1), c.sisan) << c.senyu << "/" << c.kojo;
        EXPECT_EQ(m->ValueFormula(1), c.formula);
        EXPECT_EQ(m->Number(11), t.value(M6::kVaHyoka, 1) + t.value(M6::kVaHyoka, 2));
    }
}

// One pass: a factor typed into the cost table moves the totals, the shares
// and every valuation row at once; after a unit screen changed its price one
// load saves prices and shares that agree.
TEST_F(H26ModelTest, OnePassAfterAFactorOrAChangedPrice)
{
    buildProps({{5, 1000000, 0}, {5, 3000000, 0}}, 8000000);
    {
        auto m = loadH26();
        ValueGrid& t = m->grid(M6::kSeki);
        t.setValue(M6::kSeKobetu, 1, 3);
        m->CellChanged(M6::kSeki, M6::kSeKobetu, 1);
        EXPECT_EQ(m->Number(17), 6000000);
        EXPECT_EQ(t.value(M6::kSeShare, 1), 50);
        EXPECT_EQ(m->grid(M6::kHyoka).value(M6::kVaWari, 2), 4000000);
        saveH24(*m);
    }
    EXPECT_EQ(num(QStringLiteral("T_MAN"), props[0], "F_KOBETU_RITU"), 3);
    setRecord("T_MAN", props[1], "F_KISO_KAKAKU", vb::Variant(9000000.0));
    saveH24(*loadH26());
    const QString man = QStringLiteral("T_MAN");
    EXPECT_EQ(num(man, props[1], "F_SEKI_KAKAKU"), 9000000);
    EXPECT_EQ(num(man, props[0], "F_KOSEIHI"), 25);
    EXPECT_EQ(num(man, props[1], "F_KOSEIHI"), 75);
    EXPECT_EQ(num(man, props[1], "F_WARI_KAKAKU"), 6000000);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_SEKISAN_TOTAL"), 12000000);
}

// Saving: a land's factor into F_KOBETU_RITU2 and a unit's into
// F_KOBETU_RITU, the allocated price into F_WARI_KAKAKU, the occupancy rate
// from the column its option shows, the comparison weight into F_HIJUN_KAJU,
// the lump sum as the breakdown total; the hidden land text and an area kind
// the list cannot show kept; the unit without row skipped.
TEST_F(H26ModelTest, SavingKeepsItsColumns)
{
    const struct {
        std::int32_t senyu;
        int col;
        double stored;
    } cases[] = {{1, M6::kVaSenyuBefore, 0.7}, {0, M6::kVaSenyu, 0.7}, {2, 0, 0.25}};
    for (const auto& c : cases) {
        buildH26();
        setOption(group, "占有減価", c.senyu);
        setKeta(group, "占有減価", 2);
        setRecord("T_GROUP", group, "F_MEN_KBN", vb::Variant(std::int16_t(5)));
        setRecord("T_MAN", unit1, "F_SENYU_RITU", vb::Variant(0.25));
        auto m = loadH26();
        ValueGrid& seki = m->grid(M6::kSeki);
        seki.setValue(M6::kSeKobetu, rowOf(*m, M6::kSeki, landA), 0.5);
        seki.setValue(M6::kSeKobetu, rowOf(*m, M6::kSeki, unit1), 0.8);
        m->CellChanged(M6::kSeki, M6::kSeKobetu, 1);
        const int u = rowOf(*m, M6::kHyoka, unit1);
        if (c.col != 0) {
            EXPECT_EQ(m->grid(M6::kHyoka).value(c.col, u), 0.25);
            m->grid(M6::kHyoka).setValue(c.col, u, 0.7);
            m->CellChanged(M6::kHyoka, c.col, u);
        }
        m->SetNumber(28, 2);
        m->SetNumber(31, 1);
        m->NumberChanged(31);
        saveH24(*m);
        const QString toti = QStringLiteral("T_TOTI"), man = QStringLiteral("T_MAN"), grp = QStringLiteral("T_GROUP");
        EXPECT_EQ(num(toti, landA, "F_KOBETU_RITU2"), 0.5);
        EXPECT_EQ(num(toti, landA, "F_KOBETU_RITU"), 0.98);
        EXPECT_EQ(num(toti, landA, "F_SEKI_KAKAKU"), 3000000);
        EXPECT_EQ(num(man, unit1, "F_KOBETU_RITU"), 0.8);
        EXPECT_EQ(num(man, unit1, "F_WARI_KAKAKU"), m->grid(M6::kHyoka).value(M6::kVaWari, u));
        EXPECT_EQ(num(man, unit1, "F_SENYU_RITU"), c.stored) << c.senyu;
        EXPECT_EQ(num(grp, group, "F_HIJUN_KAJU"), 1);
        EXPECT_EQ(num(grp, group, "F_SEKISAN_KAJU"), 2);
        EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), num(grp, group, "F_IKKATU_KAKAKU"));
        EXPECT_EQ(num(grp, group, "F_MEN_KBN"), 5);
        EXPECT_EQ(column(grp, group, QStringLiteral("F_TOTI_RIYU_BUN")), "隠れた建付地の文章");
        // The unit its own screen never stored gets that screen's first row.
        EXPECT_EQ(column(man, unit3, QStringLiteral("F_QUELBO_RITU")), "1");
        EXPECT_EQ(column(man, unit3, QStringLiteral("F_KOBETU_RITU3")), "1");
    }
}

// The option-bound columns: the occupancy column by "占有減価", the other
// deduction by its option, the co-ownership columns of the land, building and
// comparison tables by "共有持分割合", the building table's market column by
// "市場性修正率".
TEST_F(H26ModelTest, ColumnsByTheOptions)
{
    const struct {
        std::int32_t senyu, kojo, kyoyu, sijo;
        std::vector<int> shown, hidden;
        const char* senyuCaption;
    } cases[] = {
        {1, 0, 1, 1, {M6::kVaSenyuBefore, M6::kVaKojo}, {M6::kVaSenyu, M6::kVaSenyuGaku, M6::kVaKojoGaku}, "占有減価率"},
        {2, 1, 0, 0, {M6::kVaSenyuGaku, M6::kVaKojoGaku}, {M6::kVaSenyuBefore, M6::kVaSenyu, M6::kVaKojo}, "占有減価率"},
        {0, 2, 0, 2, {M6::kVaSenyu}, {M6::kVaSenyuBefore, M6::kVaSenyuGaku, M6::kVaKojo, M6::kVaKojoGaku}, "占有減価(率)"},
    };
    buildH26();
    for (const auto& c : cases) {
        setOption(group, "占有減価", c.senyu);
        setOption(group, "その他の控除減価", c.kojo);
        setOption(group, "共有持分割合", c.kyoyu);
        setOption(group, "市場性修正率", c.sijo);
        auto m = loadH26();
        const ValueGrid& h = m->grid(M6::kHyoka);
        for (int col : c.shown)
            EXPECT_FALSE(h.hidden(col)) << c.senyu << "/" << c.kojo << " " << col;
        for (int col : c.hidden)
            EXPECT_TRUE(h.hidden(col)) << c.senyu << "/" << c.kojo << " " << col;
        EXPECT_EQ(h.column(M6::kVaSenyu).caption, c.senyuCaption);
        EXPECT_FALSE(h.hidden(M6::kVaWari));
        for (int table : {int(M6::kShikiti), int(M6::kHijun)})
            EXPECT_EQ(m->grid(table).hidden(8), c.kyoyu != 1) << table;
        EXPECT_EQ(m->grid(M6::kTate).hidden(ManTateTable::kBunsi), c.kyoyu != 1);
        EXPECT_EQ(m->grid(M6::kTate).hidden(ManTateTable::kSijo), c.sijo == 0);
    }
}

// A group without its T_GROUP row shows the record's defaults and gets the
// row at the save.
TEST_F(H26ModelTest, MissingGroupRowShowsDefaults)
{
    buildH24(false, 5);
    ClsTGroup defaults;
    defaults.Clear();
    auto m = loadH26();
    EXPECT_EQ(m->Number(31), CnvNumVal(defaults.COLDATA(QStringLiteral("F_HIJUN_KAJU"))));
    EXPECT_EQ(m->Text(3), CnvStrVal(defaults.COLDATA(QStringLiteral("F_HYOKA_HANTEI_BUN"))));
    EXPECT_EQ(m->Number(17), 6000000 + 3000000 + 7000000 + 2000000 + 1000000);
    saveH24(*m);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_SEKISAN_TOTAL"), 19000000);
}
