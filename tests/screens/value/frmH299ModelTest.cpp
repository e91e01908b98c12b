// The separate-type standard condominium screen's model: the land and unit
// tables, the cost rows with the land-use right moved from land to unit, the
// shares and their warning, the reconciliation, the apportionment, the
// valuation rows and what saving keeps.
#include "frmH299Fixture.h"

#include <gtest/gtest.h>

namespace {

class H299ModelTest : public H299Test {
protected:
    using M = frmH299Model;
    // Grid 2's columns of this screen.
    enum { kSijo = 7, kQuelbo = 8, kTaino = 12, kKojo = 14, kKojoGaku = 15, kSisan = 17, kHyoka = 18 };
};

}  // namespace

// The lands fill the 建付地価格 table and, unless vacant, the land-use-right
// table; the cost, apportionment and valuation tables hold lands and units
// alike, a land's right negative, a vacant land's an empty grey cell; the
// comparison table and the income total come from the units and the income
// node. Without units only the land tables are filled.
TEST_F(H299ModelTest, TablesOfLandsAndUnits)
{
    buildSeparate({{3000000, 400000, 2, "1"}, {500000, 0, 1, "2"}}, {{1000000, 300000, 2000000}}, true);
    auto m = loadH299();
    EXPECT_EQ(m->grid(M::kTatetukeGrid).rowCount(), 2);
    ASSERT_EQ(m->grid(M::kRiyoGrid).rowCount(), 1);
    EXPECT_EQ(m->grid(M::kRiyoGrid).row(1).node, lands[0]);
    EXPECT_EQ(m->grid(M::kRiyoGrid).value(7, 1), 400000);
    const ValueGrid& cost = m->grid(1);
    ASSERT_EQ(cost.rowCount(), 3);
    EXPECT_EQ(m->grid(M::kAnbunGrid).rowCount(), 3);
    EXPECT_EQ(m->grid(2).rowCount(), 3);
    EXPECT_EQ(cost.value(M::kCoSikiti, 1), -400000);
    EXPECT_TRUE(cost.cell(M::kCoSikiti, 2).blank);
    EXPECT_EQ(cost.value(M::kCoSikiti, 3), 300000);
    // Every row's individual factor is its own.
    EXPECT_FALSE(cost.cell(M::kCoKobetu, 1).locked);
    EXPECT_EQ(m->NTotal(3), 3500000);
    EXPECT_EQ(m->NTotal(5), 400000);
    EXPECT_EQ(m->Number(4), 2600000 + 500000 + 1300000);
    EXPECT_EQ(m->Number(5), 2000000);
    EXPECT_EQ(m->Number(0), 1500000);
    EXPECT_EQ(m->desc().formatLabel, "15");

    buildSeparate({{3000000, 400000}}, {});
    m = loadH299();
    EXPECT_EQ(m->grid(M::kTatetukeGrid).rowCount(), 1);
    EXPECT_EQ(m->grid(M::kRiyoGrid).rowCount(), 1);
    EXPECT_EQ(m->grid(4).rowCount(), 0);
    EXPECT_EQ(m->grid(5).rowCount(), 0);
    EXPECT_EQ(m->Number(5), 0);
}

// A land's cost row writes its negative right straight after the base
// ("300-40"); a land without right and a unit's row add it with " + ";
// the total lists each cost price after " + ".
TEST_F(H299ModelTest, CostRowFormulasAndTotal)
{
    buildSeparate({{300, 40}, {50, 0}}, {{145, 40, 0}});
    auto m = loadH299();
    // The stored factor of 1 is applied as any other.
    EXPECT_EQ(m->CostFormula(1), "300-40 * 1");
    EXPECT_EQ(m->grid(1).value(M::kCoSeki, 1), 260);
    EXPECT_EQ(m->CostFormula(2), "50 + 0 * 1");
    EXPECT_EQ(m->CostFormula(3), "145 + 40 * 1");
    EXPECT_EQ(m->Formula(4), " + 260 + 50 + 185");
    // A typed factor is applied, a factor of 0 skipped.
    m->grid(1).setValue(M::kCoKobetu, 1, 0.5);
    m->CellChanged(1, M::kCoKobetu, 1);
    EXPECT_EQ(m->CostFormula(1), "300-40 * 0.5");
    EXPECT_EQ(m->grid(1).value(M::kCoSeki, 1), 130);
    m->grid(1).setValue(M::kCoKobetu, 3, 0);
    m->CellChanged(1, M::kCoKobetu, 3);
    EXPECT_EQ(m->CostFormula(3), "145 + 40");

    buildSeparate({{300, 40}}, {{145, 40, 0}});
    m = loadH299();
    EXPECT_EQ(m->Formula(4), " + 260 + 185");
    EXPECT_EQ(m->ShareFormula(1), "260 / 445 * 100");
}

// Three equal cost prices at one decimal: 33.3 each, the last row 33.4 and
// the warning, over a typed share too; a cost total of 0 gives shares of 0.
TEST_F(H299ModelTest, SharesEndOnTheLastRow)
{
    for (bool typed : {false, true}) {
        buildSeparate({{100, 0}}, {{100, 0, 0}, {100, 0, 0}});
        setKeta(group, "構成割合", 1);
        if (typed)
            setOption(units[1], "構成割合", 1);
        auto m = loadH299();
        EXPECT_DOUBLE_EQ(m->grid(1).value(M::kCoShare, 1), 33.3);
        EXPECT_DOUBLE_EQ(m->grid(1).value(M::kCoShare, 2), 33.3);
        EXPECT_DOUBLE_EQ(m->grid(1).value(M::kCoShare, 3), 33.4) << typed;
        EXPECT_TRUE(m->ShareWarning());
        EXPECT_EQ(m->grid(1).cell(M::kCoShare, 3).locked, !typed);
        EXPECT_DOUBLE_EQ(m->grid(M::kAnbunGrid).value(M::kAnShare, 3), 33.4);
    }
    buildSeparate({{0, 0}}, {{0, 0, 0}});
    auto m = loadH299();
    EXPECT_EQ(m->grid(1).value(M::kCoShare, 1), 0);
    EXPECT_FALSE(m->ShareWarning());
}

// Weights 2 : 1 : 0 over totals of 30,000,000 and 24,000,000 give
// 28,000,000; the occupancy amount above the total leaves it negative.
TEST_F(H299ModelTest, ReconciliationAndOccupancy)
{
    buildSeparate({{20000000, 5000000}}, {{10000000, 5000000, 24000000}}, true);
    auto m = loadH299();
    EXPECT_EQ(m->Number(4), 30000000);
    m->SetNumber(28, 2);
    m->SetNumber(31, 1);
    m->SetNumber(1, 0);
    m->NumberChanged(31);
    EXPECT_EQ(m->Number(32), 28000000);
    EXPECT_EQ(m->Number(33), 28000000);

    setOption(group, "占有減価", 2);
    m = loadH299();
    m->SetNumber(2, 31000000);
    m->NumberChanged(2);
    EXPECT_EQ(m->Number(17), -1000000);
}

// The adjusted price apportioned by share into the apportionment table and
// the valuation row, then × market × auction × arrears × other rate, to the
// yen; a share of 0 gives 0 down to the appraised value.
TEST_F(H299ModelTest, ApportionmentAndValuationRow)
{
    buildSeparate({{600000, 200000}}, {{1000000, 200000, 0}, {0, 0, 0}});
    auto m = loadH299();
    ValueGrid& an = m->grid(M::kAnbunGrid);
    ValueGrid& t = m->grid(2);
    EXPECT_EQ(m->Number(33), 1600000);
    EXPECT_EQ(an.value(M::kAnChosei, 2), 1600000);
    EXPECT_EQ(an.value(M::kAnShare, 2), 75);
    EXPECT_EQ(an.value(M::kAnPrice, 2), 1200000);
    EXPECT_EQ(m->AnbunFormula(2), " * 75 / 100");
    EXPECT_EQ(t.value(M::kHyAnbun, 2), 1200000);
    t.setValue(kSijo, 2, 0.9);
    t.setValue(kQuelbo, 2, 0.7);
    t.setValue(kTaino, 2, 0.95);
    t.setValue(kKojo, 2, 0);
    m->CellChanged(2, kTaino, 2);
    EXPECT_EQ(t.value(kSisan, 2), 718200);
    EXPECT_EQ(m->ValueFormula(2), "1200000 * 0.9 * 0.7 * 0.95");
    // The deduction dialogs' base: without the arrears factor, or with it.
    EXPECT_EQ(m->KojoKijunKakaku(2, false), 756000);
    EXPECT_EQ(m->KojoKijunKakaku(2, true), 718200);
    EXPECT_EQ(t.value(kSisan, 3), 0);
    EXPECT_EQ(t.value(kHyoka, 3), 0);
    EXPECT_EQ(an.value(M::kAnPrice, 3), 0);
}

// With every appraised value typed, a new adjusted price moves the
// apportioned and trial prices only, not the appraised values nor the lump sum.
TEST_F(H299ModelTest, TypedAppraisedValuesStayWhenTheAdjustedPriceChanges)
{
    buildSeparate({{600000, 200000}}, {{1000000, 200000, 0}});
    setOption(group, "調整後価格", 0);
    setOption(group, "一括価格", 1);
    for (std::int32_t node : {lands[0], units[0]})
        setOption(node, "評価額", 0);
    auto m = loadH299();
    ValueGrid& t = m->grid(2);
    t.setValue(kHyoka, 1, 111);
    t.setValue(kHyoka, 2, 222);
    m->CellChanged(2, kHyoka, 2);
    EXPECT_EQ(m->Number(11), 333);
    m->SetNumber(33, 2000000);
    m->NumberChanged(33);
    EXPECT_EQ(m->grid(M::kAnbunGrid).value(M::kAnPrice, 2), 1500000);
    EXPECT_EQ(t.value(M::kHyAnbun, 2), 1500000);
    EXPECT_EQ(t.value(kSisan, 2), 1500000);
    EXPECT_EQ(t.value(kHyoka, 2), 222);
    EXPECT_FALSE(t.cell(kHyoka, 2).locked);
    EXPECT_EQ(m->Number(11), 333);
}

// The other-deduction columns by option: 0 the rate, 1 the amount
// subtracted, 2 neither; the cost table's share columns never show.
TEST_F(H299ModelTest, OtherDeductionColumnsByOption)
{
    const struct {
        std::int32_t setting;
        bool rate, amount;
        double sisan;
    } cases[] = {{0, true, false, 900000}, {1, false, true, 995000}, {2, false, false, 1000000}, {7, true, false, 900000}};
    for (const auto& c : cases) {
        buildSeparate({}, {{1000000, 0, 0}});
        setOption(group, "その他の控除減価", c.setting);
        setOption(group, "共有持分割合", 1);
        auto m = loadH299();
        ValueGrid& t = m->grid(2);
        EXPECT_EQ(!t.hidden(kKojo), c.rate) << c.setting;
        EXPECT_EQ(!t.hidden(kKojoGaku), c.amount) << c.setting;
        EXPECT_TRUE(m->grid(1).hidden(M::kCoBunsi));
        EXPECT_FALSE(m->grid(M::kTatetukeGrid).hidden(8));
        t.setValue(kKojo, 1, 0.9);
        t.setValue(kKojoGaku, 1, 5000);
        m->CellChanged(2, kKojo, 1);
        EXPECT_EQ(t.value(kSisan, 1), c.sisan) << c.setting;
    }
}

// Saving writes the group's row (added when missing), the cost factors and
// shares into each kind's record, the valuation row, and leaves the
// land-use right as the land screen stored it; reopening shows the same.
TEST_F(H299ModelTest, SaveAndReopen)
{
    buildSeparate({{600000, 200000}}, {{1000000, 200000, 0}});
    setOption(group, "一括価格", 1);
    hdb.execute(QStringLiteral("DELETE FROM T_GROUP WHERE F_BUKKEN_CODE = ?"), {vb::Variant(group)});
    auto m = loadH299();
    EXPECT_EQ(m->Text(11), "");
    EXPECT_EQ(m->Number(28), 0);
    // The weights are typed anew: the row was lost.
    m->SetNumber(28, 1);
    m->grid(1).setValue(M::kCoKobetu, 1, 2);
    m->CellChanged(1, M::kCoKobetu, 1);
    m->grid(2).setValue(kSijo, 2, 0.8);
    m->CellChanged(2, kSijo, 2);
    m->SetText(11, QStringLiteral("案分の文章"));
    m->SetText(9, QStringLiteral("積算追記"));
    saveH299(*m);
    const QString toti = QStringLiteral("T_TOTI"), man = QStringLiteral("T_MAN");
    EXPECT_EQ(num(toti, lands[0], "F_KOBETU_RITU2"), 2);
    EXPECT_EQ(num(toti, lands[0], "F_SIKITI_KAKAKU"), 200000);
    EXPECT_EQ(num(toti, lands[0], "F_SEKI_KAKAKU"), 800000);
    EXPECT_EQ(num(toti, lands[0], "F_HYOKAGAKU"), 800000);
    EXPECT_EQ(num(toti, lands[0], "F_KYOYU_BUNSI"), 7);
    EXPECT_EQ(num(man, units[0], "F_SEKI_KAKAKU"), 1200000);
    EXPECT_EQ(num(man, units[0], "F_KOSEIHI"), 60);
    EXPECT_EQ(num(man, units[0], "F_CHOSEI_KAKAKU"), 1200000);
    EXPECT_EQ(num(man, units[0], "F_SIJO_RITU"), 0.8);
    EXPECT_EQ(num(man, units[0], "F_HYOKAGAKU"), 960000);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_IKKATU_KAKAKU"), 1760000);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_UTIWAKE_TOTAL"), 1760000);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_CHOSEI_KAKAKU"), 2000000);
    auto again = loadH299();
    EXPECT_EQ(again->Text(11), "案分の文章");
    EXPECT_EQ(again->Text(9), "積算追記");
    EXPECT_EQ(again->grid(1).value(M::kCoKobetu, 1), 2);
    EXPECT_EQ(again->grid(1).value(M::kCoSikiti, 1), -200000);
    EXPECT_EQ(again->Number(11), 1760000);
}

// A property without its record takes typing as one with it, and keeps what
// was typed in the row its own screen's first save adds.
TEST_F(H299ModelTest, PropertyWithoutRecordTakesTypingAndKeepsIt)
{
    std::int32_t bare = 0;
    buildSeparate({{300, 40}}, {}, false, [&](ReportBuilder& b) {
        bare = b.node(2, QStringLiteral("9"), group, {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
    });
    auto m = loadH299();
    const ValueGrid& cost = m->grid(1);
    ValueGrid& t = m->grid(2);
    ASSERT_EQ(cost.rowCount(), 2);
    ASSERT_EQ(cost.row(2).node, bare);
    for (int r : {1, 2}) {
        EXPECT_FALSE(cost.cell(M::kCoKobetu, r).locked) << r;
        EXPECT_FALSE(cost.cell(M::kCoKobetuBtn, r).blank) << r;
        EXPECT_FALSE(t.cell(kSijo, r).locked) << r;
        EXPECT_FALSE(t.cell(kTaino, r).locked) << r;
        EXPECT_FALSE(t.cell(kTaino - 1, r).blank) << r;
    }
    EXPECT_EQ(t.value(kQuelbo, 2), 1);  // the first row's default
    t.setValue(kQuelbo, 2, 0.85);
    m->CellChanged(2, kQuelbo, 2);
    saveH299(*m);
    EXPECT_EQ(column("T_TOTI", bare, "F_QUELBO_RITU"), "0.85");
    EXPECT_EQ(column("T_TOTI", bare, "F_SIJO_RITU"), "1");
    EXPECT_EQ(column("T_TOTI", bare, "F_KOJO_RITU"), "1");
    EXPECT_EQ(loadH299()->grid(2).value(kQuelbo, 2), 0.85);
}
