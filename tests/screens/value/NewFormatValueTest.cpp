// The new-format cost and income screens frmH292 (format 9) and frmH297
// (format 15): the cost prices computed from the base and site-use right
// prices, the occupancy depreciation of the cost total, the shares, the
// group corrections into the lump sum and its breakdown, the write-back, the
// sentences of each screen; and the windows: a value typed by keys
// recomputing the chain, the group's market breakdown, close and reopen.
#include "ValueFixture.h"
#include "common/widgets/FormLifetime.h"
#include "platform/controls/PictureBox.h"

#include "common/widgets/FormRegistry.h"
#include "document/Touten.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTShueki.h"
#include "screens/value/NewFormatLayout.h"
#include "screens/value/NewFormatRoutines.h"
#include "screens/value/NewFormatValueModel.h"
#include "screens/value/NewFormatValueScreen.h"
#include "screens/value/ValueForms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace value;
using K = ValueScreenKind;

class NewFormatValueTest : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
        RegisterValueForms();
        SetTotenConvOn(false);
    }
    void TearDown() override
    {
        SetTotenConvOn(true);
        closeScreens();
        ValueTest::TearDown();
    }
    // A group of `format`: land 1 (lot "1", base 70,000,000, site-use right
    // `site1`), vacant land 2 (lot "2", base 20,000,000), building 3 (base
    // 8,000,000, site-use right 2,000,000), a site outside the case (lot
    // "2") and valued income nodes of 30,000,000 and 12,500,000.
    void buildNew(std::int16_t format = 9, double site1 = 10000000)
    {
        ReportBuilder b(hdb, QStringLiteral("新書式"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), format);
        const auto d = [](double v) { return vb::Variant(v); };
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        land2 = b.node(2, QStringLiteral("2"), group, lot("2"));
        building = b.node(3, QStringLiteral("3"), group);
        outside = b.node(10, QStringLiteral("5"), group, lot("2"));
        b.row<ClsTToti>(land1, {{ClsTToti::col("F_KISO_KAKAKU"), d(70000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(site1)},
                                {ClsTToti::col("F_SENYU_RITU"), d(0.7)}, {ClsTToti::col("F_QUELBO_RITU"), d(0.8)},
                                {ClsTToti::col("F_KOJO_RITU"), d(0.6)}, {ClsTToti::col("F_SIJO_RITU"), d(0.9)}});
        b.row<ClsTToti>(land2, {{ClsTToti::col("F_KISO_KAKAKU"), d(20000000)}, {ClsTToti::col("F_RUIKEI"), d(1)}});
        b.row<ClsTTate>(building, {{ClsTTate::col("F_KISO_KAKAKU"), d(8000000)}, {ClsTTate::col("F_SIKITI_KAKAKU"), d(2000000)}});
        b.row<ClsTToti>(outside, {{ClsTToti::col("F_KISO_KAKAKU"), d(5000000)}, {ClsTToti::col("F_SIKITI_KAKAKU"), d(3000000)}});
        for (const auto& [no, price] : {std::pair{"収1", 30000000.0}, std::pair{"収2", 12500000.0}})
            b.row<ClsTShueki>(b.node(6, QString::fromUtf8(no), group), {{ClsTShueki::col("F_SHUEKI_KAKAKU"), d(price)}});
    }
    void options(const std::vector<std::pair<const char*, std::int32_t>>& settings)
    {
        for (const auto& [item, settei] : settings)
            option(group, QString::fromUtf8(item), settei);
    }
    std::unique_ptr<NewFormatValueModel> load(K kind = K::H292) { return loadModel<NewFormatValueModel>(kind); }
    static NewFormatRoutines& routines(NewFormatValueModel& m) { return dynamic_cast<NewFormatRoutines&>(m.routines()); }
    static void set(NewFormatValueModel& m, int box, double v)
    {
        if (std::isnan(v))
            m.number(box).clear();
        else
            m.number(box).setValue(v);
    }
    NewFormatValueScreen* open(const QString& name)
    {
        auto* s = qobject_cast<NewFormatValueScreen*>(NewFormByName(name));
        if (s)
            s->ShowForm(reportFolder, report, group, false);
        return s;
    }

    // The node's "評価額": its setting, rounding method and digit position.
    void rounding(std::int32_t node, std::int32_t settei, std::int32_t method, std::int32_t keta)
    {
        clsOption o;
        ReadOptionList(o, hdb, report, node);
        const clsOption::Ref item("評価額");
        o.Settei(item, settei);
        o.Round(item, 0, method);
        o.KetaKbn(item, 1);
        o.Keta(item, keta);
        WriteOptionList(o, hdb, report, node, true);
    }

    ui::MsgRecorder boxes;
};

const double kNfEmpty = std::nan("");

}  // namespace

// Both screens are registered by name with their own wording.
TEST_F(NewFormatValueTest, LayoutOfBothScreens)
{
    EXPECT_TRUE(IsFormClassRegistered(QStringLiteral("frmH292")));
    EXPECT_TRUE(IsFormClassRegistered(QStringLiteral("frmH297")));
    EXPECT_EQ(formatNumber(K::H292, 9), "７");
    EXPECT_EQ(formatNumber(K::H297, 15), "13");
    NewFormatValueModel m292(K::H292), m297(K::H297);
    EXPECT_EQ(m292.grid(kCost).columnCount(), 9);
    EXPECT_EQ(m292.grid(kHyoka).columnCount(), 17);
    for (int c = 6; c <= 15; ++c)
        EXPECT_TRUE(m292.grid(kHyoka).hidden(c)) << c;
    EXPECT_TRUE(m292.grid(kCost).hidden(6));
    EXPECT_TRUE(m292.grid(kCost).hidden(7));
    EXPECT_EQ(m292.grid(kCost).column(kNfCoSeki).caption, "積算価格");
    EXPECT_EQ(m292.grid(kHyoka).column(kNfChosei).caption, "調整後の価格　 (円)");
    EXPECT_EQ(m297.grid(kHyoka).column(kNfChosei).caption, "評価額　 (円)");
    EXPECT_EQ(m297.grid(kCost).column(5).caption, "土地利用権等価格");
    EXPECT_EQ(m297.grid(kCost).column(7).caption, "市場性修正");
    EXPECT_EQ(m297.grid(kTate).column(10).caption, "建物価格(円)");
    EXPECT_EQ(m297.grid(kIncomeSikiti).column(5).caption, "土地利用権等割合");
    EXPECT_EQ(m297.grid(kIncomeSikiti).column(6).caption, "土地利用権等内容");
    EXPECT_EQ(m297.grid(kIncomeSikiti).column(7).caption, "土地利用権等価格(円)");
    EXPECT_EQ(m292.grid(kTate).column(10).caption, "建物の価格");
    bool six = false;
    for (const GroupText& t : m297.GroupTexts())
        six = six || (t.index == 6 && QString::fromLatin1(t.column) == "F_SISAN_KAKAKU_BUN");
    EXPECT_TRUE(six);
    for (const GroupText& t : m292.GroupTexts())
        EXPECT_NE(t.index, 6);
}

// The cost prices: a land's site-use right taken off, a building's added,
// rounded by "積算・敷地権付建物価格"; a negative land price still counts in
// the total and the shares; the shares of the total before the occupancy.
TEST_F(NewFormatValueTest, CostPricesAndShares)
{
    buildNew();
    auto m = load();
    const ValueGrid& t = m->grid(kCost);
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.value(kNfCoSeki, 1), 60000000);
    EXPECT_EQ(t.value(kNfCoSeki, 2), 20000000);
    EXPECT_EQ(t.value(kNfCoSeki, 3), 10000000);
    EXPECT_TRUE(t.cell(kNfCoSikiti, 2).blank);
    EXPECT_EQ(m->number(kSekisanCopyBox).number(), 90000000);
    EXPECT_EQ(m->number(kSekisanMaeBox).number(), 90000000);
    EXPECT_EQ(m->number(kSekisanMaeBox).tag, " + 60,000,000 + 20,000,000 + 10,000,000");
    EXPECT_EQ(m->number(kShuekiBox).number(), 42500000);
    EXPECT_EQ(m->grid(kIncomeSikiti).rowCount(), 2);

    // The cost price rounded by "積算・敷地権付建物価格", asked for 0.
    const clsOption::Ref costItem("積算・敷地権付建物価格");
    m->grid(kCost).setValue(kNfCoKiso, 1, 70000123);
    m->option.KakakuRound(0);
    m->option.KetaKbn(costItem, 1);
    m->option.Keta(costItem, 3);
    std::vector<double> rounded;
    for (std::int32_t method : {1, 2}) {
        m->option.Round(costItem, 0, method);
        routines(*m).CalcSekisanKosei(*m);
        rounded.push_back(t.value(kNfCoSeki, 1));
        EXPECT_EQ(rounded.back(), ValueRoutines::Rounded(60000123, method, m->option.RoundKeta(costItem, 0)));
    }
    EXPECT_NE(rounded[0], rounded[1]);
    EXPECT_NE(rounded[0], 60000123);

    // A land whose site-use right exceeds its base price.
    buildNew(9, 100000000);
    m = load();
    EXPECT_EQ(m->grid(kCost).value(kNfCoSeki, 1), -30000000);
    EXPECT_EQ(m->number(kSekisanMaeBox).number(), 0);
    // T = 0: every share 0, no warning, nothing adjusted.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(m->grid(kCost).value(kNfCoShare, r), 0) << r;
    EXPECT_FALSE(m->shareWarning);

    struct Case {
        std::vector<double> kiso;  // lands 1, 2 and the building, without site-use rights
        std::vector<double> shares;
        bool warning;
        double typed2 = -1;  // land 2's share typed under its "構成割合" 1
    } cases[] = {
        {{60, 30, 10}, {60, 30, 10}, false},
        {{1, 1, 1}, {33.3, 33.3, 33.4}, true},
        {{1, 1, 0}, {50, 50, 0}, false},
        {{1, 2, 0}, {33.3, 66.7, 0}, false},
        {{2, 2, 2}, {33.3, 33.3, 33.4}, true},
        // The typed share is counted and, as the last row above a cost of 0, takes the rest.
        {{60, 40, 0}, {60, 40, 0}, true, 30},
        {{60, 30, 10}, {60, 25, 15}, true, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kiso[0] << "/" << c.kiso[1] << "/" << c.kiso[2]);
        buildNew(9, 0);
        hdb.execute("UPDATE T_TOTI SET F_KISO_KAKAKU = ? WHERE F_BUKKEN_CODE = ?", {vb::Variant(c.kiso[0] * 1e6), vb::Variant(land1)});
        hdb.execute("UPDATE T_TOTI SET F_KISO_KAKAKU = ? WHERE F_BUKKEN_CODE = ?", {vb::Variant(c.kiso[1] * 1e6), vb::Variant(land2)});
        hdb.execute("UPDATE T_TATE SET F_KISO_KAKAKU = ?, F_SIKITI_KAKAKU = 0 WHERE F_BUKKEN_CODE = ?",
                    {vb::Variant(c.kiso[2] * 1e6), vb::Variant(building)});
        if (c.typed2 >= 0) {
            option(land2, QStringLiteral("構成割合"), 1);
            hdb.execute("UPDATE T_TOTI SET F_KOSEIHI = ? WHERE F_BUKKEN_CODE = ?", {vb::Variant(c.typed2), vb::Variant(land2)});
        }
        m = load();
        for (int r = 1; r <= 3; ++r) {
            EXPECT_DOUBLE_EQ(m->grid(kCost).value(kNfCoShare, r), c.shares[std::size_t(r - 1)]) << r;
            EXPECT_DOUBLE_EQ(m->grid(kHyoka).value(kNfShare, r), c.shares[std::size_t(r - 1)]) << r;
        }
        EXPECT_EQ(m->shareWarning, c.warning);
    }
}

// The occupancy depreciation of the cost total: an amount taken off, a rate
// multiplying; a rate of 0 and an empty box leave the total as it is.
TEST_F(NewFormatValueTest, OccupancyDepreciation)
{
    struct Case {
        std::int32_t setting;
        double value;
        double after;
        const char* label;
    } cases[] = {
        {2, 1000000, 89000000, "占有減価額(円)"},
        {0, 0.9, 81000000, "占有減価率"},
        {0, 0, 90000000, "占有減価率"},
        {0, kNfEmpty, 90000000, "占有減価率"},
        {2, kNfEmpty, 90000000, "占有減価額(円)"},
        {2, 0, 90000000, "占有減価額(円)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.value);
        buildNew();
        options({{"占有減価", c.setting}});
        auto m = load();
        EXPECT_EQ(m->senyuLabel, QString::fromUtf8(c.label));
        if (c.setting == 2) {
            EXPECT_EQ(m->number(kSenyuBox).format, "###,###,##0");
            EXPECT_EQ(m->number(kSenyuBox).maxValue, 999999999.0);
        }
        set(*m, kSenyuBox, c.value);
        m->NumberChanged(kSenyuBox);
        EXPECT_NEAR(m->number(kSekisanBox).number(), c.after, 1e-6);
        // The shares stay on the total before the depreciation.
        EXPECT_DOUBLE_EQ(m->grid(kCost).value(kNfCoShare, 1), 66.7);
    }
}

// The reconciliation and the group corrections: the weighted price to the
// yen, 評価額 by "調整後価格", then the market, auction and (while enabled)
// other-deduction rates multiply and the amount is taken off, each only when
// not 0 or empty; the lump sum rounded by "評価額" from the yen; the
// formula text starts with 調整後の価格's text.
TEST_F(NewFormatValueTest, GroupCorrectionsIntoTheLumpSum)
{
    struct Case {
        const char* name;
        std::int32_t kojo;  // "その他の控除減価"
        double sijo, quelbo, ritu, gaku;
        double lump;
        const char* tag;
    } cases[] = {
        {"none", 0, 1, 1, 1, 0, 10000000, "10,000,000 * 1.00 * 1.00 * 1.00"},
        {"rates", 0, 0.9, 0.8, 0.5, 0, 3600000, "10,000,000 * 0.90 * 0.80 * 0.50"},
        {"zeros skipped", 0, 0, 0, 0, 0, 10000000, "10,000,000"},
        {"empty skipped", 0, kNfEmpty, kNfEmpty, kNfEmpty, 0, 10000000, "10,000,000"},
        {"amount", 1, 0.9, 1, 0.5, 2000000, 7000000, "10,000,000 * 0.90 * 1.00 - 2,000,000"},
        {"amount above the value", 1, 1, 1, 1, 12000000, -2000000, "10,000,000 * 1.00 * 1.00 - 12,000,000"},
        {"neither", 2, 1, 0.5, 0.5, 3000000, 5000000, "10,000,000 * 1.00 * 0.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildNew();
        options({{"調整後価格", 0}, {"その他の控除減価", c.kojo}, {"評価額", 1}});
        auto m = load();
        set(*m, kHyokaBox, 10000000);
        set(*m, kSijoBox, c.sijo);
        set(*m, kQuelboBox, c.quelbo);
        set(*m, kKojoRituBox, c.ritu);
        set(*m, kKojoGakuBox, c.gaku);
        m->NumberChanged(kHyokaBox);
        EXPECT_EQ(m->number(kStartBox).number(), 10000000);
        EXPECT_EQ(m->ikkatu.number(), c.lump);
        EXPECT_EQ(m->ikkatu.tag, QString::fromUtf8(c.tag));
        EXPECT_EQ(m->number(kKojoRituBox).enabled, c.kojo == 0);
        EXPECT_EQ(m->number(kKojoGakuBox).enabled, c.kojo == 1);
    }

    // Weights 2 and 1 on 90,000,000 and 42,500,000; "調整後価格" on rounds 評価額.
    buildNew();
    options({{"調整後価格", 1}});
    auto m = load();
    set(*m, kSekisanKajuBox, 2);
    set(*m, kShuekiKajuBox, 1);
    m->NumberChanged(kShuekiKajuBox);
    EXPECT_EQ(m->number(kChoseiBox).number(), 74166667);
    EXPECT_TRUE(m->number(kHyokaBox).locked);
    EXPECT_EQ(m->number(kStartBox).number(), m->number(kHyokaBox).number());
    // Empty weights read as 0: nothing reconciled.
    m->number(kSekisanKajuBox).clear();
    m->number(kShuekiKajuBox).clear();
    m->NumberChanged(kShuekiKajuBox);
    EXPECT_EQ(m->number(kChoseiBox).number(), 0);
    // An empty 評価額 typed away: the reconciled value is the start.
    options({{"調整後価格", 0}});
    m = load();
    set(*m, kSekisanKajuBox, 1);
    set(*m, kShuekiKajuBox, 0);
    m->number(kHyokaBox).clear();
    m->NumberChanged(kHyokaBox);
    EXPECT_EQ(m->number(kStartBox).number(), 90000000);
}

// A product a binary hair below a round figure is taken as that figure: a
// truncating "評価額" does not cut it a whole unit lower.
TEST_F(NewFormatValueTest, LumpSumOfAProductAHairBelowARoundFigure)
{
    buildNew();
    options({{"調整後価格", 0}, {"評価額", 1}});
    auto m = load();
    const clsOption::Ref item("評価額");
    m->option.Round(item, 0, 1);
    ASSERT_LT(3000000 * 0.29, 870000.0);
    set(*m, kHyokaBox, 3000000);
    set(*m, kSijoBox, 0.29);
    m->NumberChanged(kHyokaBox);
    EXPECT_EQ(m->ikkatu.number(), ValueRoutines::Rounded(870000, 1, m->option.RoundKeta(item, 870000)));
    EXPECT_EQ(m->ikkatu.number(), 870000);
}

// The breakdown rows: the lump sum by the shares to the yen, the breakdown
// price by the property's "評価額" (typed under 0), the total and sspMsg2.
TEST_F(NewFormatValueTest, BreakdownRowsAndTheirWarning)
{
    buildNew();
    options({{"調整後価格", 0}, {"評価額", 1}});
    option(building, QStringLiteral("評価額"), 0);
    auto m = load();
    set(*m, kHyokaBox, 10000000);
    m->NumberChanged(kHyokaBox);
    const ValueGrid& t = m->grid(kHyoka);
    EXPECT_EQ(t.value(kNfChosei, 1), 10000000);
    EXPECT_EQ(t.value(kNfShare, 1), 66.7);
    EXPECT_EQ(t.value(kNfSisan, 1), 6670000);
    EXPECT_EQ(t.value(kNfSisan, 3), 1110000);
    EXPECT_TRUE(t.cell(kNfUtiwake, 1).locked);
    EXPECT_FALSE(t.cell(kNfUtiwake, 3).locked);
    // The building's breakdown price is typed (0): the sum differs.
    EXPECT_TRUE(m->utiwakeWarning);
    m->grid(kHyoka).setValue(kNfUtiwake, 3, 10000000 - t.value(kNfUtiwake, 1) - t.value(kNfUtiwake, 2));
    m->CellChanged(kHyoka, kNfUtiwake, 3);
    EXPECT_EQ(m->number(kUtiwakeBox).number(), 10000000);
    EXPECT_FALSE(m->utiwakeWarning);
    // A share of 0 gives a trial price of 0.
    m->grid(kCost).setValue(kNfCoShare, 2, 0);
    routines(*m).CalcHyokaRow(*m, 2, -1);
    EXPECT_EQ(t.value(kNfSisan, 2), 0);
    EXPECT_EQ(t.value(kNfUtiwake, 2), 0);
}

// Saving: the group's columns (F_UTIWAKE_TOTAL the breakdown total), each
// property's start value, cost price, share, trial and breakdown prices;
// the stored factors written back as loaded; no market rate written; a
// group without a row opens cleared and gets its row.
TEST_F(NewFormatValueTest, SavesGroupAndProperties)
{
    buildNew(15);
    options({{"調整後価格", 0}, {"その他の控除減価", 0}});
    auto m = load(K::H297);
    EXPECT_EQ(column("T_GROUP", group, "F_CODE"), "<none>");
    EXPECT_TRUE(m->texts[6].isEmpty());
    EXPECT_EQ(m->number(kHyokaBox).number(), 0);
    set(*m, kHyokaBox, 10000000);
    set(*m, kSenyuBox, 0.9);
    set(*m, kSijoBox, 0.8);
    set(*m, kQuelboBox, 0.7);
    set(*m, kKojoRituBox, 0.5);
    set(*m, kSekisanKajuBox, 2);
    m->NumberChanged(kSenyuBox);
    m->texts[6] = QStringLiteral("試算価格の調整の文");
    m->texts[4] = QStringLiteral("調整理由の文");
    m->texts[30] = QStringLiteral("内訳の文");
    saveModel(*m);
    EXPECT_EQ(column("T_GROUP", group, "F_SISAN_KAKAKU_BUN"), "試算価格の調整の文");
    EXPECT_EQ(column("T_GROUP", group, "F_CHOSEI_BUN"), "調整理由の文");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_BUN"), "内訳の文");
    EXPECT_EQ(column("T_GROUP", group, "F_SEKISAN_TOTAL_MAE"), "90000000");
    EXPECT_EQ(column("T_GROUP", group, "F_SEKISAN_TOTAL"), "81000000");
    EXPECT_EQ(column("T_GROUP", group, "F_SENYU_GAKU_SEKI"), "0.9");
    EXPECT_EQ(column("T_GROUP", group, "F_SIJO_RITU"), "0.8");
    EXPECT_EQ(column("T_GROUP", group, "F_QUELBO_RITU"), "0.7");
    EXPECT_EQ(column("T_GROUP", group, "F_KOJO_RITU"), "0.5");
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "2800000");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), vb::CStr(m->number(kUtiwakeBox).number()));
    EXPECT_EQ(column("T_TOTI", land1, "F_CHOSEI_KAKAKU"), "2800000");
    EXPECT_EQ(column("T_TOTI", land1, "F_SEKI_KAKAKU"), "60000000");
    EXPECT_EQ(column("T_TATE", building, "F_SEKI_KAKAKU"), "10000000");
    EXPECT_EQ(column("T_TOTI", land1, "F_KOSEIHI"), "66.7");
    EXPECT_EQ(column("T_TOTI", land1, "F_SISAN_KAKAKU"), "1867600");
    // The stored factors come back as loaded; the market rate is not written.
    EXPECT_EQ(column("T_TOTI", land1, "F_QUELBO_RITU"), "0.8");
    EXPECT_EQ(column("T_TOTI", land1, "F_KOJO_RITU"), "0.6");
    EXPECT_EQ(column("T_TOTI", land1, "F_SENYU_RITU"), "0.7");
    EXPECT_EQ(column("T_TOTI", land1, "F_SIJO_RITU"), "0.9");

    // Loaded again: the same chain.
    auto again = load(K::H297);
    EXPECT_EQ(again->texts[6], "試算価格の調整の文");
    EXPECT_EQ(again->number(kSenyuBox).number(), 0.9);
    EXPECT_EQ(again->number(kSekisanBox).number(), 81000000);
    EXPECT_EQ(again->ikkatu.number(), 2800000);
}

// The reconciliation sentence: the parts of the totals that are not 0, the
// weights' texts, the occupancy line for a value of exactly 0.
TEST_F(NewFormatValueTest, ReconciliationSentence)
{
    struct Case {
        double cost, income, senyu;
        const char* text;
    } cases[] = {
        {90000000, 42500000, 0.9, "※物件の個別性を反映した①と収益性を反映した②を2：1で加重平均後、調整した。"},
        {0, 42500000, 0.9, "※収益性を反映した①を1で加重平均後、調整した。"},
        {90000000, 0, 0.9, "※物件の個別性を反映した①を2で加重平均後、調整した。"},
        {0, 0, 0.9, "※をで加重平均後、調整した。"},
        {90000000, 42500000, 0, "※物件の個別性を反映した①と収益性を反映した②を2：1で加重平均後、調整した。\r\nイ　占有減価額：必要なし"},
        {90000000, 42500000, kNfEmpty, "※物件の個別性を反映した①と収益性を反映した②を2：1で加重平均後、調整した。"},
        {kNfEmpty, kNfEmpty, 1, "※をで加重平均後、調整した。"},
    };
    buildNew();
    auto m = load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        set(*m, kSekisanBox, c.cost);
        set(*m, kShuekiBox, c.income);
        set(*m, kSenyuBox, c.senyu);
        set(*m, kSekisanKajuBox, 2);
        set(*m, kShuekiKajuBox, 1);
        EXPECT_EQ(routines(*m).MakeChoseiRiyuBun(*m), QString::fromUtf8(c.text));
    }
}

// The correction-rate text of each screen by the auction setting and rate:
// the sign advances before every step (the auction line always ウ), an
// auction rate of exactly 1 needs no sentence on frmH297 only, an empty box
// is neither 0 nor 1; two lines under "その他の控除減価" 2.
TEST_F(NewFormatValueTest, CorrectionRateText)
{
    const QString fixed1 = QStringLiteral("評価の条件欄記載の不動産競売市場の特殊性等を考慮した。");
    const QString fixed2 = QStringLiteral("「第２　評価の条件」欄記載の競売市場の特殊性による修正率");
    const QString none = QStringLiteral("必要なし");
    struct Case {
        std::int32_t setting;
        double rate;
        QString h292, h297;
    } cases[] = {
        {1, 1, fixed1, none},       {1, 0.7, fixed1, fixed1}, {1, 0, none, none},   {1, kNfEmpty, fixed1, fixed1},
        {2, 1, fixed2, none},       {2, 0.7, fixed2, fixed2}, {2, 0, none, none},   {2, kNfEmpty, fixed2, fixed2},
        {0, 1, "1.00", "1.00"},     {0, 0.7, "0.70", "0.70"}, {0, 0, none, none},   {0, kNfEmpty, "", ""},
    };
    for (K kind : {K::H292, K::H297}) {
        buildNew(kind == K::H292 ? 9 : 15);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(kind) << " setting " << c.setting << " rate " << c.rate);
            options({{"競売市場性修正率", c.setting}, {"その他の控除減価", 2}});
            auto m = load(kind);
            set(*m, kQuelboBox, c.rate);
            const QString body = kind == K::H292 ? c.h292 : c.h297;
            EXPECT_EQ(m->routines().MakeHoseiRituBun(*m, hdb),
                      QStringLiteral("イ　市 場 性 修 正 率 ：必要なし\r\nウ　競売市場性修正率　：") + body);
        }
    }
    buildNew();
    options({{"その他の控除減価", 0}, {"競売市場性修正率", 0}});
    auto m = load();
    set(*m, kQuelboBox, 1);
    set(*m, kKojoRituBox, 0);
    EXPECT_EQ(m->routines().MakeHoseiRituBun(*m, hdb),
              "イ　市 場 性 修 正 率 ：必要なし\r\nウ　競売市場性修正率　：1.00\r\nエ　その他の控除　　　：必要なし");
    options({{"その他の控除減価", 1}});
    m = load();
    set(*m, kQuelboBox, 1);
    set(*m, kKojoGakuBox, 500000);
    EXPECT_TRUE(m->routines().MakeHoseiRituBun(*m, hdb).endsWith("エ　その他の控除　　　：500,000円"));
}

// The punctuation option: frmH297 passes both composed texts through it,
// frmH292 neither.
TEST_F(NewFormatValueTest, PunctuationOfEachScreen)
{
    for (K kind : {K::H292, K::H297}) {
        buildNew(kind == K::H292 ? 9 : 15);
        options({{"競売市場性修正率", 0}});
        auto m = load(kind);
        set(*m, kQuelboBox, 0.7);
        set(*m, kSekisanKajuBox, 2);
        set(*m, kShuekiKajuBox, 1);
        // A breakdown row with a comma between words for the group's market rate.
        hdb.execute("INSERT INTO T_KOBETU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAKUSA_KBN, F_COL, F_ROW, F_YOIN_JOKEN, "
                    "F_JIREI_DATA, F_KAKUSA) VALUES (?, ?, ?, 5, 1, 1, '道路，接面', '道路，接面', '-5')",
                    {vb::Variant(900 + 2 * int(kind)), vb::Variant(report), vb::Variant(group)});
        // The dialog's last row holds its total.
        hdb.execute("INSERT INTO T_KOBETU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAKUSA_KBN, F_COL, F_ROW, F_KAKUSA) "
                    "VALUES (?, ?, ?, 5, 1, 2, '95')",
                    {vb::Variant(901 + 2 * int(kind)), vb::Variant(report), vb::Variant(group)});
        for (bool on : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(kind) << " " << on);
            SetTotenConvOn(on);
            const QString rate = m->routines().MakeHoseiRituBun(*m, hdb);
            ASSERT_TRUE(rate.contains(QStringLiteral("道路"))) << rate.toStdString();
            EXPECT_EQ(rate.contains(QStringLiteral("道路、接面")), on && kind == K::H297) << rate.toStdString();
        }
        SetTotenConvOn(false);
    }
}

// frmH292 as the user meets it: weights and the occupancy rate typed by keys
// recompute the chain down to the breakdown rows; the group's market
// breakdown fills 市場性修正率 (a cancel changes nothing); 文章自動作成
// composes both texts; closing saves and reopening shows the same.
TEST_F(NewFormatValueTest, WindowFormat9TypedValuesRecomputeTheChain)
{
    buildNew(9);
    options({{"調整後価格", 1}, {"文章自動作成", 1}, {"占有減価", 0}, {"その他の控除減価", 0}, {"評価額", 1}});
    option(building, QStringLiteral("評価額"), 0);
    option(land1, QStringLiteral("構成割合"), 1);
    hdb.execute("UPDATE T_TOTI SET F_KOSEIHI = 66.7 WHERE F_BUKKEN_CODE = ?", {vb::Variant(land1)});
    RegisterForm(QStringLiteral("frmDlgKobetu"), [] { return new KobetuDialogStub; });
    NewFormatValueScreen* s = open(QStringLiteral("frmH292"));
    ASSERT_NE(s, nullptr);
    s->resize(1200, 800);
    ASSERT_TRUE(keys::showActive(s));
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（７新書式　土地建物(原価法＋収益)）");
    EXPECT_EQ(s->FormatLabel()->text(), "７");
    EXPECT_EQ(s->SenyuLabel()->text(), "占有減価率");
    EXPECT_EQ(s->Spread(kCost).CellValue(kNfCoSeki, 1), 60000000);
    EXPECT_EQ(s->ImNumber1[kSekisanMaeBox]->value(), 90000000);
    EXPECT_TRUE(ctl::isReadOnly(s->ImNumber1[kIkkatuBox]));

    ASSERT_TRUE(keys::focus(s->ImNumber1[kSekisanKajuBox]));
    keys::type("2");
    keys::enter();
    ASSERT_TRUE(keys::focus(s->ImNumber1[kShuekiKajuBox]));
    keys::type("1");
    keys::enter();
    EXPECT_EQ(s->ImNumber1[kChoseiBox]->value(), 74166667);
    ASSERT_TRUE(keys::focus(s->ImNumber1[kSenyuBox]));
    keys::type("0.9");
    keys::enter();
    EXPECT_EQ(s->ImNumber1[kSekisanBox]->value(), 81000000);
    EXPECT_EQ(s->ImNumber1[kChoseiBox]->value(), 68166667);
    const double p = s->ImNumber1[kHyokaBox]->value();
    EXPECT_GT(p, 0);
    EXPECT_EQ(s->ImNumber1[kStartBox]->value(), p);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), s->NewFormat().ikkatu.number());
    ClaSpread& t = s->Spread(kHyoka);
    ASSERT_EQ(t.MaxRows(), 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(t.CellValue(kNfChosei, r), s->ImNumber1[kIkkatuBox]->value()) << r;

    // The group's market breakdown: kind 5 under the group's node.
    KobetuDialogStub::answer.clear();
    s->cmdDlgKobetu[2]->click();
    ASSERT_EQ(KobetuDialogStub::asked.size(), 10);
    EXPECT_EQ(KobetuDialogStub::asked[1].toInt(), 5);
    EXPECT_EQ(KobetuDialogStub::asked[3].toInt(), group);
    EXPECT_EQ(KobetuDialogStub::asked[7].toInt(), 1);
    EXPECT_EQ(KobetuDialogStub::asked[8].toInt(), s->Model().option.Round(clsOption::Ref("市場性修正率"), 0));
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), s->NewFormat().ikkatu.number());
    const double before = s->ImNumber1[kIkkatuBox]->value();
    KobetuDialogStub::answer = QStringLiteral("0.5,市場性の内訳");
    s->cmdDlgKobetu[2]->click();
    EXPECT_EQ(s->ImNumber1[kSijoBox]->value(), 0.5);
    EXPECT_LT(s->ImNumber1[kIkkatuBox]->value(), before);
    EXPECT_TRUE(ctl::tag(s->ImNumber1[kIkkatuBox]).contains(QStringLiteral(" * 0.50")));
    const double lump = s->ImNumber1[kIkkatuBox]->value();
    EXPECT_EQ(t.CellValue(kNfChosei, 1), lump);

    // The building's breakdown price is typed (its "評価額" 0): sspMsg2 follows the sum.
    const double rest = lump - t.CellValue(kNfUtiwake, 1) - t.CellValue(kNfUtiwake, 2);
    typeCell(*s, kHyoka, kNfUtiwake, 3, "123");
    EXPECT_EQ(s->ImNumber1[kUtiwakeBox]->value(), lump - rest + 123);
    EXPECT_TRUE(s->BreakdownWarning()->isVisibleTo(s));
    EXPECT_EQ(s->BreakdownWarning()->text(), "※内訳価格の合計が評価額と一致しません！");
    typeCell(*s, kHyoka, kNfUtiwake, 3, QString::number(rest, 'f', 0));
    EXPECT_EQ(s->ImNumber1[kUtiwakeBox]->value(), lump);
    EXPECT_FALSE(s->BreakdownWarning()->isVisibleTo(s));

    s->CreateBun();
    EXPECT_TRUE(s->ImText1[4]->text().startsWith(QStringLiteral("※物件の個別性を反映した①と収益性を反映した②を2：1")))
        << s->ImText1[4]->text().toStdString();
    EXPECT_TRUE(s->ImText1[20]->text().startsWith(QStringLiteral("イ　市 場 性 修 正 率 ：")));
    EXPECT_TRUE(s->ImText1[20]->text().contains(QStringLiteral("\r\nウ　競売市場性修正率　：")));
    s->sspJump_Click(2);
    shot(*s, QStringLiteral("frmH292-3"));
    s->sspJump_Click(1);
    shot(*s, QStringLiteral("frmH292-2"));
    s->sspJump_Click(0);
    shot(*s, QStringLiteral("frmH292-1"));
    const QString reason = s->ImText1[4]->text();
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    s = open(QStringLiteral("frmH292"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ImNumber1[kSekisanKajuBox]->text(), "2");
    EXPECT_EQ(s->ImNumber1[kSenyuBox]->value(), 0.9);
    EXPECT_EQ(s->ImNumber1[kSijoBox]->value(), 0.5);
    EXPECT_EQ(s->ImNumber1[kSekisanBox]->value(), 81000000);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), lump);
    EXPECT_EQ(s->ImText1[4]->text(), reason);
    // A share typed into the cost-price table (land 1's "構成割合" 1) recomputes everything.
    s->resize(1200, 800);
    ASSERT_TRUE(keys::showActive(s));
    EXPECT_FALSE(s->ShareWarning()->isVisibleTo(s));
    typeCell(*s, kCost, kNfCoShare, 1, "50");
    EXPECT_EQ(s->Spread(kCost).CellText(kNfCoShare, 1), "50.0");
    EXPECT_EQ(s->Spread(kCost).CellText(kNfCoShare, 3), "27.8");
    EXPECT_TRUE(s->ShareWarning()->isVisibleTo(s));
    EXPECT_EQ(s->Spread(kHyoka).CellValue(kNfSisan, 1), std::floor(lump * 0.5 + 0.5));
    s->close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A breakdown price is rounded from the share of the lump sum as it comes,
// not from that share already rounded to the yen: 12,449,997 at 10.0 is
// 1,244,999.7, to the yen 1,245,000, to ten thousands half up 1,240,000.
// A real fraction stays however large the price: 300,010,001 at 99.99 is
// 299,979,999.9999, cut to ten thousands 299,970,000; only the product's
// binary error is taken for a whole yen (10,000 at 0.57 is 57, cut 57).
TEST_F(NewFormatValueTest, WindowBreakdownPriceRoundedFromTheUnroundedShare)
{
    struct Case {
        const char* lump;
        const char* share;
        std::int32_t method, keta;  // of 評価額 for the land
        double sisan, utiwake;
    } cases[] = {{"12449997", "10", 0, 4, 1245000, 1240000},
                 {"300010001", "99.99", 1, 4, 299980000, 299970000},
                 {"10000", "0.57", 1, 0, 57, 57}};
    for (const Case& c : cases) {
        buildNew(9);
        options({{"調整後価格", 0}, {"評価額", 0}, {"占有減価", 0}, {"その他の控除減価", 0}});
        rounding(group, 0, 0, 0);
        rounding(land1, 1, c.method, c.keta);
        option(land1, QStringLiteral("構成割合"), 1);
        {
            clsOption o;  // shares of two decimals
            ReadOptionList(o, hdb, report, group);
            const clsOption::Ref item("構成割合");
            o.KetaKbn(item, 2);
            o.Keta(item, 2);
            WriteOptionList(o, hdb, report, group, true);
        }
        NewFormatValueScreen* s = open(QStringLiteral("frmH292"));
        ASSERT_NE(s, nullptr);
        s->resize(1200, 800);
        ASSERT_TRUE(keys::showActive(s));
        typeCell(*s, kCost, kNfCoShare, 1, c.share);
        ASSERT_TRUE(keys::focus(s->ImNumber1[kHyokaBox]));
        keys::type(c.lump);
        keys::enter();
        ASSERT_EQ(s->ImNumber1[kIkkatuBox]->value(), QString::fromLatin1(c.lump).toDouble()) << c.lump;
        const ClaSpread& t = s->Spread(kHyoka);
        EXPECT_EQ(t.CellValue(kNfShare, 1), QString::fromLatin1(c.share).toDouble()) << c.lump;
        EXPECT_EQ(t.CellValue(kNfSisan, 1), c.sisan) << c.lump;
        EXPECT_EQ(t.CellValue(kNfUtiwake, 1), c.utiwake) << c.lump;
        s->close();
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
    }
}

// The lump sum is rounded by "評価額" from the corrected value as it comes:
// 2,352,941 × 0.85 = 1,999,999.85 truncated to thousands is 1,999,000, not
// 2,000,000 (rounded to the yen first); only a binary hair is taken off
// (3,000,000 × 0.29 is 870,000); the breakdown rows share it out.
TEST_F(NewFormatValueTest, WindowLumpSumRoundedFromTheCorrectedValue)
{
    struct Case {
        const char* value;
        const char* market;
        std::int32_t method, keta;
        double lump;
    } cases[] = {{"2352941", "0.85", 1, 3, 1999000},
                 {"2352941", "0.85", 0, 0, 2000000},
                 {"3000000", "0.29", 1, 3, 870000}};
    for (const Case& c : cases) {
        buildNew(9);
        options({{"調整後価格", 0}, {"市場性修正率", 1}, {"占有減価", 0}, {"その他の控除減価", 0}});
        rounding(group, 1, c.method, c.keta);
        NewFormatValueScreen* s = open(QStringLiteral("frmH292"));
        ASSERT_NE(s, nullptr);
        s->resize(1200, 800);
        ASSERT_TRUE(keys::showActive(s));
        for (const auto& [box, text] : {std::pair{int(kHyokaBox), c.value}, std::pair{int(kSijoBox), c.market}}) {
            ASSERT_TRUE(keys::focus(s->ImNumber1[box])) << box;
            s->ImNumber1[box]->selectAll();
            keys::type(text);
            keys::enter();
        }
        EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), c.lump) << c.value << " " << c.method;
        EXPECT_EQ(s->Spread(kHyoka).CellValue(kNfChosei, 1), c.lump) << c.value << " " << c.method;
        s->close();
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
    }
}

// frmH297: its breadcrumb and wording, the adjustment text typed by keys
// and kept apart from 文章自動作成, its master button, the auction rate of
// exactly 1 needing no sentence, close and reopen.
TEST_F(NewFormatValueTest, WindowFormat15AdjustmentTextAndAuctionRate)
{
    buildNew(15);
    options({{"調整後価格", 1}, {"文章自動作成", 1}, {"競売市場性修正率", 1}, {"その他の控除減価", 2}});
    NewFormatValueScreen* s = open(QStringLiteral("frmH297"));
    ASSERT_NE(s, nullptr);
    s->resize(1200, 800);
    ASSERT_TRUE(keys::showActive(s));
    EXPECT_EQ(s->Address(), "ホーム > 評価書 > 評価額算出（１３ Ｈ２６土地建物標準書式(原価法＋収益)暫定）");
    EXPECT_EQ(s->FormatLabel()->text(), "13");
    EXPECT_FALSE(s->ImNumber1[kKojoRituBox]->isEnabled());
    EXPECT_FALSE(s->ImNumber1[kKojoGakuBox]->isEnabled());
    ASSERT_NE(s->ImText1[6], nullptr);
    EXPECT_EQ(s->MasterTitleOf(s->ImText1[6]), "");
    EXPECT_EQ(s->MasterTitleOf(s->ImText1[4]), "調整価格文章");

    ASSERT_TRUE(keys::focus(s->ImText1[6]));
    keys::type("手で書いた調整");
    RegisterForm(QStringLiteral("frmMst"), [] { return new MstStub; });
    MstStub::answer.clear();
    s->cmdDrop[11]->click();
    EXPECT_EQ(MstStub::title, "試算価格の調整文章");
    EXPECT_EQ(s->ImText1[6]->text(), "手で書いた調整");
    ASSERT_TRUE(keys::focus(s->ImNumber1[kQuelboBox]));
    keys::type("1");
    keys::enter();
    s->CreateBun();
    EXPECT_EQ(s->ImText1[6]->text(), "手で書いた調整");
    EXPECT_EQ(s->ImText1[20]->text(), "イ　市 場 性 修 正 率 ：必要なし\r\nウ　競売市場性修正率　：必要なし");
    s->BunButton2()->click();
    EXPECT_EQ(s->ImText1[6]->text(), "手で書いた調整");
    s->sspJump_Click(2);
    shot(*s, QStringLiteral("frmH297-3"));
    shot(*s->Page(3), QStringLiteral("frmH297-page3"));
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column("T_GROUP", group, "F_SISAN_KAKAKU_BUN"), "手で書いた調整");

    s = open(QStringLiteral("frmH297"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ImText1[6]->text(), "手で書いた調整");
    EXPECT_EQ(s->ImNumber1[kQuelboBox]->value(), 1);
    // The master kind of each box, and each master button's kind and box.
    const std::pair<int, const char*> kinds[] = {{8, "土地評価文章"}, {20, "土地補正率文章"}, {0, "土地補正率文章"},
                                                 {2, "建物評価文章"}, {5, "追記文章"}, {7, "追記文章"},
                                                 {25, "積算価格判定文章"}, {3, "評価額決定文章"}, {4, "調整価格文章"},
                                                 {30, "内訳価格文章"}, {1, ""}, {6, ""}};
    for (const auto& [box, kind] : kinds)
        EXPECT_EQ(s->MasterTitleOf(s->ImText1[box]), QString::fromUtf8(kind)) << box;
    const std::tuple<int, const char*, int> drops[] = {
        {0, "評価額決定文章", 3}, {1, "追記文章", 5},          {2, "土地評価文章", 8},        {3, "建物評価文章", 2},
        {4, "土地補正率文章", 0}, {5, "追記文章", 7},          {6, "土地補正率文章", 20},     {7, "追記文章", 1},
        {8, "積算価格判定文章", 25}, {9, "調整価格文章", 4}, {10, "内訳価格文章", 30}, {11, "試算価格の調整文章", 6}};
    for (const auto& [button, kind, box] : drops) {
        MstStub::answer = QStringLiteral("句%1").arg(button);
        s->cmdDrop[button]->click();
        EXPECT_EQ(MstStub::title, QString::fromUtf8(kind)) << button;
        EXPECT_TRUE(s->ImText1[box]->text().contains(MstStub::answer)) << button;
    }
    s->close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The stored factors the breakdown table carries hidden come back exactly
// as they were, whatever the decimals of the columns that carry them: a
// land's co-ownership share of 12.5/100 and rates of three decimals survive
// opening and closing the window twice.
TEST_F(NewFormatValueTest, WindowCloseKeepsTheCarriedFactors)
{
    buildNew(9);
    options({{"調整後価格", 1}, {"その他の控除減価", 0}});
    const std::pair<const char*, const char*> stored[] = {
        {"F_KYOYU_BUNSI", "12.5"}, {"F_KYOYU_BUNBO", "100"}, {"F_SENYU_RITU", "0.875"},
        {"F_QUELBO_RITU", "0.835"}, {"F_KOJO_RITU", "0.655"},  {"F_SENYU_GAKU", "1234.5"},
        {"F_KOJO_GAKU", "99.25"}};
    for (const auto& [name, value] : stored)
        hdb.execute(QStringLiteral("UPDATE T_TOTI SET %1 = ? WHERE F_BUKKEN_CODE = ?").arg(QString::fromLatin1(name)),
                    {vb::Variant(vb::Val(QString::fromLatin1(value))), vb::Variant(land1)});
    for (int pass = 1; pass <= 2; ++pass) {
        NewFormatValueScreen* s = open(QStringLiteral("frmH292"));
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(keys::showActive(s));
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto& [name, value] : stored)
            EXPECT_EQ(column("T_TOTI", land1, QString::fromLatin1(name)).toStdString(), value) << name << " " << pass;
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The group corrections' headings: two lines one over the other, in each
// screen's own words; format 9 heads its other deduction 「その他の控除」 on
// one line.
TEST_F(NewFormatValueTest, WindowGroupCorrectionHeadingsOfEachFormat)
{
    struct Heading {
        int upper, lower;  // lower -1: a heading of one line
        const char *upperText, *lowerText;
    };
    const struct {
        std::int16_t format;
        const char* form;
        Heading headings[2];
    } cases[] = {
        {9, "frmH292", {{53, 52, "競売市場性", "修正率"}, {54, -1, "その他の控除", ""}}},
        {15, "frmH297", {{53, 52, "競売市場", "修正"}, {54, 1, "その他の控除減価", "（敷金等）"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        closeScreens();
        buildNew(c.format);
        NewFormatValueScreen* s = open(QString::fromLatin1(c.form));
        ASSERT_NE(s, nullptr);
        s->resize(1200, 800);
        ASSERT_TRUE(keys::showActive(s));
        s->sspJump_Click(2);
        std::map<int, ctl::Label*> labels;
        for (ctl::Label* l : s->findChildren<ctl::Label*>(QStringLiteral("Label1")))
            labels[ctl::arrayIndex(l)] = l;
        for (const Heading& h : c.headings) {
            ctl::Label* upper = labels[h.upper];
            ASSERT_NE(upper, nullptr) << h.upper;
            EXPECT_EQ(upper->text(), QString::fromUtf8(h.upperText));
            if (h.lower < 0)
                continue;
            ctl::Label* lower = labels[h.lower];
            ASSERT_NE(lower, nullptr) << h.lower;
            EXPECT_EQ(lower->text(), QString::fromUtf8(h.lowerText));
            const QRect u(upper->mapTo(s, QPoint()), upper->size());
            const QRect l(lower->mapTo(s, QPoint()), lower->size());
            EXPECT_GE(l.top(), u.bottom()) << h.upper;
            EXPECT_TRUE(u.left() <= l.center().x() && l.center().x() <= u.right()) << h.upper;
        }
        shot(*s->Page(3), QStringLiteral("%1-headings").arg(QString::fromLatin1(c.form)));
        s->close();
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
