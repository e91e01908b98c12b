// The comparison-only condominium screen (unit and site as one) without
// widgets: each unit's chain of factors and deductions by the group's
// options, the appraised value by the unit's options, the lump sum, what is
// stored, and the correction-rate text.
#include "frmH27Fixture.h"

#include "screens/value/frmH27Model.h"

#include <gtest/gtest.h>

namespace {

using M27 = frmH27Model;

class H27ModelTest : public H27Test {
protected:
    std::unique_ptr<M27> loadH27() { return loadAs<M27>(); }
    // One unit with the example's values of the comparison table.
    static Fields example()
    {
        return {{"F_HYOJUN_HIJUN", 100}, {"F_YUKA_MEN_CALC2", 50}, {"F_KOBETU_RITU3", 1}, {"F_KOSEIHI", 100},
                {"F_SIJO_RITU3", 0.9},   {"F_QUELBO_RITU", 0.7},   {"F_SENYU_RITU", 0.8}};
    }
};

}  // namespace

// The chain by the occupancy and other-deduction settings: a factor of 0
// is skipped, an occupancy amount of 0 is still written, the share is a
// percentage, the occupancy rate stands before or after the auction rate.
TEST_F(H27ModelTest, RowChainByOptions)
{
    const struct {
        std::int32_t senyu, kojo;
        Fields more;
        double sisan;
        const char* formula;
    } cases[] = {
        {0, 2, {}, 2520, "100 * 50 * 1 * 1 * 0.9 * 0.7 * 0.8"},
        {1, 2, {}, 2520, "100 * 50 * 1 * 1 * 0.8 * 0.9 * 0.7"},
        {2, 2, {{"F_SENYU_GAKU", 0}}, 3150, "100 * 50 * 1 * 1 * 0.9 * 0.7 - 0"},
        {2, 1, {{"F_SENYU_GAKU", 150}, {"F_KOJO_GAKU", 400}}, 2600, "100 * 50 * 1 * 1 * 0.9 * 0.7 - 150 - 400"},
        {0, 0, {{"F_KOJO_RITU", 0.5}, {"F_KOSEIHI", 50}, {"F_KOBETU_RITU3", 0}}, 630,
         "100 * 50 * 0.5 * 0.9 * 0.7 * 0.8 * 0.5"},
    };
    for (const auto& c : cases) {
        Fields fields = example();
        fields.insert(fields.end(), c.more.begin(), c.more.end());
        buildH27({fields});
        setOption(group, "占有減価", c.senyu);
        setOption(group, "その他の控除減価", c.kojo);
        auto m = loadH27();
        ASSERT_EQ(m->grid(2).rowCount(), 1);
        EXPECT_EQ(m->grid(2).value(M27::kHySisan, 1), c.sisan) << c.formula;
        EXPECT_EQ(m->ValueFormula(1), c.formula);
        EXPECT_EQ(m->grid(2).hidden(M27::kHySenyuBefore), c.senyu != 1);
        EXPECT_EQ(m->grid(2).hidden(M27::kHySenyuGaku), c.senyu != 2);
        EXPECT_EQ(m->grid(2).hidden(M27::kHySenyu), c.senyu == 1 || c.senyu == 2);
        if (c.senyu == 0) {
            EXPECT_EQ(m->grid(2).column(M27::kHySenyu).caption, "占有減価(率)");
        }
        EXPECT_EQ(m->grid(2).hidden(M27::kHyKojo), c.kojo != 0);
        EXPECT_EQ(m->grid(2).hidden(M27::kHyKojoGaku), c.kojo != 1);
    }
}

// The appraised value follows the trial price by the unit's own options; a
// unit whose option leaves it to the user keeps what was typed through a
// recomputation, a save and a reload. The lump sum adds them up.
TEST_F(H27ModelTest, AppraisedValueByTheUnitsOwnOption)
{
    buildH27({example(), example()});
    setOption(group, "一括価格", 1);
    setOption(units[1], "評価額", 0);
    hdb.execute(QStringLiteral("UPDATE T_MAN SET F_HYOKAGAKU = ? WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(1234.0), vb::Variant(units[1])});
    {
        auto m = loadH27();
        ValueGrid& t = m->grid(2);
        EXPECT_TRUE(t.cell(M27::kHyHyoka, 1).locked);
        EXPECT_EQ(t.cell(M27::kHyHyoka, 1).foreColor, ValueGrid::kRed);
        EXPECT_EQ(t.value(M27::kHyHyoka, 1), ManCalc::RoundBy(m->PropertyOption(units[0]), "評価額", 2520, 2520, 2520));
        EXPECT_FALSE(t.cell(M27::kHyHyoka, 2).locked);
        EXPECT_EQ(t.cell(M27::kHyHyoka, 2).foreColor, ValueGrid::kBlack);
        EXPECT_EQ(t.value(M27::kHyHyoka, 2), 1234);
        t.setValue(M27::kHySijo, 2, 0.5);
        m->CellChanged(2, M27::kHySijo, 2);
        EXPECT_EQ(t.value(M27::kHySisan, 2), 1400);
        EXPECT_EQ(t.value(M27::kHyHyoka, 2), 1234);
        t.setValue(M27::kHyHyoka, 2, 4321);
        m->CellChanged(2, M27::kHyHyoka, 2);
        EXPECT_EQ(m->Number(11), t.value(M27::kHyHyoka, 1) + 4321);
        EXPECT_EQ(m->Formula(11), " + " + t.text(M27::kHyHyoka, 1) + " + 4,321");
        saveModel(*m);
    }
    auto m = loadH27();
    EXPECT_EQ(m->grid(2).value(M27::kHyHyoka, 2), 4321);
    EXPECT_EQ(m->grid(2).value(M27::kHySisan, 2), 1400);
    EXPECT_EQ(num("T_MAN", units[1], "F_SISAN_KAKAKU"), 1400);
    EXPECT_EQ(num("T_GROUP", group, "F_UTIWAKE_TOTAL"), num("T_GROUP", group, "F_IKKATU_KAKAKU"));
}

// Shown share columns take no part in the price.
TEST_F(H27ModelTest, ShareColumnsChangeNothing)
{
    Fields fields = example();
    fields.insert(fields.end(), {{"F_KYOYU_BUNSI2", 1}, {"F_KYOYU_BUNBO2", 3}});
    buildH27({fields});
    double hidden = 0;
    for (std::int32_t kyoyu : {0, 1}) {
        setOption(group, "共有持分割合", kyoyu);
        auto m = loadH27();
        EXPECT_EQ(m->grid(2).hidden(M27::kHyBunsi), kyoyu == 0);
        EXPECT_EQ(m->grid(2).hidden(M27::kHyBunbo), kyoyu == 0);
        EXPECT_EQ(m->grid(2).value(M27::kHyBunbo, 1), 3);
        if (kyoyu == 0)
            hidden = m->grid(2).value(M27::kHySisan, 1);
        else
            EXPECT_EQ(m->grid(2).value(M27::kHySisan, 1), hidden);
    }
    EXPECT_EQ(hidden, 2520);
}

// A land left in the group by a format change is not listed and its row is
// not touched; the units after it are valued. The unit screen's values go
// back exactly as stored, whatever the columns show; the market rate is
// written twice and the occupancy rate from its shown column.
TEST_F(H27ModelTest, UnitsOnlyAndExactValuesStored)
{
    std::int32_t land = 0, later = 0;
    buildH27({example()}, 6, [&](ReportBuilder& b) {
        land = b.node(2, QStringLiteral("1"), group);
        b.row<ClsTToti>(land, {{ClsTToti::col("F_HYOKAGAKU"), vb::Variant(777.0)},
                               {ClsTToti::col("F_SENYU_RITU"), vb::Variant(0.3)}});
        later = b.node(5, QStringLiteral("2"), group);
        b.row<ClsTMan>(later, {{ClsTMan::col("F_HYOJUN_HIJUN"), vb::Variant(200.4)},
                               {ClsTMan::col("F_YUKA_MEN_CALC2"), vb::Variant(10.125)},
                               {ClsTMan::col("F_KOBETU_RITU3"), vb::Variant(0.875)},
                               {ClsTMan::col("F_SIJO_RITU"), vb::Variant(0.1)}});
    });
    setOption(group, "占有減価", 1);
    {
        auto m = loadH27();
        ValueGrid& t = m->grid(2);
        ASSERT_EQ(t.rowCount(), 2);
        EXPECT_EQ(t.row(2).node, later);
        EXPECT_EQ(t.text(M27::kHyKobetu, 2), "0.88");
        EXPECT_EQ(t.value(M27::kHySisan, 2), 1783);  // 200 * 10.13 * 0.88 as shown, half up
        t.setValue(M27::kHySijo, 2, 0.8);
        t.setValue(M27::kHySenyuBefore, 2, 0.6);
        m->CellChanged(2, M27::kHySijo, 2);
        saveModel(*m);
    }
    EXPECT_EQ(num("T_MAN", later, "F_KOBETU_RITU3"), 0.875);
    EXPECT_EQ(num("T_MAN", later, "F_YUKA_MEN_CALC2"), 10.125);
    EXPECT_EQ(num("T_MAN", later, "F_HYOJUN_HIJUN"), 200.4);
    EXPECT_EQ(num("T_MAN", later, "F_SIJO_RITU3"), 0.8);
    EXPECT_EQ(num("T_MAN", later, "F_SIJO_RITU"), 0.8);
    EXPECT_EQ(num("T_MAN", later, "F_SENYU_RITU"), 0.6);
    EXPECT_EQ(num("T_TOTI", land, "F_HYOKAGAKU"), 777);
    EXPECT_EQ(num("T_TOTI", land, "F_SENYU_RITU"), 0.3);
}

// A group without units: an empty table and 0; a group without its row shows
// the record's defaults and saving adds the row.
TEST_F(H27ModelTest, EmptyGroupAndMissingGroupRow)
{
    buildH27({});
    auto m = loadH27();
    EXPECT_EQ(m->grid(2).rowCount(), 0);
    EXPECT_EQ(m->Number(11), 0);
    EXPECT_EQ(m->group().Number(QStringLiteral("F_MEN_KBN")), 3);
    EXPECT_TRUE(m->Text(3).isEmpty());
    m->SetText(7, QStringLiteral("追記"));
    saveModel(*m);
    EXPECT_EQ(column("T_GROUP", group, "F_SONOTA_BUN"), "追記");
    EXPECT_EQ(num("T_GROUP", group, "F_MEN_KBN"), 3);
    EXPECT_EQ(num("T_GROUP", group, "F_IKKATU_KAKAKU"), 0);
}

// The example's three lines; one row without labels; the auction sentence
// only when some rate is neither 0 nor 1.
TEST_F(H27ModelTest, CorrectionRateText)
{
    const auto unit = [](double sijo, double quelbo, double senyu) {
        return Fields{{"F_HYOJUN_HIJUN", 100}, {"F_SIJO_RITU3", sijo}, {"F_QUELBO_RITU", quelbo}, {"F_SENYU_RITU", senyu}};
    };
    const struct {
        std::vector<Fields> units;
        std::int32_t quelbo;
        const char* expected;
    } cases[] = {
        {{unit(1, 0.7, 0.8), unit(0.95, 0.7, 1)}, 0,
         "エ　市 場 性 修 正 率 ：物件2 0.95 \r\n"
         "オ　競売市場性修正率　：物件1 0.70 物件2 0.70 \r\n"
         "カ　占　有　減　価　率：物件1 0.80 "},
        {{unit(0.95, 0.7, 1)}, 0,
         "エ　市 場 性 修 正 率 ：0.95 \r\n"
         "オ　競売市場性修正率　：0.70 \r\n"
         "カ　占　有　減　価　率：必要なし"},
        {{unit(1, 1, 1), unit(1, 1, 1)}, 1,
         "エ　市 場 性 修 正 率 ：必要なし\r\n"
         "オ　競売市場性修正率　：必要なし\r\n"
         "カ　占　有　減　価　率：必要なし"},
        {{unit(1, 0.7, 1)}, 1,
         "エ　市 場 性 修 正 率 ：必要なし\r\n"
         "オ　競売市場性修正率　：評価の条件欄記載の不動産競売市場の特殊性等を考慮した。\r\n"
         "カ　占　有　減　価　率：必要なし"},
    };
    for (const auto& c : cases) {
        buildH27(c.units);
        setOption(group, "競売市場性修正率", c.quelbo);
        auto m = loadH27();
        EXPECT_EQ(m->MakeBun(hdb).value_or("?"), c.expected);
    }
}
