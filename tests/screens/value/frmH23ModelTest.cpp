// The one-piece condominium cost screen's model: table 1's price with its
// factors, the valuation row's chain by the options, the appraised value by
// the unit's option, the totals and the lump sum, the valuation rows that
// take their own unit's price, and what saving and loading keep.
#include "frmH23Fixture.h"

#include "common/Rounding.h"

#include <gtest/gtest.h>

namespace {

class H23ModelTest : public H23Test {
protected:
    // What CreateBun composes, in order.
    class OrderModel : public frmH23Model {
    public:
        QStringList calls;
        std::optional<QString> MakeHoseiBun(dao::Database& db, int row) override
        {
            calls << QStringLiteral("lot%1").arg(row);
            return frmH23Model::MakeHoseiBun(db, row);
        }
        std::optional<QString> MakeBun(dao::Database& db) override
        {
            calls << QStringLiteral("bun");
            return frmH23Model::MakeBun(db);
        }
        std::optional<QString> MakeBun2(dao::Database& db) override
        {
            calls << QStringLiteral("bun2");
            return frmH23Model::MakeBun2(db);
        }
    };
};

}  // namespace

// Two units of 1,000,000 and 2,000,000: table 1's total 3,000,000 with the
// displayed values as its formula; the valuation rows take the prices, the
// lump sum adds the appraised values; the stale stored prices give way.
TEST_F(H23ModelTest, TwoUnitsGiveTheTotalAndItsTag)
{
    buildH23({{1000000, 0, 0}, {1500000, 500000, 0}});
    auto m = loadH23();
    ASSERT_EQ(m->grid(1).rowCount(), 2);
    ASSERT_EQ(m->grid(4).rowCount(), 2);
    EXPECT_EQ(m->grid(1).value(M::kCoSeki, 1), 1000000);
    EXPECT_EQ(m->grid(1).value(M::kCoSeki, 2), 2000000);
    EXPECT_EQ(m->NTotal(1), 3000000);
    EXPECT_EQ(m->NTotalFormula(1), " + 1,000,000 + 2,000,000");
    EXPECT_EQ(m->NTotal(4), 2500000);
    EXPECT_EQ(m->grid(2).value(M::kHySeki, 2), 2000000);
    EXPECT_EQ(m->grid(2).value(M::kHyHyoka, 2), 2000000);
    EXPECT_TRUE(m->grid(2).cell(M::kHyHyoka, 2).locked);
    EXPECT_EQ(m->grid(2).cell(M::kHyHyoka, 2).foreColor, ValueGrid::kRed);
    EXPECT_EQ(m->Number(11), 3000000);
    EXPECT_EQ(m->Formula(11), " + 1,000,000 + 2,000,000");
    EXPECT_EQ(m->group().Number(QStringLiteral("F_UTIWAKE_TOTAL")), 3000000);
    EXPECT_EQ(m->CostFormula(2), "1500000 + 500000 * 1 * 1");
}

// Table 1's factors: the individual factor, the share when its columns are
// shown and its denominator is not 0, the market rate; a factor of 0 is none.
TEST_F(H23ModelTest, TableOneFactors)
{
    buildH23({{800000, 200000, 0}});
    setOption(group, "共有持分割合", 1);
    auto m = loadH23();
    ValueGrid& t = m->grid(1);
    ASSERT_FALSE(t.hidden(M::kCoBunsi));
    const struct {
        double kobetu, bunsi, bunbo, sijo;
        double price;
        const char* formula;
    } cases[] = {
        {0, 0, 0, 0, 1000000, "800000 + 200000"},
        {1.1, 1, 4, 0.8, 220000, "800000 + 200000 * 1.1 * 1 / 4 * 0.8"},
        {0, 3, 0, 0, 1000000, "800000 + 200000"},
        {0, 0, 5, 0.5, 500000, "800000 + 200000 * 0.5"},
    };
    for (const auto& c : cases) {
        t.setValue(M::kCoKobetu, 1, c.kobetu);
        t.setValue(M::kCoBunsi, 1, c.bunsi);
        t.setValue(M::kCoBunbo, 1, c.bunbo);
        t.setValue(M::kCoSijo, 1, c.sijo);
        m->CellChanged(1, M::kCoSijo, 1);
        EXPECT_EQ(t.value(M::kCoSeki, 1), c.price) << c.formula;
        EXPECT_EQ(m->CostFormula(1), c.formula);
        // The unit's valuation row and the totals follow at once.
        EXPECT_EQ(m->grid(2).value(M::kHySeki, 1), c.price);
        EXPECT_EQ(m->NTotal(1), c.price);
        EXPECT_EQ(m->Number(11), c.price);
    }
    // Hidden share columns are no factor.
    setOption(group, "共有持分割合", 0);
    m = loadH23();
    m->grid(1).setValue(M::kCoBunsi, 1, 1);
    m->grid(1).setValue(M::kCoBunbo, 1, 4);
    m->CellChanged(1, M::kCoBunsi, 1);
    EXPECT_EQ(m->grid(1).value(M::kCoSeki, 1), 1000000);
}

// The valuation row by "占有減価" and "その他の控除減価": only the columns in
// sight apply, the auction rate always; an occupancy amount of 0 changes
// nothing; the trial price half up to the yen.
TEST_F(H23ModelTest, ValuationRowByTheOptions)
{
    buildH23({{1000000, 0, 0}});
    const struct {
        std::int32_t senyu, kojo;
        double senyuGaku;
        std::vector<int> shown;
        double sisan;
        const char* formula;
    } cases[] = {
        {1, 0, 0, {M::kHySenyuBefore, M::kHyKojo}, 648000, "1000000 * 0.9 * 0.8 * 0.9"},
        {0, 1, 0, {M::kHySenyu, M::kHyKojoGaku}, 510000, "1000000 * 0.8 * 0.7 - 50000"},
        {2, 2, 0, {M::kHySenyuGaku}, 800000, "1000000 * 0.8 - 0"},
        {2, 0, 30000, {M::kHySenyuGaku, M::kHyKojo}, 693000, "1000000 * 0.8 - 30000 * 0.9"},
        {3, 2, 0, {M::kHySenyu}, 560000, "1000000 * 0.8 * 0.7"},
    };
    for (const auto& c : cases) {
        setOption(group, "占有減価", c.senyu);
        setOption(group, "その他の控除減価", c.kojo);
        auto m = loadH23();
        ValueGrid& t = m->grid(2);
        for (int col : {int(M::kHySenyuBefore), int(M::kHySenyu), int(M::kHySenyuGaku), int(M::kHyKojo),
                        int(M::kHyKojoGaku)}) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), col) != c.shown.end();
            EXPECT_EQ(t.hidden(col), !shown) << c.senyu << "/" << c.kojo << " column " << col;
        }
        EXPECT_EQ(t.column(M::kHySenyu).caption, c.senyu == 1 || c.senyu == 2 ? "占有減価率" : "占有減価(率)");
        t.setValue(M::kHySenyuBefore, 1, 0.9);
        t.setValue(M::kHyQuelbo, 1, 0.8);
        t.setValue(M::kHySenyu, 1, 0.7);
        t.setValue(M::kHySenyuGaku, 1, c.senyuGaku);
        t.setValue(M::kHyKojo, 1, 0.9);
        t.setValue(M::kHyKojoGaku, 1, 50000);
        m->CellChanged(2, M::kHyQuelbo, 1);
        EXPECT_EQ(t.value(M::kHySisan, 1), c.sisan) << c.senyu << "/" << c.kojo;
        EXPECT_EQ(m->ValueFormula(1), c.formula);
        EXPECT_EQ(m->Number(11), c.sisan);
    }
    // Rates of 0 are none; half a yen rounds up.
    auto m = loadH23();
    ValueGrid& t = m->grid(2);
    t.setValue(M::kHySeki, 1, 1000001);
    m->grid(1).clearRows();
    t.setValue(M::kHyQuelbo, 1, 0.5);
    t.setValue(M::kHySenyu, 1, 0);
    t.setValue(M::kHyKojo, 1, 0);
    m->CellChanged(2, M::kHyQuelbo, 1);
    EXPECT_EQ(t.value(M::kHySisan, 1), 500001);
}

// A unit whose "評価額" is 0 keeps its typed value, open and black; the lump
// sum follows when that cell changes. "一括価格" 1 gives the plain sum, 0 rounds it.
TEST_F(H23ModelTest, TypedAppraisedValueAndTheLumpSum)
{
    for (std::int32_t settei : {1, 0}) {
        buildH23({{1000000, 0, 0}, {2000000, 0, 0}});
        setOption(units[1], "評価額", 0);
        setOption(group, "一括価格", settei);
        auto m = loadH23();
        ValueGrid& t = m->grid(2);
        EXPECT_FALSE(t.cell(M::kHyHyoka, 2).locked);
        EXPECT_EQ(t.cell(M::kHyHyoka, 2).foreColor, ValueGrid::kBlack);
        EXPECT_TRUE(t.cell(M::kHyHyoka, 1).locked);
        t.setValue(M::kHyHyoka, 2, 1234567);
        m->CellChanged(2, M::kHyHyoka, 2);
        double expected = 2234567;
        if (settei == 0) {
            const clsOption::Ref item("一括価格");
            double v = expected;
            std::int16_t keta = m->option.RoundKeta(item, v);
            expected = HasuShori(v, m->option.Round(item, 0), keta);
            EXPECT_NE(expected, 2234567);
        }
        EXPECT_EQ(m->Number(11), expected) << settei;
        // Recomputing the row keeps the typed value.
        t.setValue(M::kHyQuelbo, 2, 0.5);
        m->CellChanged(2, M::kHyQuelbo, 2);
        EXPECT_EQ(t.value(M::kHySisan, 2), 1000000);
        EXPECT_EQ(t.value(M::kHyHyoka, 2), 1234567);
    }
}

// A land between two units in tree order: each unit's valuation row stays on
// its own price and is saved into its own record; the land keeps the price it
// had stored and writes it back unchanged.
TEST_F(H23ModelTest, LandBetweenUnitsLeavesEachUnitOnItsOwnPrice)
{
    buildH23({{1000000, 0, 0}, {2000000, 0, 0}}, true);
    auto m = loadH23();
    const ValueGrid& h = m->grid(2);
    ASSERT_EQ(h.rowCount(), 3);
    ASSERT_EQ(h.row(2).node, between);
    EXPECT_EQ(m->CostRowOf(1), 1);
    EXPECT_EQ(m->CostRowOf(2), 0);
    EXPECT_EQ(m->CostRowOf(3), 2);
    EXPECT_EQ(h.value(M::kHySeki, 1), 1000000);
    EXPECT_EQ(h.value(M::kHySeki, 2), 777000);
    EXPECT_EQ(h.value(M::kHySeki, 3), 2000000);
    // A change in table 1 moves its own unit's row only.
    m->grid(1).setValue(M::kCoKobetu, 2, 1.5);
    m->CellChanged(1, M::kCoKobetu, 2);
    EXPECT_EQ(h.value(M::kHySeki, 3), 3000000);
    EXPECT_EQ(h.value(M::kHySeki, 2), 777000);
    EXPECT_EQ(h.value(M::kHySeki, 1), 1000000);
    saveH23(*m);
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_SEKI_KAKAKU"), 1000000);
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[1], "F_SEKI_KAKAKU"), 3000000);
    EXPECT_EQ(num(QStringLiteral("T_MAN"), units[1], "F_HYOKAGAKU"), 3000000);
    EXPECT_EQ(num(QStringLiteral("T_TOTI"), between, "F_SEKI_KAKAKU"), 777000);
    EXPECT_EQ(num(QStringLiteral("T_TOTI"), between, "F_SISAN_KAKAKU"), 777000);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_IKKATU_KAKAKU"), 4777000);
}

// Saving: the group's texts, area kind and lump sum (F_UTIWAKE_TOTAL the
// same), table 1's rates with the market rate into F_SIJO_RITU, the
// occupancy rate from the column in sight; loading brings them back.
TEST_F(H23ModelTest, SaveAndLoadKeepWhatWasShown)
{
    for (std::int32_t senyu : {1, 0}) {
        buildH23({{1000000, 0, 0}});
        setOption(group, "占有減価", senyu);
        const int col = senyu == 1 ? M::kHySenyuBefore : M::kHySenyu;
        const int other = senyu == 1 ? M::kHySenyu : M::kHySenyuBefore;
        {
            auto m = loadH23();
            m->group().SetNumber(QStringLiteral("F_MEN_KBN"), 5);
            m->SetText(1, QStringLiteral("追記"));
            m->grid(1).setValue(M::kCoSijo, 1, 0.9);
            m->CellChanged(1, M::kCoSijo, 1);
            m->grid(2).setValue(col, 1, 0.8);
            m->grid(2).setValue(other, 1, 0.3);
            m->CellChanged(2, col, 1);
            saveH23(*m);
        }
        EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_SIJO_RITU"), 0.9);
        EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_TATE_SIJO_RITU"), 0.5);
        EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_SENYU_RITU"), 0.8) << senyu;
        EXPECT_EQ(num(QStringLiteral("T_MAN"), units[0], "F_SISAN_KAKAKU"), 720000);
        EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_IKKATU_KAKAKU"), 720000);
        EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_UTIWAKE_TOTAL"), 720000);
        auto m = loadH23();
        EXPECT_EQ(m->group().Number(QStringLiteral("F_MEN_KBN")), 5);
        EXPECT_EQ(m->Text(1), "追記");
        EXPECT_EQ(m->Text(3), "条件");
        EXPECT_EQ(m->grid(1).value(M::kCoSijo, 1), 0.9);
        EXPECT_EQ(m->grid(2).value(col, 1), 0.8);
        EXPECT_EQ(m->Number(11), 720000);
    }
}

// A group without its T_GROUP row loads as empty and is added by the save.
TEST_F(H23ModelTest, MissingGroupRowLoadsEmptyAndIsAdded)
{
    buildH23({{1000000, 0, 0}}, false, false);
    EXPECT_EQ(column(QStringLiteral("T_GROUP"), group, QStringLiteral("F_CODE")), "<none>");
    auto m = loadH23();
    EXPECT_EQ(m->Text(3), "");
    EXPECT_EQ(m->Number(11), 1000000);
    saveH23(*m);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_IKKATU_KAKAKU"), 1000000);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_UTIWAKE_TOTAL"), 1000000);
}

// CreateBun: nothing with "文章自動作成" 0; with 1 the lots, then the cost
// price's added text (ImText1 (1)), then the rate text (ImText1 (20)).
TEST_F(H23ModelTest, CreateBunOrder)
{
    buildH23({{1000000, 0, 0}});
    for (std::int32_t settei : {0, 1}) {
        setOption(group, "文章自動作成", settei);
        OrderModel m;
        m.ReadOptions(hdb, report, group);
        m.Load(hdb);
        m.LoadComputations();
        // One lot row as if the group had one.
        ValueGrid& lots = m.grid(7);
        lots.addRow(0, 0, QString(), QStringLiteral("1"));
        lots.setText(value::kLotNo, 1, QStringLiteral("1"));
        m.SetText(1, QStringLiteral("前"));
        m.SetText(20, QStringLiteral("前"));
        EXPECT_EQ(m.CreateBun(hdb), settei != 0);
        if (settei == 0) {
            EXPECT_TRUE(m.calls.isEmpty());
            EXPECT_EQ(m.Text(1), "前");
            EXPECT_EQ(m.Text(20), "前");
        } else {
            EXPECT_EQ(m.calls, (QStringList{"lot1", "bun2", "bun"}));
            EXPECT_TRUE(m.Text(1).startsWith(QStringLiteral("ウ　個別格差　　："))) << m.Text(1).toStdString();
            EXPECT_TRUE(m.Text(20).startsWith(QStringLiteral("イ　"))) << m.Text(20).toStdString();
        }
    }
}
