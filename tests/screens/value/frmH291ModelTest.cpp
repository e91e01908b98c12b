// The three-approach condominium screen's model: its tables as laid out on
// the standard screen's description, the reconciliation of three prices with
// occupancy amounts, the shares, the cost row with its shown market rate, the
// valuation chain without the arrears factor, the assumed debts, and what
// loading and saving keep.
#include "frmH296Fixture.h"

#include "screens/value/frmH291Model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class H291ModelTest : public H296Test {
protected:
    using N = frmH291Model;
    std::unique_ptr<N> loadH291() { return loadAs<N>(); }
    void setIncome(double price)
    {
        hdb.execute(QStringLiteral("UPDATE T_SHUEKI SET F_SHUEKI_KAKAKU = ? WHERE F_BUKKEN_CODE = ?"),
                    {vb::Variant(price), vb::Variant(income)});
    }
};

}  // namespace

// The description: frmH296's valuation columns 12 to 14 gone, the market
// rate and its button shown on the cost table, the site grid's
// "敷地利用権割合", no trial-price or process texts, the shared masters.
TEST_F(H291ModelTest, TablesAndFieldsOfTheDescription)
{
    buildGroup({{1000000, 0, 0}}, 8);
    auto m = loadH291();
    const ManScreenDesc& d = m->desc();
    EXPECT_EQ(d.formName, "frmH291");
    EXPECT_EQ(d.formatLabel, "6");
    const ValueGrid& h = m->grid(2);
    ASSERT_EQ(h.columnCount(), 16);
    const char* captions[] = {"物件ID", "種類", "物件番号", "調整後の価格　 (円)", "構成比(%)", "占有減価(率)",
                              "市場内訳", "市場性修正率", "競売市場修正率", "占有減価率", "占有減価実額(円)",
                              "その他の控除減　価(率)", "その他控除減価 (円)", "引受債務相当額 (円)", "試算価格", "評価額"};
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(h.column(c).caption, captions[c - 1]) << c;
    for (int c : {1, 2, 6, 10, 11})
        EXPECT_TRUE(h.hidden(c)) << c;
    EXPECT_EQ(d.grid(2)->columns[6].dialog, 5);
    const ValueGrid& cost = m->grid(1);
    EXPECT_EQ(cost.column(M::kCoKiso).caption, "基礎となる価格　(円)");
    EXPECT_EQ(cost.column(M::kCoSeki).caption, "敷地権付建物価格(円)");
    EXPECT_FALSE(cost.hidden(M::kCoSijoBtn));
    EXPECT_FALSE(cost.hidden(M::kCoSijo));
    EXPECT_TRUE(cost.column(M::kCoSijo).typed);
    EXPECT_EQ(d.grid(1)->columns[M::kCoSijoBtn - 1].dialog, 3);
    EXPECT_EQ(m->grid(3).column(12).caption, "敷地利用権割合");
    EXPECT_FALSE(m->grid(5).hidden(9));
    EXPECT_EQ(d.field(ManScreenDesc::Field::Kind::Text, 0), nullptr);
    EXPECT_EQ(d.field(ManScreenDesc::Field::Kind::Text, 6), nullptr);
    // The edit menu's map keeps "土地補正率文章" for the site-right sentence.
    EXPECT_EQ(m->TextMaster(8), "土地補正率文章");
    EXPECT_EQ(m->HyCol(M::kHyTaino), 0);
    EXPECT_EQ(m->HyCol(M::kHyHyoka), N::kH291Hyoka);
}

// Weights 2, 1, 1 over 30,000,000, 28,000,000 and
// 26,000,000 give 28,500,000; all weights 0 give 0, so a deducted amount
// makes the trial price negative.
TEST_F(H291ModelTest, ThreeWayReconciliation)
{
    buildGroup({{20000000, 10000000, 28000000}}, 8, true);
    setIncome(26000000);
    setOption(group, "その他の控除減価", 1);
    auto m = loadH291();
    EXPECT_EQ(m->Number(17), 30000000);
    EXPECT_EQ(m->Number(18), 28000000);
    EXPECT_EQ(m->Number(0), 26000000);
    const struct {
        double cost, comp, inc, adjusted;
    } cases[] = {{2, 1, 1, 28500000}, {0, 0, 0, 0}, {0, 0, 1, 26000000}};
    for (const auto& c : cases) {
        m->SetNumber(28, c.cost);
        m->SetNumber(31, c.comp);
        m->SetNumber(1, c.inc);
        m->grid(2).setValue(N::kH291KojoGaku, 1, 5000);
        m->NumberChanged(31);
        EXPECT_EQ(m->Number(32), c.adjusted) << c.cost;
        EXPECT_EQ(m->Number(33), c.adjusted);
        EXPECT_EQ(m->grid(2).value(N::kH291Sisan, 1), c.adjusted - 5000);
        EXPECT_EQ(m->Number(11), c.adjusted - 5000);
    }
}

// The occupancy deductions are amounts whatever "占有減価" says: they lower
// the prices the reconciliation weighs, never the shares.
TEST_F(H291ModelTest, OccupancyAmountsMoveTheReconciliationNotTheShares)
{
    buildGroup({{1000000, 0, 600000}, {3000000, 0, 600000}}, 8);
    setOption(group, "占有減価", 1);
    auto m = loadH291();
    m->SetNumber(31, 1);
    m->NumberChanged(31);
    EXPECT_EQ(m->Number(32), 2600000);
    const struct {
        double seki, hijun, sekisan, hijunTotal, adjusted;
    } cases[] = {
        {0.8, 0, 3999999.2, 1200000, 2599999.6},
        {1000000, 200000, 3000000, 1000000, 2000000},
        {0, 0, 4000000, 1200000, 2600000},
    };
    for (const auto& c : cases) {
        m->SetNumber(2, c.seki);
        m->SetNumber(3, c.hijun);
        m->NumberChanged(3);
        EXPECT_EQ(m->Number(4), 4000000);
        EXPECT_DOUBLE_EQ(m->Number(17), c.sekisan) << c.seki;
        EXPECT_DOUBLE_EQ(m->Number(18), c.hijunTotal);
        EXPECT_EQ(m->Number(32), std::floor(c.adjusted + 0.5));
        EXPECT_EQ(m->grid(1).value(M::kCoShare, 1), 25);
        EXPECT_EQ(m->grid(1).value(M::kCoShare, 2), 75);
        EXPECT_EQ(m->ShareFormula(2), "3000000 / 4000000 * 100");
    }
}

// Three equal cost prices at one decimal: 33.3 each, the warning, and the
// last row 33.4 even when its share was typed; a cost total of 0 gives 0
// shares tagged "0" without warning.
TEST_F(H291ModelTest, SharesAdjustedOnTheLastRow)
{
    buildGroup({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 8);
    setKeta(group, "構成割合", 1);
    auto m = loadH291();
    EXPECT_DOUBLE_EQ(m->grid(1).value(M::kCoShare, 1), 33.3);
    EXPECT_DOUBLE_EQ(m->grid(1).value(M::kCoShare, 2), 33.3);
    EXPECT_DOUBLE_EQ(m->grid(1).value(M::kCoShare, 3), 33.4);
    EXPECT_DOUBLE_EQ(m->grid(2).value(M::kHyShare, 3), 33.4);
    EXPECT_TRUE(m->ShareWarning());
    m->grid(1).setValue(M::kCoShare, 3, 50);
    m->CellChanged(1, M::kCoShare, 3);
    EXPECT_DOUBLE_EQ(m->grid(1).value(M::kCoShare, 3), 33.4);

    buildGroup({{0, 0, 0}, {0, 0, 0}}, 8);
    m = loadH291();
    EXPECT_EQ(m->grid(1).value(M::kCoShare, 1), 0);
    EXPECT_EQ(m->ShareFormula(1), "0");
    EXPECT_FALSE(m->ShareWarning());
}

// The cost row: the individual factor and the market rate when not 0, the
// share piece only with a denominator (its fraction also for a share of 0,
// which multiplies nothing); each rounded for the value 0.
TEST_F(H291ModelTest, CostRowWithTheMarketRate)
{
    buildGroup({{1000000, 200000, 0}}, 8);
    setOption(group, "共有持分割合", 1);
    auto m = loadH291();
    ValueGrid& t = m->grid(1);
    const struct {
        double kobetu, bunsi, bunbo, sijo;
        double price;
        const char* formula;
    } cases[] = {
        {0, 0, 0, 0, 1200000, "1000000 + 200000"},
        {0, 1, 0, 0.9, 1080000, "1000000 + 200000 * 0.9"},
        {0.5, 1, 4, 0.8, 120000, "1000000 + 200000 * 0.5 * 1 / 4 * 0.25 * 0.8"},
        {0, 0, 4, 0, 1200000, "1000000 + 200000 * 0 / 4"},
    };
    for (const auto& c : cases) {
        t.setValue(M::kCoKobetu, 1, c.kobetu);
        t.setValue(M::kCoBunsi, 1, c.bunsi);
        t.setValue(M::kCoBunbo, 1, c.bunbo);
        t.setValue(M::kCoSijo, 1, c.sijo);
        m->CellChanged(1, M::kCoSijo, 1);
        EXPECT_EQ(t.value(M::kCoSeki, 1), c.price) << c.formula;
        EXPECT_EQ(m->CostFormula(1), c.formula);
        EXPECT_EQ(m->Number(4), c.price);
    }
}

// The valuation chain: a * s, then market, auction (even hidden), the other
// deduction as a rate (0), an amount (1) or neither (2), then the assumed
// debts only when "引受債務相当額" is 1 shows them.
TEST_F(H291ModelTest, ValuationChainAndAssumedDebts)
{
    const struct {
        std::int32_t kojo, hikiuke;
        double sisan;
        const char* formula;
    } cases[] = {
        {0, 0, 2520000, "10000000 * 50 * 0.9 * 0.8 * 0.7"},
        {0, 1, 2420000, "10000000 * 50 * 0.9 * 0.8 * 0.7 - 100000"},
        {1, 1, 3488000, "10000000 * 50 * 0.9 * 0.8 - 12000 - 100000"},
        {2, 0, 3600000, "10000000 * 50 * 0.9 * 0.8"},
    };
    for (const auto& c : cases) {
        buildGroup({{1, 0, 0}, {1, 0, 0}}, 8);
        setOption(group, "調整後価格", 0);
        setOption(group, "その他の控除減価", c.kojo);
        setOption(group, "引受債務相当額", c.hikiuke);
        for (const char* item : {"市場性修正率", "競売市場性修正率", "その他の控除減価"})
            setKeta(group, item, 2);
        auto m = loadH291();
        ValueGrid& t = m->grid(2);
        EXPECT_EQ(t.hidden(N::kH291Kojo), c.kojo != 0) << c.kojo;
        EXPECT_EQ(t.hidden(N::kH291KojoGaku), c.kojo != 1);
        EXPECT_EQ(t.hidden(N::kH291Hikiuke), c.hikiuke != 1);
        m->SetNumber(33, 10000000);
        t.setValue(M::kHySijo, 1, 0.9);
        t.setValue(M::kHyQuelbo, 1, 0.8);
        t.setValue(N::kH291Kojo, 1, 0.7);
        t.setValue(N::kH291KojoGaku, 1, 12000);
        t.setValue(N::kH291Hikiuke, 1, 100000);
        t.setValue(6, 1, 0.6);  // hidden occupancy columns take no part
        t.setValue(10, 1, 0.5);
        t.setValue(11, 1, 7);
        m->NumberChanged(33);
        EXPECT_EQ(t.value(N::kH291Sisan, 1), c.sisan) << c.formula;
        EXPECT_EQ(m->ValueFormula(1), c.formula);
    }
}

// Loading and saving: T_GROUP after the save holds the totals of its table,
// the typed weights and the lump sum twice; a unit's typed market rate and
// assumed debts reach T_MAN; a land row shows its site price negated with
// its factors locked; income nodes not evaluated add nothing; a group
// without its row loads zeros and gets one at the first save.
TEST_F(H291ModelTest, LoadAndSave)
{
    ReportBuilder b(hdb, QStringLiteral("三方式"));
    report = b.report;
    group = b.group(QStringLiteral("Ｇ"), 8);
    b.row<ClsTGroup>(group, {{ClsTGroup::col("F_SHUEKI_TOTAL"), vb::Variant(777777.0)}});
    const std::int32_t unit = b.node(5, QStringLiteral("101"), group);
    b.row<ClsTMan>(unit, {{ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(3000000.0)},
                          {ClsTMan::col("F_SIKITI_KAKAKU"), vb::Variant(1000000.0)},
                          {ClsTMan::col("F_HIJUN_KAKAKU"), vb::Variant(3500000.0)}});
    const std::int32_t land = b.node(2, QStringLiteral("1"), group,
                                     {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))}});
    b.row<ClsTToti>(land, {{ClsTToti::col("F_SIKITI_KAKAKU"), vb::Variant(200000.0)},
                           {ClsTToti::col("F_TOTI_SIJO_RITU"), vb::Variant(0.5)}});
    income = b.node(6, QStringLiteral("収益"), group);
    b.row<ClsTShueki>(income, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), vb::Variant(1500000.0)}});
    const std::int32_t idle = b.node(6, QStringLiteral("評価外"), group,
                                     {{ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t(0))}});
    b.row<ClsTShueki>(idle, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), vb::Variant(9000000.0)}});
    setOption(group, "調整後価格", 1);
    setOption(group, "一括価格", 1);
    setOption(group, "引受債務相当額", 1);
    auto m = loadH291();
    ValueGrid& cost = m->grid(1);
    ASSERT_EQ(cost.rowCount(), 2);
    EXPECT_EQ(m->Number(0), 1500000);
    EXPECT_EQ(cost.value(M::kCoSikiti, 2), -200000);
    EXPECT_EQ(cost.value(M::kCoSijo, 2), 0.5);
    EXPECT_EQ(cost.value(M::kCoSeki, 2), -100000);
    EXPECT_TRUE(cost.cell(M::kCoSijo, 2).locked);
    EXPECT_TRUE(cost.cell(M::kCoSijoBtn, 2).blank);
    EXPECT_FALSE(cost.cell(M::kCoSijo, 1).locked);
    cost.setValue(M::kCoSijo, 1, 0.9);
    m->CellChanged(1, M::kCoSijo, 1);
    m->SetNumber(2, 100000);
    m->SetNumber(28, 2);
    m->SetNumber(31, 1);
    m->SetNumber(1, 1);
    m->NumberChanged(2);
    m->grid(2).setValue(N::kH291Hikiuke, 1, 30000);
    m->CellChanged(2, N::kH291Hikiuke, 1);
    saveH296(*m);
    const QString grp = QStringLiteral("T_GROUP");
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL_MAE"), 3500000);  // the unit's 3,600,000 and the land's -100,000
    EXPECT_EQ(num(grp, group, "F_SENYU_GAKU_SEKI"), 100000);
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 3400000);
    EXPECT_EQ(num(grp, group, "F_HIJUN_TOTAL"), 3500000);
    EXPECT_EQ(num(grp, group, "F_SHUEKI_TOTAL"), 1500000);
    EXPECT_EQ(num(grp, group, "F_SEKISAN_KAJU"), 2);
    EXPECT_EQ(num(grp, group, "F_HIJUN_KAJU"), 1);
    EXPECT_EQ(num(grp, group, "F_SHUEKI_KAJU"), 1);
    EXPECT_EQ(num(grp, group, "F_CHOSEI_SISAN_KAKAKU"), 2950000);  // (2 * 3,400,000 + 3,500,000 + 1,500,000) / 4
    EXPECT_EQ(num(grp, group, "F_IKKATU_KAKAKU"), m->Number(11));
    EXPECT_EQ(num(grp, group, "F_UTIWAKE_TOTAL"), m->Number(11));
    EXPECT_EQ(m->Number(11), m->grid(2).value(N::kH291Hyoka, 1) + m->grid(2).value(N::kH291Hyoka, 2));
    const QString man = QStringLiteral("T_MAN");
    EXPECT_EQ(num(man, unit, "F_TATE_SIJO_RITU"), 0.9);
    EXPECT_EQ(num(man, unit, "F_HIKIUKESAIMU"), 30000);
    EXPECT_EQ(num(man, unit, "F_SEKI_KAKAKU"), 3600000);
    EXPECT_EQ(num(QStringLiteral("T_TOTI"), land, "F_TOTI_SIJO_RITU"), 0.5);
    auto again = loadH291();
    EXPECT_EQ(again->Number(28), 2);
    EXPECT_EQ(again->Number(2), 100000);
    EXPECT_EQ(again->Number(32), 2950000);
    EXPECT_EQ(again->grid(1).value(M::kCoSijo, 1), 0.9);

    const std::int32_t bare = b.group(QStringLiteral("行なし"), 8);
    group = bare;
    auto empty = loadH291();
    EXPECT_EQ(empty->Number(28), 0);
    EXPECT_EQ(empty->Number(0), 0);
    EXPECT_EQ(empty->Text(4), "");
    const QString rowsOf = QStringLiteral("SELECT COUNT(*) FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?");
    EXPECT_EQ(count(rowsOf, {vb::Variant(report), vb::Variant(bare)}), 0);
    empty->SetNumber(31, 3);
    saveH296(*empty);
    EXPECT_EQ(count(rowsOf, {vb::Variant(report), vb::Variant(bare)}), 1);
    EXPECT_EQ(num(grp, bare, "F_HIJUN_KAJU"), 3);
}
