// The H27 standard value screen frmH216 (format 18): the cost prices from
// the signed land-use right term, the price shares, the reconciliation, the
// valuation rows and the deduction base, the sentences byte for byte, the
// write-back, and the window: weights typed by keys recomputing the rows and
// the lump sum, the other-deduction breakdown reaching its row, the area
// basis surviving close and reopen.
#include "ValueFixture.h"
#include "common/widgets/FormLifetime.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTShueki.h"
#include "screens/value/H216Layout.h"
#include "screens/value/H216Routines.h"
#include "screens/value/H216ValueModel.h"
#include "screens/value/H216ValueScreen.h"
#include "screens/value/ValueForms.h"

#include <gtest/gtest.h>

namespace {

using namespace value;

class H216ValueTest : public ValueFormsTest {
protected:
    // A format-18 group: land 1 (lot "1", 50,000,000 with a land-use right of
    // 10,000,000), vacant land 2 (lot "2", 20,000,000), building 3 (30,000,000
    // with 5,000,000), a site outside the case 5 and one outside the petition
    // 6 (lot "2"), an income node of 45,000,000.
    void buildH216()
    {
        ReportBuilder b(hdb, QStringLiteral("Ｈ２７"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), 18);
        const auto d = [](double v) { return vb::Variant(v); };
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        land2 = b.node(2, QStringLiteral("2"), group, lot("2"));
        building = b.node(3, QStringLiteral("3"), group);
        outside = b.node(10, QStringLiteral("5"), group, lot("2"));
        petition = b.node(15, QStringLiteral("6"), group, lot("2"));
        b.row<ClsTToti>(land1, {{ClsTToti::col("F_KISO_KAKAKU"), d(50000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(10000000)},
                                {ClsTToti::col("F_SENYU_RITU"), d(0.7)}, {ClsTToti::col("F_TAINOKANRIHI_RITU"), d(0.95)},
                                {ClsTToti::col("F_HIKIUKESAIMU"), d(123000)}, {ClsTToti::col("F_TOTI_SIJO_RITU"), d(0.85)}});
        b.row<ClsTToti>(land2, {{ClsTToti::col("F_KISO_KAKAKU"), d(20000000)}, {ClsTToti::col("F_RUIKEI"), d(1)},
                                {ClsTToti::col("F_SENYU_RITU"), d(0.7)}});
        b.row<ClsTTate>(building, {{ClsTTate::col("F_KISO_KAKAKU"), d(30000000)}, {ClsTTate::col("F_SIKITI_KAKAKU"), d(5000000)},
                                   {ClsTTate::col("F_SENYU_RITU"), d(0.7)}});
        for (std::int32_t n : {outside, petition})
            b.row<ClsTToti>(n, {{ClsTToti::col("F_KISO_KAKAKU"), d(5000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(3000000)}});
        const std::int32_t income = b.node(6, QStringLiteral("収1"), group);
        b.row<ClsTShueki>(income, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(45000000)}});
    }
    void options(const std::vector<std::pair<const char*, std::int32_t>>& settings)
    {
        for (const auto& [item, settei] : settings)
            option(group, QString::fromUtf8(item), settei);
    }
    std::unique_ptr<H216ValueModel> load()
    {
        auto m = std::make_unique<H216ValueModel>();
        m->ReadOptions(hdb, report, group);
        m->Clear();
        m->LoadRecords(hdb);
        m->LoadComputations();
        return m;
    }
    static H216Routines& routines(H216ValueModel& m) { return dynamic_cast<H216Routines&>(m.routines()); }
    static std::vector<std::int32_t> nodes(const ValueGrid& t)
    {
        std::vector<std::int32_t> out;
        for (int r = 1; r <= t.rowCount(); ++r)
            out.push_back(t.row(r).node);
        return out;
    }
    H216ValueScreen* open()
    {
        auto* s = qobject_cast<H216ValueScreen*>(NewFormByName(QStringLiteral("frmH216")));
        if (s)
            s->ShowForm(reportFolder, report, group, false);
        return s;
    }

    std::int32_t petition = 0;
    ui::MsgRecorder boxes;
};

}  // namespace

// The tables: every valued land kind in the land table, the site-use right
// table without vacant land; the cost-price and valuation tables hold the
// lands of kind 2 and the building only, the land's land-use right deducted
// and the building's added, the vacant land's cell blank; without a group
// row the cleared record's weights 1 and 1 and the area basis 3.
TEST_F(H216ValueTest, LoadsTheTablesAndTheCostPrices)
{
    buildH216();
    auto m = load();
    EXPECT_EQ(nodes(m->grid(kToti)), (std::vector<std::int32_t>{land1, land2, outside, petition}));
    EXPECT_EQ(nodes(m->grid(kH216Sikiti)), (std::vector<std::int32_t>{land1, outside, petition}));
    EXPECT_EQ(nodes(m->grid(kCost)), (std::vector<std::int32_t>{land1, land2, building}));
    EXPECT_EQ(nodes(m->grid(kHyoka)), (std::vector<std::int32_t>{land1, land2, building}));
    const ValueGrid& cost = m->grid(kCost);
    EXPECT_FALSE(cost.hidden(kScKind));
    struct Row {
        int row;
        double term;
        double seki;
        bool blank;
    } rows[] = {{1, -10000000, 40000000, false}, {2, 0, 20000000, true}, {3, 5000000, 35000000, false}};
    for (const Row& r : rows) {
        EXPECT_EQ(cost.value(kScSikiti, r.row), r.term) << r.row;
        EXPECT_EQ(cost.value(kScSeki, r.row), r.seki) << r.row;
        EXPECT_EQ(cost.cell(kScSikiti, r.row).blank, r.blank) << r.row;
    }
    EXPECT_EQ(cost.value(kScSijo, 1), 0.85);
    EXPECT_EQ(m->number(kH216SekisanBox).number(), 95000000);
    EXPECT_EQ(m->number(kH216ShuekiBox).number(), 45000000);
    EXPECT_EQ(m->number(kH216SekisanKajuBox).number(), 1);
    EXPECT_EQ(m->number(kH216ShuekiKajuBox).number(), 1);
    EXPECT_EQ(m->menKbn, 3);
    EXPECT_EQ(m->totals[5].number(), 16000000);
    EXPECT_TRUE(m->grid(kHyoka).hidden(kHvHikiuke));
    EXPECT_EQ(m->grid(kHyoka).value(kHvTaino, 1), 0.95);
}

// The layout by options: the occupancy rate in the cost-price table under
// setting 4 (multiplying the cost price; 0 no factor), else the valuation
// table's columns; the market columns of the tables; the other deduction.
TEST_F(H216ValueTest, LayoutByOptions)
{
    struct Case {
        std::vector<std::pair<const char*, std::int32_t>> options;
        std::vector<int> costShown, costHidden, hyokaShown, hyokaHidden, totiShown, totiHidden;
    } cases[] = {
        {{{"占有減価", 4}, {"市場性修正率", 2}, {"その他の控除減価", 1}},
         {kScSenyu}, {6, 7, 8, 9, 10, 11}, {kHvKojoButton, kHvKojoGaku},
         {kHvSenyuBefore, kHvSenyuAfter, kHvSenyuGaku, kHvSijo, kHvSijoButton, kHvKojoRitu, kHvHikiuke}, {10}, {8, 9}},
        {{{"占有減価", 1}, {"市場性修正率", 3}, {"その他の控除減価", 2}, {"共有持分割合", 1}},
         {}, {kScSenyu}, {kHvSenyuBefore, kHvSijo, kHvSijoButton, kHvQuelbo},
         {kHvSenyuAfter, kHvSenyuGaku, kHvKojoButton, kHvKojoRitu, kHvKojoGaku, kHvTaino}, {8, 9}, {10}},
        {{{"占有減価", 2}, {"市場性修正率", 1}, {"その他の控除減価", 0}},
         {}, {kScSenyu}, {kHvSenyuGaku, kHvSijo, kHvKojoButton, kHvKojoRitu}, {kHvSenyuBefore, kHvSenyuAfter, kHvKojoGaku},
         {10}, {}},
        {{{"占有減価", 0}, {"市場性修正率", 0}, {"その他の控除減価", 5}},
         {}, {kScSenyu}, {kHvSenyuAfter, kHvKojoButton, kHvKojoRitu}, {kHvSenyuBefore, kHvSenyuGaku, kHvKojoGaku, kHvSijo},
         {}, {10}},
    };
    buildH216();
    for (const Case& c : cases) {
        options(c.options);
        auto m = load();
        const auto check = [](const ValueGrid& t, const std::vector<int>& cols, bool hidden, const char* what) {
            for (int col : cols)
                EXPECT_EQ(t.hidden(col), hidden) << what << " " << col;
        };
        check(m->grid(kCost), c.costShown, false, "cost");
        check(m->grid(kCost), c.costHidden, true, "cost");
        check(m->grid(kHyoka), c.hyokaShown, false, "hyoka");
        check(m->grid(kHyoka), c.hyokaHidden, true, "hyoka");
        check(m->grid(kToti), c.totiShown, false, "toti");
        check(m->grid(kToti), c.totiHidden, true, "toti");
    }
    EXPECT_EQ(load()->grid(kHyoka).column(kHvSenyuAfter).caption, "占有減価(率)");
    // Setting 4: a rate of 0.9 multiplies the cost price, 0 leaves it.
    options({{"占有減価", 4}});
    auto m = load();
    ValueGrid& cost = m->grid(kCost);
    cost.setValue(kScSenyu, 1, 0.9);
    cost.setValue(kScSenyu, 3, 0);
    m->CellChanged(kCost, kScSenyu, 1);
    EXPECT_EQ(cost.value(kScSeki, 1), 36000000);
    EXPECT_EQ(cost.value(kScSeki, 3), 35000000);
}

// The price shares of the cost total at one decimal (half up): the last row
// with a cost price makes up a sum other than 100 and the warning shows; a
// total of 0 gives 0 without a warning.
TEST_F(H216ValueTest, PriceShares)
{
    struct Case {
        std::vector<double> prices;
        std::vector<double> shares;
        bool warning;
    } cases[] = {
        {{10000000, 20000000, 0}, {33.3, 66.7, 0}, false},
        {{10000000, 10000000, 10000000}, {33.3, 33.3, 33.4}, true},
        {{10000000, 10000000, 0}, {50, 50, 0}, false},
        {{0, 0, 0}, {0, 0, 0}, false},
    };
    buildH216();
    for (const Case& c : cases) {
        auto m = load();
        ValueGrid& cost = m->grid(kCost);
        for (int r = 1; r <= 3; ++r) {
            cost.setValue(kScKiso, r, c.prices[std::size_t(r - 1)]);
            cost.setValue(kScSikiti, r, 0);
        }
        routines(*m).RecalcAll(*m);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_DOUBLE_EQ(cost.value(kScShare, r), c.shares[std::size_t(r - 1)]) << c.prices[0] << " row " << r;
            EXPECT_DOUBLE_EQ(m->grid(kHyoka).value(kHvShare, r), c.shares[std::size_t(r - 1)]) << r;
        }
        EXPECT_EQ(m->shareWarning, c.warning) << c.prices[0];
    }
}

// 調整価格 = S × wS / W + I × wI / W to the yen; weights 0 give 0 (and 評価額
// 0 under "調整後価格"); an income of 0 still counts its weight.
TEST_F(H216ValueTest, ReconcilesByTheWeights)
{
    struct Case {
        double cost, ws, income, wi, reconciled;
    } cases[] = {
        {60000000, 2, 45000000, 1, 55000000},
        {60000000, 0, 45000000, 0, 0},
        {60000000, 1, 0, 1, 30000000},
    };
    buildH216();
    options({{"調整後価格", 1}});
    for (const Case& c : cases) {
        auto m = load();
        m->number(kH216SekisanBox).setValue(c.cost);
        m->number(kH216SekisanKajuBox).setValue(c.ws);
        m->number(kH216ShuekiBox).setValue(c.income);
        m->number(kH216ShuekiKajuBox).setValue(c.wi);
        m->NumberChanged(kH216ShuekiKajuBox);
        EXPECT_EQ(m->number(kH216ChoseiBox).number(), c.reconciled) << c.ws << ":" << c.wi;
        EXPECT_EQ(m->number(kH216HyokaBox).number(), c.reconciled) << c.ws << ":" << c.wi;
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(m->grid(kHyoka).value(kHvChosei, r), c.reconciled) << r;
    }
}

// One valuation row and the price the other-deduction breakdown is given:
// the occupancy rate before or after the market corrections gives the same
// result, the amount is subtracted after the auction correction, the
// other-deduction amount after that.
TEST_F(H216ValueTest, ValuationRowAndDeductionBase)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::int32_t>> options;
        std::vector<std::pair<int, double>> cells;
        double share, p, sisan, base;
    } cases[] = {
        {"occupancy after the market", {{"占有減価", 0}},
         {{kHvSijo, 0.9}, {kHvQuelbo, 0.7}, {kHvSenyuAfter, 0.8}, {kHvKojoRitu, 0.95}}, 40, 100000000, 19152000, 20160000},
        {"occupancy before the market", {{"占有減価", 1}},
         {{kHvSijo, 0.9}, {kHvQuelbo, 0.7}, {kHvSenyuBefore, 0.8}, {kHvKojoRitu, 0.95}}, 40, 100000000, 19152000, 20160000},
        {"occupancy amount", {{"占有減価", 2}},
         {{kHvSijo, 0.9}, {kHvQuelbo, 0.7}, {kHvSenyuGaku, 3000000}, {kHvKojoRitu, 0.95}}, 40, 100000000, 21090000, 22200000},
        {"other deduction amount", {{"占有減価", 0}, {"その他の控除減価", 1}},
         {{kHvSijo, 0.9}, {kHvQuelbo, 0.7}, {kHvSenyuAfter, 0.8}, {kHvKojoGaku, 1000000}}, 40, 100000000, 19160000, 20160000},
        {"rates of 0 are no factors", {{"占有減価", 0}},
         {{kHvSijo, 0}, {kHvQuelbo, 0}, {kHvSenyuAfter, 0}, {kHvKojoRitu, 0}}, 33.3, 90000000, 29970000, 29970000},
        {"the other share", {{"占有減価", 0}}, {{kHvSijo, 1}, {kHvQuelbo, 1}, {kHvSenyuAfter, 1}, {kHvKojoRitu, 1}}, 66.7,
         90000000, 60030000, 60030000},
    };
    buildH216();
    option(land1, QStringLiteral("評価額"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options({{"市場性修正率", 1}, {"その他の控除減価", 0}, {"調整後価格", 0}});
        options(c.options);
        auto m = load();
        m->number(kH216HyokaBox).setValue(c.p);
        m->grid(kCost).setValue(kScShare, 1, c.share);
        ValueGrid& t = m->grid(kHyoka);
        for (const auto& [col, v] : c.cells)
            t.setValue(col, 1, v);
        t.setValue(kHvHyoka, 1, 1234);
        routines(*m).CalcHyokaRow(*m, 1, -1);
        EXPECT_EQ(t.value(kHvSisan, 1), c.sisan);
        EXPECT_EQ(H216Routines::GetKojoBaseKakaku(*m, 1, true), c.base);
        EXPECT_EQ(t.value(kHvHyoka, 1), 1234);
    }
}

// The texts byte for byte: the applied rates lettered from ウ, the
// other-deduction sentences (an amount of 1 yen is a deduction), the
// cost-price note under setting 4 only, the reconciliation's reason.
TEST_F(H216ValueTest, Sentences)
{
    struct Case {
        std::vector<std::pair<const char*, std::int32_t>> options;
        std::vector<std::pair<int, double>> cells;  // row 1 of the valuation table
        const char* text;
    } cases[] = {
        {{{"占有減価", 0}, {"市場性修正率", 1}, {"競売市場性修正率", 1}, {"その他の控除減価", 0}},
         {},
         "ウ　市　場　性　修　正：必要なし\r\nエ　競売市場性修正　　：必要なし\r\nオ　占　有　減　価　率：必要なし\r\n"
         "カ　その他の控除減価(敷金等)：買受人の引受となるべき敷金等の預り金を控除するが、本件の場合必要なし。"},
        {{{"占有減価", 1}, {"市場性修正率", 1}, {"競売市場性修正率", 0}, {"その他の控除減価", 0}},
         {{kHvSijo, 0.9}, {kHvSenyuBefore, 0.8}, {kHvKojoRitu, 0.95}},
         "ウ　占　有　減　価　率：物件1 0.80 \r\nエ　市　場　性　修　正：地域における中古マンション市場の取引動向等を考慮した。\r\n"
         "オ　競売市場性修正　　：必要なし\r\nカ　その他の控除減価(敷金等)：買受人の引受となるべき敷金等の預り金を控除する。"},
        {{{"占有減価", 2}, {"市場性修正率", 0}, {"競売市場性修正率", 2}, {"その他の控除減価", 1}},
         {{kHvKojoGaku, 1}, {kHvQuelbo, 0.7}},
         "ウ　競売市場性修正　　：「第２　評価の条件」欄記載の競売市場の特殊性による修正率\r\nエ　占　有　減　価　額：必要なし\r\n"
         "オ　その他の控除減価(敷金等)：買受人の引受となるべき敷金等の預り金を控除する。"},
        {{{"占有減価", 4}, {"市場性修正率", 0}, {"競売市場性修正率", 1}, {"その他の控除減価", 1}},
         {},
         "ウ　競売市場性修正　　：必要なし\r\n"
         "エ　その他の控除減価(敷金等)：買受人の引受となるべき敷金等の預り金を控除するが、本件の場合必要なし。"},
    };
    buildH216();
    for (const Case& c : cases) {
        options(c.options);
        auto m = load();
        ValueGrid& t = m->grid(kHyoka);
        for (int r = 1; r <= t.rowCount(); ++r)
            for (int col : {kHvSenyuBefore, kHvSijo, kHvQuelbo, kHvSenyuAfter, kHvKojoRitu})
                t.setValue(col, r, 1);
        for (const auto& [col, v] : c.cells)
            t.setValue(col, 1, v);
        EXPECT_EQ(m->routines().MakeHoseiRituBun(*m, hdb), QString::fromUtf8(c.text));
    }

    // The cost-price note.
    options({{"占有減価", 4}});
    auto m = load();
    ValueGrid& cost = m->grid(kCost);
    for (int r = 1; r <= 3; ++r)
        cost.setValue(kScSenyu, r, r == 1 ? 0.9 : 1);
    EXPECT_EQ(H216Routines::MakeSekisanTuikiBun(*m), "ウ　占有減価：物件1 0.90 ");
    cost.setValue(kScSenyu, 1, 1);
    EXPECT_EQ(H216Routines::MakeSekisanTuikiBun(*m), "ウ　占有減価：必要なし");
    options({{"占有減価", 0}});
    EXPECT_EQ(H216Routines::MakeSekisanTuikiBun(*load()), "");

    // The reconciliation's reason.
    struct Reason {
        double cost, ws, income, wi;
        const char* text;
    } reasons[] = {
        {60000000, 2, 45000000, 1, "※物件の個別性を反映した①と収益性を反映した②を2：1で加重平均後、調整した。\r\n"},
        {0, 1, 45000000, 1, "※収益性を反映した①を1で加重平均後、調整した。\r\n"},
        {60000000, 1.5, 0, 1, "※物件の個別性を反映した①を1.5で加重平均後、調整した。\r\n"},
        {0, 1, 0, 1, "※をで加重平均後、調整した。\r\n"},
    };
    for (const Reason& r : reasons) {
        m->number(kH216SekisanBox).setValue(r.cost);
        m->number(kH216SekisanKajuBox).setValue(r.ws);
        m->number(kH216ShuekiBox).setValue(r.income);
        m->number(kH216ShuekiKajuBox).setValue(r.wi);
        EXPECT_EQ(H216Routines::MakeChoseiRiyuBun(*m), QString::fromUtf8(r.text));
    }
}

// Saving: the group (F_UTIWAKE_TOTAL the lump sum, the area basis), every
// property's start value the group's 評価額, the cost prices and shares, the
// occupancy rate from the cost-price table under setting 4, the hidden
// columns as loaded; an area basis outside the list is kept when the
// printout names it (4, 5), else saved as -1.
TEST_F(H216ValueTest, SavesGroupAndProperties)
{
    buildH216();
    options({{"占有減価", 4}, {"調整後価格", 1}});
    auto m = load();
    m->number(kH216SekisanKajuBox).setValue(2);
    m->NumberChanged(kH216SekisanKajuBox);
    m->grid(kCost).setValue(kScSenyu, 3, 0.9);
    m->CellChanged(kCost, kScSenyu, 3);
    m->menKbn = 1;
    m->texts[6] = QStringLiteral("過程");
    saveModel(*m);
    const QString appraised = column("T_GROUP", group, "F_CHOSEI_KAKAKU");
    EXPECT_EQ(appraised, vb::CStr(m->number(kH216HyokaBox).number()));
    EXPECT_NE(appraised, "0");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), column("T_GROUP", group, "F_IKKATU_KAKAKU"));
    EXPECT_EQ(column("T_GROUP", group, "F_MEN_KBN"), "1");
    EXPECT_EQ(column("T_GROUP", group, "F_SEKISAN_KAJU"), "2");
    EXPECT_EQ(column("T_GROUP", group, "F_HYOKAGAKU_SANSHUTU_BUN"), "過程");
    for (std::int32_t land : {land1, land2})
        EXPECT_EQ(column("T_TOTI", land, "F_CHOSEI_KAKAKU"), appraised);
    EXPECT_EQ(column("T_TATE", building, "F_CHOSEI_KAKAKU"), appraised);
    EXPECT_EQ(column("T_TATE", building, "F_SEKI_KAKAKU"), "31500000");
    EXPECT_EQ(column("T_TATE", building, "F_SENYU_RITU"), "0.9");
    EXPECT_EQ(column("T_TOTI", land1, "F_SENYU_RITU"), "0.7");
    EXPECT_EQ(column("T_TOTI", land1, "F_TAINOKANRIHI_RITU"), "0.95");
    EXPECT_EQ(column("T_TOTI", land1, "F_HIKIUKESAIMU"), "123000");
    EXPECT_EQ(column("T_TOTI", land1, "F_TOTI_SIJO_RITU"), "0.85");
    EXPECT_EQ(column("T_TOTI", outside, "F_CHOSEI_KAKAKU"), "0");

    for (const auto& [stored, saved] : {std::pair{4, "4"}, std::pair{5, "5"}, std::pair{7, "-1"}, std::pair{-1, "-1"}}) {
        hdb.execute("UPDATE T_GROUP SET F_MEN_KBN = ? WHERE F_LINK_CODE = ?",
                    {vb::Variant(std::int16_t(stored)), vb::Variant(report)});
        auto again = load();
        EXPECT_EQ(again->menKbn, stored);
        saveModel(*again);
        EXPECT_EQ(column("T_GROUP", group, "F_MEN_KBN"), saved) << stored;
    }
}

// Opening and closing the window twice leaves the figures of the hidden
// columns as stored: a co-ownership share with decimals, rates with three
// decimals, a market rate of the valuation table while its column is hidden;
// the caption of the process text.
TEST_F(H216ValueTest, CloseKeepsTheFiguresOfHiddenColumns)
{
    buildH216();
    options({{"市場性修正率", 2}, {"その他の控除減価", 1}});
    const auto d = [](double v) { return vb::Variant(v); };
    hdb.execute("UPDATE T_TOTI SET F_KYOYU_BUNSI = ?, F_KYOYU_BUNBO = ?, F_KOBETU_RITU2 = ?, F_TOTI_SIJO_RITU = ?, "
                "F_SIJO_RITU = ?, F_KOJO_RITU = ? WHERE F_BUKKEN_CODE = ?",
                {d(12.5), d(100.25), d(0.875), d(0.855), d(0.955), d(0.935), vb::Variant(land1)});
    hdb.execute("UPDATE T_TATE SET F_KYOYU_BUNSI = ?, F_TATE_SIJO_RITU = ? WHERE F_BUKKEN_CODE = ?",
                {d(1.5), d(0.905), vb::Variant(building)});
    const std::pair<const char*, const char*> stored[] = {
        {"F_KYOYU_BUNSI", "12.5"}, {"F_KYOYU_BUNBO", "100.25"}, {"F_KOBETU_RITU2", "0.875"},
        {"F_TOTI_SIJO_RITU", "0.855"}, {"F_SIJO_RITU", "0.955"}, {"F_KOJO_RITU", "0.935"}};
    for (int round = 1; round <= 2; ++round) {
        H216ValueScreen* s = open();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(keys::showActive(s));
        if (round == 1) {
            // The caption over the text of the process.
            QStringList captions;
            for (const ctl::Label* l : s->findChildren<ctl::Label*>())
                captions << l->caption();
            EXPECT_TRUE(captions.contains(QStringLiteral("【評価額算出の過程】")));
        }
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto& [col, value] : stored)
            EXPECT_EQ(column("T_TOTI", land1, QString::fromLatin1(col)), value) << col << " after close " << round;
        EXPECT_EQ(column("T_TATE", building, "F_KYOYU_BUNSI"), "1.5") << round;
        EXPECT_EQ(column("T_TATE", building, "F_TATE_SIJO_RITU"), "0.905") << round;
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A lot's correction text: the market part "　市場性修正　：" only with a
// land's market text, else dropped with its sign used; the share part only
// while its land-table column shows.
TEST_F(H216ValueTest, LotCorrectionTextDropsAnEmptyMarketPart)
{
    buildH216();
    options({{"市場性修正率", 1}, {"共有持分割合", 0}});
    auto m = load();
    ASSERT_FALSE(m->grid(kToti).hidden(10));
    EXPECT_EQ(m->routines().MakeHoseiBun(*m, hdb, 1),
              "\r\nイ　個別格差：必要なし\r\nウ　地積：登記記載の地積。\r\nエ　建付減価：1.00　\r\nオ　市場性修正　：0.85補正　");
    hdb.execute("UPDATE T_TOTI SET F_TOTI_SIJO_RITU = 0 WHERE F_BUKKEN_CODE = ?", {vb::Variant(land1)});
    EXPECT_EQ(m->routines().MakeHoseiBun(*m, hdb, 1),
              "\r\nイ　個別格差：必要なし\r\nウ　地積：登記記載の地積。\r\nエ　建付減価：1.00　");
}

namespace {

// The other-deduction breakdown by name as CallSonotaKojo opens it.
class H216KojoStub : public QWidget {
    Q_OBJECT
public:
    static inline int result = -1;
    static inline double price = 0;
    Q_INVOKABLE int ShowForm(const QString&, int, int, double p)
    {
        price = p;
        return result;
    }
    Q_INVOKABLE double SonotaRitu() { return 0.9; }
    Q_INVOKABLE double SonotaGokei() { return 500000; }
};

}  // namespace

// The window: the weights typed by keys recompute the rows and the lump sum;
// その他内訳 opens the other-deduction breakdown with the row's price and its
// rate reaches the row (a cancel changes nothing); the area basis chosen
// survives close and reopen; both pages grabbed.
TEST_F(H216ValueTest, WindowWeightsDeductionAndAreaBasis)
{
    buildH216();
    options({{"調整後価格", 1}, {"その他の控除減価", 0}, {"文章自動作成", 1}, {"市場性修正率", 1}});
    RegisterForm(QStringLiteral("frmDlgSonotaKojo"), [] { return new H216KojoStub; });
    H216ValueScreen* s = open();
    ASSERT_NE(s, nullptr);
    s->resize(1200, 800);
    ASSERT_TRUE(keys::showActive(s));
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（１６ Ｈ２７土地建物標準書式(原価法＋収益)）");
    EXPECT_EQ(s->FormatLabel()->text(), "16");
    EXPECT_EQ(s->JumpButton(0)->caption(), "1 積算価格");
    EXPECT_EQ(s->JumpButton(1)->caption(), "2 評価額決定");
    // Both lot tables name a lot by its lands' signs.
    for (int grid : {kHosei, kKakutiBun})
        EXPECT_EQ(s->vaSpread1(grid)->getTextAt(3, 0), "土地符号") << grid;
    shot(*s->Page(1), QStringLiteral("frmH216-1"));
    ASSERT_EQ(s->MenKbn()->listCount(), 4);
    EXPECT_EQ(s->MenKbn()->listIndex(), 3);
    EXPECT_EQ(s->ImNumber1[kH216ChoseiBox]->value(), 70000000);

    ASSERT_TRUE(keys::focus(s->ImNumber1[kH216SekisanKajuBox]));
    keys::type("2");
    keys::enter();
    // (95,000,000 × 2 + 45,000,000) ÷ 3.
    EXPECT_EQ(s->ImNumber1[kH216ChoseiBox]->value(), 78333333);
    const double p = s->ImNumber1[kH216HyokaBox]->value();
    EXPECT_GT(p, 0);
    ClaSpread& t = s->Spread(kHyoka);
    double sum = 0;
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(t.CellValue(kHvChosei, r), p) << r;
        sum += t.CellValue(kHvHyoka, r);
    }
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), ValueRoutines::RoundIkkatu(s->Model(), sum));

    const double before = t.CellValue(kHvSisan, 3);
    H216KojoStub::result = 0;
    s->vaSpread1_ButtonClicked(kHyoka, kHvKojoButton, 3);
    EXPECT_EQ(t.CellValue(kHvSisan, 3), before);
    H216KojoStub::result = -1;
    s->vaSpread1_ButtonClicked(kHyoka, kHvKojoButton, 3);
    EXPECT_EQ(H216KojoStub::price, before);
    EXPECT_EQ(t.CellValue(kHvKojoRitu, 3), 0.9);
    EXPECT_EQ(t.CellValue(kHvSisan, 3), std::round(before * 0.9));

    // 市場内訳: a cancel changes nothing, an answer that is no number gives the rate 0.
    QString sijoAnswer;
    CostValueScreen::SetSijoDialog([&sijoAnswer](const QString&, std::int32_t, std::int32_t, double, const clsOption&) {
        return sijoAnswer;
    });
    typeCell(*s, kHyoka, kHvSijo, 2, QStringLiteral("0.9"));
    const double sijoBefore = t.CellValue(kHvSisan, 2);
    s->vaSpread1_ButtonClicked(kHyoka, kHvSijoButton, 2);
    EXPECT_EQ(t.CellValue(kHvSijo, 2), 0.9);
    sijoAnswer = QStringLiteral("内訳,0.5");
    s->vaSpread1_ButtonClicked(kHyoka, kHvSijoButton, 2);
    EXPECT_EQ(t.CellValue(kHvSijo, 2), 0);
    EXPECT_EQ(t.CellValue(kHvSisan, 2), std::round(sijoBefore / 0.9));
    sijoAnswer = QStringLiteral("0.8,内訳");
    s->vaSpread1_ButtonClicked(kHyoka, kHvSijoButton, 2);
    EXPECT_EQ(t.CellValue(kHvSijo, 2), 0.8);

    s->MenKbn()->setListIndex(1);
    // Tall enough to show each page's tables.
    s->resize(1300, 2900);
    s->sspJump_Click(0);
    shot(*s, QStringLiteral("frmH216-1"));
    s->sspJump_Click(1);
    shot(*s, QStringLiteral("frmH216-2"));
    s->resize(1200, 800);
    s->CreateBun();
    EXPECT_TRUE(s->ImText1[4]->text().startsWith(QStringLiteral("※物件の個別性を反映した①と収益性を反映した②を2：1")));
    EXPECT_TRUE(s->ImText1[20]->text().contains(QStringLiteral("その他の控除減価(敷金等)：")));
    EXPECT_EQ(s->ImText1[9]->text(), "");
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column("T_GROUP", group, "F_MEN_KBN"), "1");
    EXPECT_EQ(column("T_TATE", building, "F_KOJO_RITU"), "0.9");

    s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->MenKbn()->listIndex(), 1);
    EXPECT_EQ(s->ImNumber1[kH216SekisanKajuBox]->text(), "2");
    EXPECT_EQ(s->ImNumber1[kH216ChoseiBox]->value(), 78333333);
    EXPECT_EQ(s->Spread(kHyoka).CellValue(kHvKojoRitu, 3), 0.9);
    EXPECT_FALSE(s->ImText1[4]->text().isEmpty());
    s->close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

#include "H216ValueTest.moc"
