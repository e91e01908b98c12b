// The separate condominium cost screen's model: which properties each table
// lists, the site-use-right adjustment and its formulas, the valuation chain
// by the occupancy and deduction options, the appraised value, the totals
// and the lump sum, what saving writes and keeps, and the composed texts.
#include "frmH24Fixture.h"

#include <gtest/gtest.h>

namespace {

class H24ModelTest : public H24Test {};

}  // namespace

// Table 1 the kind-2 lands, table 2 the units right under the group, table 3
// the lands not vacant, tables 4 and 5 every valued property but the land
// holding lands; a unit under a building only in tables 4 and 5.
TEST_F(H24ModelTest, TablesListTheirProperties)
{
    buildH24();
    auto m = loadH24();
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(nodes(*m, M::kShikiti), V({landA, landV, memberLand}));
    EXPECT_EQ(nodes(*m, M::kTate), V({unit1, unit3}));
    EXPECT_EQ(nodes(*m, M::kRiyoken), V({landA, memberLand}));
    const V valued{landA, landV, unit1, unit2, memberLand, unit3};
    EXPECT_EQ(nodes(*m, M::kSeki), valued);
    EXPECT_EQ(nodes(*m, M::kHyoka), valued);
    // The ratio as numerator "/" denominator "×" the right's ratio.
    EXPECT_EQ(m->grid(M::kRiyoken).text(M::kRiWariai, 1), "2500/100000×1.00");
    EXPECT_EQ(m->grid(M::kRiyoken).text(M::kRiNaiyo, 1), "所有権");
    // The adopted depreciation rate of the unit (F_SAIYO_GENKA_CHK 1).
    EXPECT_EQ(m->grid(M::kTate).value(M::kTaGenka, 1), 0.6);
    EXPECT_EQ(m->NTotal(3), 15000000);
    EXPECT_EQ(m->NTotalFormula(3), " + 10,000,000 + 3,000,000 + 2,000,000");
    EXPECT_EQ(m->NTotal(4), 5000000);
    EXPECT_EQ(m->NTotal(1), 5000000);
}

// Buildings and units add their site-use-right price, lands take it off
// ("+ -"), a vacant kind-2 land's blank cell counts 0 whatever is stored;
// a factor multiplies unless 0; the property without row stays 0.
TEST_F(H24ModelTest, SiteRightAdjustment)
{
    buildH24();
    auto m = loadH24();
    ValueGrid& t = m->grid(M::kSeki);
    const struct {
        std::int32_t* node;
        double factor;
        const char* formula;
        double price;
    } cases[] = {
        {&landA, 0, "10000000 + -4000000", 6000000},
        {&landV, 0, "3000000 + 0", 3000000},
        {&unit1, 0, "5000000 + 2000000", 7000000},
        {&unit1, 0.9, "5000000 + 2000000 * 0.9", 6300000},
        {&unit2, 0, "1000000 + 1000000", 2000000},
        {&memberLand, 0, "2000000 + -1000000", 1000000},
        {&unit3, 0, "0 + 0", 0},
    };
    for (const auto& c : cases) {
        const int r = rowOf(*m, M::kSeki, *c.node);
        ASSERT_GT(r, 0);
        t.setValue(M::kSeKobetu, r, c.factor);
        m->CellChanged(M::kSeki, M::kSeKobetu, r);
        EXPECT_EQ(m->CostFormula(r), c.formula) << r;
        EXPECT_EQ(t.value(M::kSeKakaku, r), c.price) << r;
        EXPECT_EQ(m->grid(M::kHyoka).value(M::kHySeki, r), c.price) << r;
    }
    const int vacant = rowOf(*m, M::kSeki, landV);
    EXPECT_TRUE(t.cell(M::kSeSikiti, vacant).blank);
    EXPECT_FALSE(t.cell(M::kSeSikiti, rowOf(*m, M::kSeki, landA)).blank);
}

// "占有減価" 1: the rate before the market rate; 0: column 9 after the
// auction rate; 2: the amount subtracted, " - 0" when 0. A rate of 0 is
// skipped; the auction rate counts whenever it is not 0.
TEST_F(H24ModelTest, ValuationChainByOccupancyOption)
{
    const struct {
        std::int32_t senyu;
        int col;
        double occupancy;
        const char* formula;
        double sisan;
    } cases[] = {
        {1, M::kHySenyuBefore, 0.9, "7000000 * 0.9 * 0.8 * 0.7", 3528000},
        {1, M::kHySenyuBefore, 0, "7000000 * 0.8 * 0.7", 3920000},
        {0, M::kHySenyu, 0.9, "7000000 * 0.8 * 0.7 * 0.9", 3528000},
        {5, M::kHySenyu, 0.5, "7000000 * 0.8 * 0.7 * 0.5", 1960000},
        {2, M::kHySenyuGaku, 0, "7000000 * 0.8 * 0.7 - 0", 3920000},
        {2, M::kHySenyuGaku, 20000, "7000000 * 0.8 * 0.7 - 20000", 3900000},
    };
    buildH24();
    for (const auto& c : cases) {
        setOption(group, "占有減価", c.senyu);
        auto m = loadH24();
        ValueGrid& t = m->grid(M::kHyoka);
        const int r = rowOf(*m, M::kHyoka, unit1);
        for (int col : {int(M::kHySenyuBefore), int(M::kHySenyu), int(M::kHySenyuGaku)})
            EXPECT_EQ(t.hidden(col), col != c.col) << c.senyu << ":" << col;
        t.setValue(M::kHySijo, r, 0.8);
        t.setValue(M::kHyQuelbo, r, 0.7);
        t.setValue(c.col, r, c.occupancy);
        m->CellChanged(M::kHyoka, c.col, r);
        EXPECT_EQ(m->ValueFormula(r), c.formula) << c.senyu;
        EXPECT_EQ(t.value(M::kHySisan, r), c.sisan) << c.senyu;
    }
}

// "その他の控除減価": 0 the rate, 1 the amount, 2 neither, whatever is stored.
TEST_F(H24ModelTest, OtherDeductionByOption)
{
    buildH24();
    hdb.execute(QStringLiteral("UPDATE T_MAN SET F_KOJO_RITU = ?, F_KOJO_GAKU = ? WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(0.5), vb::Variant(1000000.0), vb::Variant(unit1)});
    const struct {
        std::int32_t kojo;
        double sisan;
        const char* formula;
    } cases[] = {
        {0, 3500000, "7000000 * 1 * 0.5"},
        {1, 6000000, "7000000 * 1 - 1000000"},
        {2, 7000000, "7000000 * 1"},
    };
    for (const auto& c : cases) {
        setOption(group, "その他の控除減価", c.kojo);
        auto m = loadH24();
        const int r = rowOf(*m, M::kHyoka, unit1);
        EXPECT_EQ(m->grid(M::kHyoka).value(M::kHySisan, r), c.sisan) << c.kojo;
        EXPECT_EQ(m->ValueFormula(r), c.formula) << c.kojo;
    }
}

// The appraised value: computed and red by the property's own "評価額", else
// typed and black and left alone; the cost total is never rounded and lists
// plain values; the lump sum rounds unless "一括価格" is 1.
TEST_F(H24ModelTest, AppraisedValueTotalsAndLumpSum)
{
    buildH24();
    setOption(unit2, "評価額", 0);
    hdb.execute(QStringLiteral("UPDATE T_MAN SET F_HYOKAGAKU = ? WHERE F_BUKKEN_CODE = ?"),
                {vb::Variant(1234567.0), vb::Variant(unit2)});
    const double plain = 6000000 + 3000000 + 7000000 + 1234567 + 1000000;
    for (std::int32_t ikkatu : {1, 0}) {
        setOption(group, "一括価格", ikkatu);
        auto m = loadH24();
        const ValueGrid& t = m->grid(M::kHyoka);
        const int typed = rowOf(*m, M::kHyoka, unit2);
        const int computed = rowOf(*m, M::kHyoka, unit1);
        EXPECT_FALSE(t.cell(M::kHyHyoka, typed).locked);
        EXPECT_EQ(t.cell(M::kHyHyoka, typed).foreColor, ValueGrid::kBlack);
        EXPECT_EQ(t.value(M::kHyHyoka, typed), 1234567);
        EXPECT_TRUE(t.cell(M::kHyHyoka, computed).locked);
        EXPECT_EQ(t.cell(M::kHyHyoka, computed).foreColor, ValueGrid::kRed);
        EXPECT_EQ(t.value(M::kHyHyoka, computed), 7000000);
        EXPECT_EQ(m->AppraisedFormula(computed), "7000000");
        EXPECT_EQ(m->Number(17), 6000000 + 3000000 + 7000000 + 2000000 + 1000000);
        EXPECT_EQ(m->Formula(17), " + 6000000 + 3000000 + 7000000 + 2000000 + 1000000 + 0");
        const double lump = ikkatu == 1 ? plain : ManCalc::RoundBy(m->option, "一括価格", plain, 0, plain);
        EXPECT_EQ(m->Number(11), lump) << ikkatu;
        EXPECT_EQ(m->Formula(11), " + 6,000,000 + 3,000,000 + 7,000,000 + 1,234,567 + 1,000,000 + 0") << ikkatu;
        EXPECT_EQ(m->group().Number(QStringLiteral("F_UTIWAKE_TOTAL")), lump);
        // A factor of the property whose value is typed still moves the cost total, not its value.
        m->grid(M::kSeki).setValue(M::kSeKobetu, typed, 0.5);
        m->CellChanged(M::kSeki, M::kSeKobetu, typed);
        EXPECT_EQ(m->Number(17), 19000000 - 1000000);
        EXPECT_EQ(t.value(M::kHyHyoka, typed), 1234567);
        EXPECT_EQ(m->Number(11), lump);
    }
}

// Saving writes the factor by kind, the prices, the shown occupancy column
// and the lump sum; it keeps the hidden land-use text and the group's
// other texts, adds no row for the unit without one and sums the land
// holding lands.
TEST_F(H24ModelTest, SavingByTable)
{
    buildH24();
    setOption(group, "占有減価", 1);
    {
        auto m = loadH24();
        ValueGrid& seki = m->grid(M::kSeki);
        ValueGrid& hyoka = m->grid(M::kHyoka);
        const int u = rowOf(*m, M::kSeki, unit1), a = rowOf(*m, M::kSeki, landA);
        seki.setValue(M::kSeKobetu, u, 0.9);
        m->CellChanged(M::kSeki, M::kSeKobetu, u);
        seki.setValue(M::kSeKobetu, a, 1.1);
        m->CellChanged(M::kSeki, M::kSeKobetu, a);
        hyoka.setValue(M::kHySenyuBefore, u, 0.8);
        // The hidden rate after the market corrections is not the one written.
        hyoka.setValue(M::kHySenyu, u, 0.3);
        m->CellChanged(M::kHyoka, M::kHySenyuBefore, u);
        saveH24(*m);
    }
    const QString man = QStringLiteral("T_MAN"), toti = QStringLiteral("T_TOTI");
    EXPECT_EQ(num(man, unit1, "F_KOBETU_RITU"), 0.9);
    EXPECT_EQ(num(man, unit1, "F_SEKI_KAKAKU"), 6300000);
    EXPECT_EQ(num(man, unit1, "F_SENYU_RITU"), 0.8);
    EXPECT_EQ(num(man, unit1, "F_SISAN_KAKAKU"), 5040000);
    EXPECT_EQ(num(man, unit1, "F_HYOKAGAKU"), 5040000);
    EXPECT_EQ(num(toti, landA, "F_KOBETU_RITU2"), 1.1);
    EXPECT_EQ(num(toti, landA, "F_KOBETU_RITU"), 0.98);
    EXPECT_EQ(num(toti, landA, "F_SEKI_KAKAKU"), 6600000);
    EXPECT_EQ(num(toti, landA, "F_SIKITI_KAKAKU"), 4000000);
    // The unit its own screen never stored gets that screen's first row.
    EXPECT_EQ(column(man, unit3, QStringLiteral("F_QUELBO_RITU")), "1");
    EXPECT_EQ(num(toti, parentLand, "F_HYOKAGAKU"), 1000000);
    const QString grp = QStringLiteral("T_GROUP");
    EXPECT_EQ(column(grp, group, QStringLiteral("F_TOTI_RIYU_BUN")), "隠れた建付地の文章");
    EXPECT_EQ(column(grp, group, QStringLiteral("F_SIKITI_BUN")), "敷地の追記");
    EXPECT_EQ(num(grp, group, "F_SEKISAN_TOTAL"), 6600000 + 3000000 + 6300000 + 2000000 + 1000000);
    EXPECT_EQ(num(grp, group, "F_IKKATU_KAKAKU"), num(grp, group, "F_UTIWAKE_TOTAL"));
    // Reloaded, the shown occupancy column reads it back.
    auto again = loadH24();
    EXPECT_EQ(again->grid(M::kHyoka).value(M::kHySenyuBefore, rowOf(*again, M::kHyoka, unit1)), 0.8);
}

// A group without its T_GROUP row loads the record's defaults and gets a row on saving.
TEST_F(H24ModelTest, GroupWithoutRow)
{
    buildH24(false);
    auto m = loadH24();
    EXPECT_EQ(m->Text(8), "");
    EXPECT_EQ(m->grid(M::kHyoka).rowCount(), 6);
    saveH24(*m);
    EXPECT_EQ(num(QStringLiteral("T_GROUP"), group, "F_IKKATU_KAKAKU"), m->Number(11));
}

// Table 4's individual factors: "必要なし" without any text; the rate
// breakdown's auction item by "競売市場性修正率" 1; a one-land lot has no
// labels, an all-vacant lot no building-fit item, and with no standard-lot
// text the lot's text starts on a new line.
TEST_F(H24ModelTest, ComposedTexts)
{
    buildH24();
    setOption(group, "競売市場性修正率", 1);
    auto m = loadH24();
    EXPECT_EQ(m->MakeKobetuKakusaBun(hdb), "ウ　個別格差：必要なし\r\n");
    m->grid(M::kSeki).column(M::kSeKobetu).hidden = true;
    EXPECT_EQ(m->MakeKobetuKakusaBun(hdb), "");
    m->grid(M::kSeki).column(M::kSeKobetu).hidden = false;

    ValueGrid& t = m->grid(M::kHyoka);
    const int r = rowOf(*m, M::kHyoka, unit1);
    t.setValue(M::kHyQuelbo, r, 0.7);
    const QString ritu = *m->MakeBun(hdb);
    EXPECT_TRUE(ritu.startsWith(QStringLiteral("イ　市 場 性 修 正 率 ：必要なし\r\nウ　競売市場性修正率　："
                                               "評価の条件欄記載の不動産競売市場の特殊性等を考慮した。")))
        << ritu.toStdString();
    EXPECT_TRUE(ritu.contains(QStringLiteral("エ　占　有　減　価　率：必要なし"))) << ritu.toStdString();
    EXPECT_TRUE(ritu.contains(QStringLiteral("オ　その他の控除減価　：必要なし"))) << ritu.toStdString();

    const ValueGrid& lots = m->grid(value::kHosei);
    ASSERT_EQ(lots.rowCount(), 3);
    const QString one = *m->MakeHoseiBun(hdb, 1);
    EXPECT_TRUE(one.startsWith(QStringLiteral("\r\nイ　個別格差："))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("ウ　地積："))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("エ　建付"))) << one.toStdString();
    EXPECT_FALSE(one.contains(QStringLiteral("物件"))) << one.toStdString();
    EXPECT_FALSE(one.contains(QStringLiteral("共有持分割合"))) << one.toStdString();
    const QString vacant = *m->MakeHoseiBun(hdb, 2);
    EXPECT_FALSE(vacant.contains(QStringLiteral("建付"))) << vacant.toStdString();
    EXPECT_TRUE(vacant.contains(QStringLiteral("ウ　地積："))) << vacant.toStdString();
}

// A land whose screen never stored its row shows its record's defaults as
// the site-use-right share of table 3, as a stored row shows its own.
TEST_F(H24ModelTest, ALandWithoutItsRowShowsTheDefaultShare)
{
    buildH24();
    hdb.execute("DELETE FROM T_TOTI WHERE F_BUKKEN_CODE = ?", {vb::Variant(landA)});
    auto m = loadH24();
    ASSERT_EQ(nodes(*m, M::kRiyoken), (std::vector<std::int32_t>{landA, memberLand}));
    EXPECT_EQ(m->grid(M::kRiyoken).text(M::kRiWariai, 1), "1/1×1.00");
    // Saved, the land gets the row its own screen's first save adds, the share shown.
    saveH24(*m);
    EXPECT_EQ(column(QStringLiteral("T_TOTI"), landA, QStringLiteral("F_SIKITI_RITU")), "1");
    EXPECT_EQ(column(QStringLiteral("T_TOTI"), landA, QStringLiteral("F_SIKITI_RITU2")), "1");
}
