// The income-approach value screen frmH22: its tables loaded from a format-1
// group (the income total of the valued income nodes, vacant land and sites
// outside the case), the reconciliation by weights, the shares of the cost
// total, the valuation rows, the write-back and the sentences; and the
// window: a weight typed by keys recomputing every row, close and reopen,
// the page jumps, the edit menu on a number box.
#include "ValueFixture.h"
#include "common/widgets/FormLifetime.h"

#include "common/widgets/FormRegistry.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTShueki.h"
#include "screens/value/IncomeLayout.h"
#include "screens/value/IncomeRoutines.h"
#include "screens/value/IncomeValueModel.h"
#include "screens/value/IncomeValueScreen.h"
#include "screens/value/ValueForms.h"
#include "support/MouseSend.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

using namespace value;
using K = ValueScreenKind;

class IncomeValueTest : public ValueFormsTest {
protected:
    // A format-1 group: land 1 (lot "1"), vacant land 2 (lot "2"), building
    // 3, a site outside the case 5 (lot "2"), income nodes of 30,000,000 and
    // 12,500,000 and an unvalued one of 99,000,000; `seki` the cost prices of
    // lands 1, 2 and the building.
    void buildIncome(const std::vector<double>& seki = {60000000, 20000000, 10000000})
    {
        ReportBuilder b(hdb, QStringLiteral("収益"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), 1);
        const auto lot = [](const char* no) {
            return ReportBuilder::Values{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromLatin1(no))}};
        };
        const auto d = [](double v) { return vb::Variant(v); };
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        land2 = b.node(2, QStringLiteral("2"), group, lot("2"));
        building = b.node(3, QStringLiteral("3"), group);
        outside = b.node(10, QStringLiteral("5"), group, lot("2"));
        b.row<ClsTToti>(land1, {{ClsTToti::col("F_KISO_KAKAKU"), d(70000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(10000000)},
                                {ClsTToti::col("F_SEKI_KAKAKU"), d(seki[0])}, {ClsTToti::col("F_SENYU_RITU"), d(0.7)},
                                {ClsTToti::col("F_SIKITI_RITU"), d(0.6)}});
        b.row<ClsTToti>(land2, {{ClsTToti::col("F_KISO_KAKAKU"), d(20000000)}, {ClsTToti::col("F_SEKI_KAKAKU"), d(seki[1])},
                                {ClsTToti::col("F_RUIKEI"), d(1)}, {ClsTToti::col("F_SENYU_RITU"), d(0.7)}});
        b.row<ClsTTate>(building, {{ClsTTate::col("F_KISO_KAKAKU"), d(8000000)}, {ClsTTate::col("F_SEKI_KAKAKU"), d(seki[2])},
                                   {ClsTTate::col("F_SENYU_RITU"), d(0.7)}});
        b.row<ClsTToti>(outside, {{ClsTToti::col("F_KISO_KAKAKU"), d(5000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(3000000)}});
        for (const auto& [no, price, valued] :
             {std::tuple{"収1", 30000000.0, 1}, std::tuple{"収2", 12500000.0, 1}, std::tuple{"収3", 99000000.0, 0}}) {
            const std::int32_t n = b.node(6, QString::fromUtf8(no), group,
                                          {{ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t(valued))}});
            b.row<ClsTShueki>(n, {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(price)}});
        }
    }
    std::unique_ptr<IncomeValueModel> load() { return loadModel<IncomeValueModel>(K::H22); }
    static IncomeRoutines& routines(IncomeValueModel& m) { return dynamic_cast<IncomeRoutines&>(m.routines()); }
    static std::vector<std::int32_t> nodes(const ValueGrid& t)
    {
        std::vector<std::int32_t> out;
        for (int r = 1; r <= t.rowCount(); ++r)
            out.push_back(t.row(r).node);
        return out;
    }
    // The options that lay out the valuation table, by item.
    void options(const std::vector<std::pair<const char*, std::int32_t>>& settings)
    {
        for (const auto& [item, settei] : settings)
            option(group, QString::fromUtf8(item), settei);
    }
    IncomeValueScreen* open()
    {
        auto* s = qobject_cast<IncomeValueScreen*>(NewFormByName(QStringLiteral("frmH22")));
        if (s)
            s->ShowForm(reportFolder, report, group, false);
        return s;
    }

    ui::MsgRecorder boxes;
};

}  // namespace

// The tables of a format-1 group: valued lands, buildings and units in the
// cost-price and valuation tables (row i the same property); a vacant land
// in the land table only, with a blank site-use right cell; a site outside
// the case in the site-use right table only; the income total of the valued
// income nodes; without a group row the boxes start cleared.
TEST_F(IncomeValueTest, LoadsTheTablesAndTheIncomeTotal)
{
    buildIncome();
    auto m = load();
    EXPECT_EQ(m->number(kShuekiBox).number(), 42500000);
    EXPECT_EQ(nodes(m->grid(kCost)), (std::vector<std::int32_t>{land1, land2, building}));
    EXPECT_EQ(nodes(m->grid(kHyoka)), (std::vector<std::int32_t>{land1, land2, building}));
    EXPECT_EQ(nodes(m->grid(kToti)), (std::vector<std::int32_t>{land1, land2}));
    EXPECT_EQ(nodes(m->grid(kIncomeSikiti)), (std::vector<std::int32_t>{land1, outside}));
    EXPECT_EQ(nodes(m->grid(kTate)), (std::vector<std::int32_t>{building}));
    EXPECT_EQ(m->grid(kCost).text(kCoSikiti, 2), "");
    EXPECT_TRUE(m->grid(kCost).cell(kCoSikiti, 2).blank);
    EXPECT_EQ(m->grid(kCost).text(kCoSikiti, 1), "10,000,000");
    EXPECT_EQ(m->grid(kToti).value(kTotiPrice, 1), 70000000);
    EXPECT_EQ(m->totals[kIncomeSikiti].number(), 13000000);
    EXPECT_EQ(m->grid(kHosei).rowCount(), 2);
    // No group row: weights 0, nothing reconciled.
    EXPECT_EQ(m->number(kSekisanKajuBox).text(), "0");
    EXPECT_EQ(m->number(kChoseiBox).number(), 0);
    EXPECT_EQ(m->number(kSekisanBox).number(), 90000000);
    EXPECT_EQ(m->number(kSekisanCopyBox).text(), "90,000,000");
    EXPECT_EQ(m->number(kSekisanBox).tag, " + 60,000,000 + 20,000,000 + 10,000,000");

    // A group without income nodes shows 0.
    hdb.execute("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_BUKKEN_TYPE = 6");
    EXPECT_EQ(load()->number(kShuekiBox).number(), 0);
}

// 調整価格 = S × wS / W + I × wI / W to the yen, 0 when W is 0; with
// "調整後価格" on, the group's 評価額 follows it (its box locked) and every
// row starts from it.
TEST_F(IncomeValueTest, ReconcilesByTheWeights)
{
    buildIncome();
    option(group, QStringLiteral("調整後価格"), 1);
    struct Case {
        double ws, wi, income, reconciled;
    } cases[] = {
        {2, 1, 60000000, 80000000},
        {0, 0, 60000000, 0},
        {1, 0, 60000000, 90000000},
        {0, 1, 42500000, 42500000},
        {1, 2, 42500001, 58333334},
    };
    for (const Case& c : cases) {
        auto m = load();
        EXPECT_TRUE(m->number(kHyokaBox).locked);
        m->number(kSekisanKajuBox).setValue(c.ws);
        m->number(kShuekiKajuBox).setValue(c.wi);
        m->number(kShuekiBox).setValue(c.income);
        m->NumberChanged(kSekisanKajuBox);
        EXPECT_EQ(m->number(kChoseiBox).number(), c.reconciled) << c.ws << ":" << c.wi;
        EXPECT_EQ(m->number(kHyokaBox).number(), c.reconciled) << c.ws << ":" << c.wi;
        const ValueGrid& t = m->grid(kHyoka);
        for (int r = 1; r <= t.rowCount(); ++r)
            EXPECT_EQ(t.value(kIhChosei, r), c.reconciled) << r;
    }
    // Typed (setting 0): the box is open and keeps its value.
    option(group, QStringLiteral("調整後価格"), 0);
    hdb.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_CHOSEI_KAKAKU, F_SEKISAN_KAJU) "
                "VALUES (900, ?, ?, 12345678, 1)",
                {vb::Variant(report), vb::Variant(group)});
    auto m = load();
    EXPECT_FALSE(m->number(kHyokaBox).locked);
    EXPECT_EQ(m->number(kChoseiBox).number(), 90000000);
    EXPECT_EQ(m->number(kHyokaBox).number(), 12345678);
    EXPECT_EQ(m->grid(kHyoka).value(kIhChosei, 3), 12345678);
}

// Each share is the property's cost price over the total (one decimal); a
// sum other than 100 is made up on the last row with a price and warned of;
// a sum that is 100 at the shares' decimals is no warning; a typed share
// (the property's "構成割合" 1) stays unless it is the row made up.
TEST_F(IncomeValueTest, SharesOfTheCostTotal)
{
    struct Case {
        std::vector<double> prices;
        std::int32_t typedNode;  // 0 none, 1 land 1, 3 the building
        double typed;
        std::vector<double> shares;
        bool warning;
        int mode;
    } cases[] = {
        {{60, 30, 10}, 0, 0, {60, 30, 10}, false, 2},
        {{1, 1, 1}, 0, 0, {33.3, 33.3, 33.4}, true, 2},
        {{0, 0, 0}, 0, 0, {0, 0, 0}, false, 2},
        {{1, 641, 358}, 0, 0, {0.1, 64.1, 35.8}, false, 2},
        {{1, 1, 0}, 0, 0, {50, 50, 0}, false, 2},
        {{60, 30, 10}, 1, 50, {50, 30, 20}, true, 2},
        {{60, 30, 10}, 3, 5, {60, 30, 10}, true, 0},
        {{60, 40, 0}, 3, 5, {60, 40, 5}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prices[0] << "/" << c.prices[1] << "/" << c.prices[2] << " typed "
                                        << c.typedNode);
        buildIncome(c.prices);
        if (c.typedNode) {
            const std::int32_t node = c.typedNode == 1 ? land1 : building;
            option(node, QStringLiteral("構成割合"), 1);
            hdb.execute(QStringLiteral("UPDATE %1 SET F_KOSEIHI = ? WHERE F_BUKKEN_CODE = ?")
                            .arg(c.typedNode == 1 ? "T_TOTI" : "T_TATE"),
                        {vb::Variant(c.typed), vb::Variant(node)});
        }
        auto m = load();
        const ValueGrid& t = m->grid(kCost);
        ASSERT_EQ(t.rowCount(), 3);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_DOUBLE_EQ(t.value(kCoShare, r), c.shares[std::size_t(r - 1)]) << r;
            EXPECT_DOUBLE_EQ(m->grid(kHyoka).value(kIhShare, r), c.shares[std::size_t(r - 1)]) << r;
        }
        EXPECT_EQ(m->shareWarning, c.warning);
        EXPECT_EQ(m->costOperationMode, c.mode);
        EXPECT_EQ(t.cell(kCoShare, 1).locked, c.typedNode != 1);
        EXPECT_EQ(t.cell(kCoShare, 1).foreColor, c.typedNode == 1 ? ValueGrid::kBlack : ValueGrid::kRed);
    }
}

// One valuation row: P × share ÷ 100, the co-ownership share while shown and
// not 1, the rates 8, 10, 11 (always), 12 when not 0, the occupancy amount
// whenever shown, the other deduction's rate, the other deduction and the
// assumed debt when not 0; the appraised value rounded by the property's
// "評価額" or left typed.
TEST_F(IncomeValueTest, ValuationRowByTheOptions)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::int32_t>> options;
        std::vector<std::pair<int, double>> cells;
        double sisan;
        double p = 10000000;
    } cases[] = {
        {"rates", {}, {{11, 0.9}, {12, 0.8}, {14, 0}}, 4320000},
        {"auction 0 and occupancy 0 are no factors", {}, {{11, 0}, {12, 0}, {14, 0.5}}, 3000000},
        {"share hidden", {}, {{6, 1}, {7, 2}, {11, 1}, {12, 1}}, 6000000},
        {"share shown", {{"共有持分割合", 1}}, {{6, 1}, {7, 2}, {11, 1}, {12, 1}}, 3000000},
        {"share of one", {{"共有持分割合", 1}}, {{6, 3}, {7, 3}, {11, 1}, {12, 1}}, 6000000},
        {"share over 0", {{"共有持分割合", 1}}, {{6, 3}, {7, 0}, {11, 1}, {12, 1}}, 6000000},
        {"market", {{"市場性修正率", 1}}, {{10, 0.5}, {11, 1}, {12, 1}}, 3000000},
        {"market hidden", {{"市場性修正率", 0}}, {{10, 0.5}, {11, 1}, {12, 1}}, 6000000},
        {"occupancy amount", {{"占有減価", 2}}, {{11, 1}, {12, 0.5}, {13, 100000}}, 5900000},
        {"other deduction amount", {{"その他の控除減価", 1}}, {{11, 1}, {12, 1}, {14, 0.5}, {15, 200000}}, 5800000},
        {"assumed debt", {{"引受債務相当額", 1}}, {{11, 1}, {12, 1}, {16, 300000}}, 5700000},
        {"assumed debt hidden", {{"引受債務相当額", 0}}, {{11, 1}, {12, 1}, {16, 300000}}, 6000000},
        {"to the yen", {}, {{11, 1}, {12, 1}}, 6000002, 10000003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildIncome({60, 30, 10});
        options({{"調整後価格", 0}, {"共有持分割合", 0}, {"市場性修正率", 0}, {"占有減価", 0}, {"その他の控除減価", 0},
                 {"引受債務相当額", 0}});
        options(c.options);
        option(land1, QStringLiteral("評価額"), 0);
        auto m = load();
        m->number(kHyokaBox).setValue(c.p);
        ValueGrid& t = m->grid(kHyoka);
        for (const auto& [col, v] : c.cells)
            t.setValue(col, 1, v);
        t.setValue(18, 1, 1234);
        routines(*m).CalcHyokaRow(*m, 1, -1);
        EXPECT_EQ(t.value(kIhChosei, 1), c.p);
        EXPECT_EQ(t.value(17, 1), c.sisan);
        // The property's "評価額" 0: the typed value stays, open to typing.
        EXPECT_EQ(t.value(18, 1), 1234);
        EXPECT_FALSE(t.cell(18, 1).locked);
    }
    // "評価額" on: locked, red, rounded from the trial price, the lump sum follows.
    buildIncome();
    option(group, QStringLiteral("調整後価格"), 0);
    auto m = load();
    m->number(kHyokaBox).setValue(10000000);
    m->NumberChanged(kHyokaBox);
    const ValueGrid& t = m->grid(kHyoka);
    EXPECT_TRUE(t.cell(18, 2).locked);
    EXPECT_EQ(t.cell(18, 2).foreColor, ValueGrid::kRed);
    double sum = 0;
    for (int r = 1; r <= 3; ++r)
        sum += t.value(18, r);
    EXPECT_GT(sum, 0);
    EXPECT_EQ(m->ikkatu.number(), ValueRoutines::RoundIkkatu(*m, sum));
}

// Saving: the group's totals, weights and prices (F_UTIWAKE_TOTAL the lump
// sum), every property's start value, share and assumed debt, the hidden
// occupancy rate as loaded, a property without its row given its first row, a new lot
// row numbered with code 0 and a stored standard-lot code kept.
TEST_F(IncomeValueTest, SavesGroupPropertiesAndLots)
{
    buildIncome();
    options({{"調整後価格", 1}, {"占有減価", 2}});
    hdb.execute("INSERT INTO T_KAKUTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAKUTI_NO, F_HYOJUN_CODE) "
                "VALUES (50, ?, ?, '2', 7)",
                {vb::Variant(report), vb::Variant(group)});
    auto m = load();
    m->number(kSekisanKajuBox).setValue(2);
    m->number(kShuekiKajuBox).setValue(1);
    m->NumberChanged(kShuekiKajuBox);
    m->grid(kHosei).setValue(kHoseiHyojun, 2, 9);
    m->grid(kHyoka).setValue(kIhHikiuke, 1, 400000);
    m->texts[25] = QStringLiteral("積算判定");
    m->texts[1] = QStringLiteral("積算追記");
    hdb.execute("DELETE FROM T_TATE WHERE F_BUKKEN_CODE = ?", {vb::Variant(building)});
    saveModel(*m);

    const QString appraised = column("T_GROUP", group, "F_CHOSEI_KAKAKU");
    EXPECT_EQ(column("T_GROUP", group, "F_SEKISAN_TOTAL"), "90000000");
    EXPECT_EQ(column("T_GROUP", group, "F_SHUEKI_TOTAL"), "42500000");
    EXPECT_EQ(column("T_GROUP", group, "F_SEKISAN_KAJU"), "2");
    EXPECT_EQ(column("T_GROUP", group, "F_SHUEKI_KAJU"), "1");
    EXPECT_EQ(column("T_GROUP", group, "F_CHOSEI_SISAN_KAKAKU"), "74166667");
    EXPECT_EQ(appraised, vb::CStr(m->number(kHyokaBox).number()));
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), column("T_GROUP", group, "F_IKKATU_KAKAKU"));
    EXPECT_EQ(column("T_GROUP", group, "F_SEKISAN_HYOKA_BUN"), "積算判定");
    EXPECT_EQ(column("T_GROUP", group, "F_SEKISAN_TUIKI_BUN"), "積算追記");
    for (std::int32_t land : {land1, land2}) {
        EXPECT_EQ(column("T_TOTI", land, "F_CHOSEI_KAKAKU"), appraised);
        EXPECT_EQ(column("T_TOTI", land, "F_SENYU_RITU"), "0.7");
    }
    EXPECT_EQ(column("T_TOTI", land1, "F_KOSEIHI"), "66.7");
    EXPECT_EQ(column("T_TOTI", land1, "F_HIKIUKESAIMU"), "400000");
    // The building whose row went gets the row its own screen's first save
    // adds, the table's columns as they were loaded and shown.
    EXPECT_EQ(column("T_TATE", building, "F_SENYU_RITU"), "0.7");
    EXPECT_EQ(column("T_TATE", building, "F_TATE_SIJO_RITU"), "1");
    EXPECT_EQ(lotColumn("1", "F_ROW"), "1");
    EXPECT_EQ(lotColumn("1", "F_HYOJUN_CODE"), "0");
    EXPECT_EQ(lotColumn("2", "F_ROW"), "2");
    EXPECT_EQ(lotColumn("2", "F_HYOJUN_CODE"), "7");
}

// The applied-rate text: エ first under "共有持分割合" 1 (else ウ), the
// shown columns' parts one a line, the auction part by its setting, no
// breakdowns after the market part.
TEST_F(IncomeValueTest, AppliedRateText)
{
    struct Case {
        std::vector<std::pair<const char*, std::int32_t>> options;
        std::vector<std::pair<int, double>> cells;  // row 1
        const char* text;
    } cases[] = {
        {{{"共有持分割合", 1}, {"市場性修正率", 1}, {"占有減価", 0}, {"その他の控除減価", 0}, {"引受債務相当額", 1},
          {"競売市場性修正率", 0}},
         {{10, 0.9}},
         "エ　市 場 性 修 正 率 ：物件1 0.90 \r\nオ　競売市場性修正率　　：必要なし\r\nカ　占　有　減　価　率：必要なし\r\n"
         "キ　その他の控除減価　：必要なし\r\nク　引受債務相当額　　：必要なし"},
        {{{"共有持分割合", 0}, {"市場性修正率", 0}, {"占有減価", 2}, {"その他の控除減価", 1}, {"引受債務相当額", 0},
          {"競売市場性修正率", 1}},
         {{11, 0.7}, {13, 50000}},
         "ウ　競売市場性修正率　　：評価の条件欄記載の不動産競売市場の特殊性等を考慮した。\r\n"
         "エ　占　有　減　価　額：物件1 50,000円 \r\nオ　その他の控除減価　：必要なし"},
        {{{"共有持分割合", 0}, {"市場性修正率", 0}, {"占有減価", 0}, {"その他の控除減価", 2}, {"引受債務相当額", 0},
          {"競売市場性修正率", 1}},
         {},
         "ウ　競売市場性修正率　　：必要なし\r\nエ　占　有　減　価　率：必要なし"},
    };
    for (const Case& c : cases) {
        buildIncome();
        options(c.options);
        auto m = load();
        ValueGrid& t = m->grid(kHyoka);
        for (int r = 1; r <= t.rowCount(); ++r)
            for (int col : {10, 11, 12})
                t.setValue(col, r, 1);
        for (const auto& [col, v] : c.cells)
            t.setValue(col, 1, v);
        EXPECT_EQ(m->routines().MakeHoseiRituBun(*m, hdb), QString::fromUtf8(c.text));
    }
}

// A lot's correction text: a lot of one land carries no property labels and
// no share or market part, whatever the land table shows.
TEST_F(IncomeValueTest, LotCorrectionTextOfOneLand)
{
    buildIncome();
    options({{"共有持分割合", 1}, {"市場性修正率", 1}});
    auto m = load();
    const QString text = m->routines().MakeHoseiBun(*m, hdb, 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("\r\nイ　個別格差：必要なし\r\nウ　地積："))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("物件"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("共有持分割合")));
    EXPECT_FALSE(text.contains(QStringLiteral("市場性修正率")));
}

// The window: the tree's node opens it by name with its breadcrumb; a weight
// typed by keys recomputes the reconciled price and every row; closing saves
// and reopening shows the same; the third jump scrolls page 3 to the top and
// a second click leaves it; the edit menu on a number box offers no
// registering; the computed 評価額 is read-only, red and out of the order.
TEST_F(IncomeValueTest, WindowWeightsRecomputeEveryRowAndComeBack)
{
    buildIncome();
    options({{"調整後価格", 1}, {"文章自動作成", 1}});
    IncomeValueScreen* s = open();
    ASSERT_NE(s, nullptr);
    s->resize(1200, 800);
    ASSERT_TRUE(keys::showActive(s));
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（２収益）");
    EXPECT_EQ(s->FormatLabel()->text(), "２");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s->JumpButton(i)->caption(),
                  (QStringList{"1 算出過程", "2 積算価格", "3 評価額決定"}).at(i));
    ctl::ImNumber* appraised = s->ImNumber1[kHyokaBox];
    EXPECT_TRUE(ctl::isReadOnly(appraised));
    EXPECT_FALSE(ctl::tabStop(appraised));
    EXPECT_EQ(s->MasterTitleOf(s->ImText1[1]), "");
    EXPECT_EQ(s->MasterTitleOf(s->ImText1[0]), "土地補正率文章");

    ASSERT_TRUE(keys::focus(s->ImNumber1[kSekisanKajuBox]));
    keys::type("2");
    keys::enter();
    ASSERT_TRUE(keys::focus(s->ImNumber1[kShuekiKajuBox]));
    keys::type("1");
    keys::enter();
    EXPECT_EQ(s->ImNumber1[kChoseiBox]->value(), 74166667);
    const double p = appraised->value();
    EXPECT_GT(p, 0);
    ClaSpread& t = s->Spread(kHyoka);
    ASSERT_EQ(t.MaxRows(), 3);
    QStringList rows;
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(t.CellValue(kIhChosei, r), p) << r;
        EXPECT_GT(t.CellValue(17, r), 0) << r;
        rows << t.CellText(17, r) + "/" + t.CellText(18, r);
    }
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), s->Income().ikkatu.number());
    const QString weight = s->ImNumber1[kSekisanKajuBox]->text();
    EXPECT_EQ(weight, "2");

    // The jumps and the menu.
    s->sspJump_Click(2);
    EXPECT_EQ(s->Container()->vPosition(), s->Page(3)->y());
    const int at = s->Container()->vPosition();
    s->sspJump_Click(2);
    EXPECT_EQ(s->Container()->vPosition(), at);
    shot(*s, QStringLiteral("frmH22-3"));
    ASSERT_TRUE(keys::focus(s->ImNumber1[kSekisanKajuBox]));
    {
        // The right button on the field, as the user opens the menu.
        ctl::ImNumber* weightBox = s->ImNumber1[kSekisanKajuBox];
        const QPoint at = weightBox->rect().center();
        QWidget* target = mouse::pressTarget(weightBox, at);
        mouse::click(target, target->mapFrom(weightBox, at), Qt::RightButton);
    }
    ASSERT_TRUE(s->EditMenu()->isVisible());
    EXPECT_FALSE(s->MenuAction(QStringLiteral("マスタへ逆登録"))->isEnabled());
    s->EditMenu()->close();
    // ImText1(1) offers no master itself; its button offers "追記文章".
    RegisterForm(QStringLiteral("frmMst"), [] { return new MstStub; });
    MstStub::answer = QStringLiteral("追記の句");
    s->cmdDrop[7]->click();
    EXPECT_EQ(MstStub::title, "追記文章");
    EXPECT_EQ(s->ImText1[1]->text(), "追記の句");
    // The automatic texts: every lot's correction text, then the applied-rate text.
    s->CreateBun();
    EXPECT_TRUE(s->Spread(kHosei).CellText(kHoseiBun, 1).startsWith(QStringLiteral("\r\nイ　個別格差：")));
    EXPECT_TRUE(s->ImText1[20]->text().contains(QStringLiteral("競売市場性修正率　　：")));
    EXPECT_EQ(s->Income().texts[20], s->ImText1[20]->text());
    s->sspJump_Click(1);
    shot(*s, QStringLiteral("frmH22-2"));
    s->sspJump_Click(0);
    shot(*s, QStringLiteral("frmH22-1"));
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ImNumber1[kSekisanKajuBox]->text(), weight);
    EXPECT_EQ(s->ImNumber1[kShuekiKajuBox]->text(), "1");
    EXPECT_EQ(s->ImNumber1[kChoseiBox]->value(), 74166667);
    EXPECT_EQ(s->ImNumber1[kHyokaBox]->value(), p);
    QStringList again;
    for (int r = 1; r <= 3; ++r)
        again << s->Spread(kHyoka).CellText(17, r) + "/" + s->Spread(kHyoka).CellText(18, r);
    EXPECT_EQ(again, rows);
    EXPECT_EQ(s->ImText1[1]->text(), "追記の句");
    EXPECT_EQ(s->ImText1[20]->text(), s->Income().texts[20]);
    EXPECT_FALSE(s->ImText1[20]->text().isEmpty());
    s->close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// Typed by keys: the group's 評価額 (its setting 0) recomputes every row; a
// typed share of the cost-price table recomputes everything, the last row
// making up the sum with the warning shown.
TEST_F(IncomeValueTest, WindowTypedAppraisedValueAndShare)
{
    buildIncome({60, 30, 10});
    options({{"調整後価格", 0}});
    option(land1, QStringLiteral("構成割合"), 1);
    hdb.execute("UPDATE T_TOTI SET F_KOSEIHI = 60 WHERE F_BUKKEN_CODE = ?", {vb::Variant(land1)});
    IncomeValueScreen* s = open();
    ASSERT_NE(s, nullptr);
    s->resize(1200, 800);
    ASSERT_TRUE(keys::showActive(s));
    ctl::ImNumber* appraised = s->ImNumber1[kHyokaBox];
    EXPECT_FALSE(ctl::isReadOnly(appraised));
    EXPECT_TRUE(ctl::tabStop(appraised));
    ASSERT_TRUE(keys::focus(appraised));
    keys::type("1000000");
    keys::enter();
    ClaSpread& t = s->Spread(kHyoka);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(t.CellValue(kIhChosei, r), 1000000) << r;
    EXPECT_EQ(t.CellText(kIhShare, 1), "60.0");
    EXPECT_FALSE(s->ShareWarning()->isVisibleTo(s));

    typeCell(*s, kCost, kCoShare, 1, "50");
    EXPECT_EQ(s->Spread(kCost).CellText(kCoShare, 3), "20.0");
    EXPECT_TRUE(s->ShareWarning()->isVisibleTo(s));
    EXPECT_EQ(s->ShareWarning()->text(), "※構成比の合計が100にならなかったため、最終行で調整しました。");
    EXPECT_EQ(t.CellText(kIhShare, 1), "50.0");
    EXPECT_EQ(t.CellValue(kIhChosei, 1), 1000000);
    s->sspJump_Click(1);
    shot(*s, QStringLiteral("frmH22-share"));
    s->close();
    EXPECT_EQ(column("T_TOTI", land1, "F_KOSEIHI"), "50");
    EXPECT_EQ(column("T_TATE", building, "F_KOSEIHI"), "20");
    EXPECT_EQ(column("T_GROUP", group, "F_CHOSEI_KAKAKU"), "1000000");
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// 市場内訳 opens the market breakdown (kind 5, one case, the rounding asked
// for 0) for the row's property at its rate; a cancel changes nothing, an
// answer's first total becomes the rate and the row follows.
TEST_F(IncomeValueTest, MarketBreakdownThroughTheDialogCall)
{
    buildIncome({60, 30, 10});
    options({{"市場性修正率", 1}, {"調整後価格", 0}});
    RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new KobetuDialogStub; });
    hdb.execute("INSERT INTO T_GROUP (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_CHOSEI_KAKAKU) VALUES (900, ?, ?, 10000000)",
                {vb::Variant(report), vb::Variant(group)});
    hdb.execute("UPDATE T_TATE SET F_SIJO_RITU = 0.9, F_QUELBO_RITU = 1, F_SENYU_RITU = 1 WHERE F_BUKKEN_CODE = ?",
                {vb::Variant(building)});
    IncomeValueScreen* s = open();
    ASSERT_NE(s, nullptr);
    ClaSpread& t = s->Spread(kHyoka);
    EXPECT_EQ(t.CellValue(17, 3), 900000);
    KobetuDialogStub::answer.clear();
    s->vaSpread1_ButtonClicked(kHyoka, 9, 3);
    ASSERT_EQ(KobetuDialogStub::asked.size(), 10);
    EXPECT_EQ(KobetuDialogStub::asked[1].toInt(), 5);
    EXPECT_EQ(KobetuDialogStub::asked[3].toInt(), building);
    EXPECT_EQ(KobetuDialogStub::asked[4].toDouble(), 0.9);
    EXPECT_EQ(KobetuDialogStub::asked[7].toInt(), 1);
    const clsOption::Ref item(QStringLiteral("市場性修正率"));
    EXPECT_EQ(KobetuDialogStub::asked[8].toInt(), s->Model().option.Round(item, 0));
    EXPECT_EQ(t.CellValue(17, 3), 900000);
    KobetuDialogStub::answer = QStringLiteral("0.5,市場性の内訳");
    s->vaSpread1_ButtonClicked(kHyoka, 9, 3);
    EXPECT_EQ(t.CellValue(10, 3), 0.5);
    EXPECT_EQ(t.CellValue(17, 3), 500000);
    s->close();
    EXPECT_EQ(column("T_TATE", building, "F_SIJO_RITU"), "0.5");
}
