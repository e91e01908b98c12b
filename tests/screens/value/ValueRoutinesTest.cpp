// The land-and-building family's table routines on real tables: the column
// set-up by options, the loaders over a fixture group, the valuation row and
// the lump sum, the lot correction texts and the correction-rate text.
#include "ValueFixture.h"

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "document/Touten.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTMan.h"
#include "screens/value/CostValueScreen.h"
#include "screens/value/ValueForms.h"
#include "support/GridMouse.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

namespace {

using K = ValueScreenKind;
using namespace value;

// Texts compared as UTF-8, so a failure shows them readably.
std::string u8(const QString& s)
{
    return s.toStdString();
}

class ValueRoutinesTest : public ValueTest {
protected:
    void TearDown() override
    {
        ValueRoutines::SetFactory({});
        ValueTest::TearDown();
    }
    // The model read from the database as the screen reads it.
    std::unique_ptr<ValueScreenModel> load(K kind, std::int32_t groupCode)
    {
        auto m = std::make_unique<ValueScreenModel>(kind);
        m->ReadOptions(hdb, report, groupCode);
        m->Clear();
        m->LoadRecords(hdb);
        m->LoadComputations();
        return m;
    }
    static std::vector<std::int32_t> nodes(const ValueGrid& t)
    {
        std::vector<std::int32_t> v;
        for (int r = 1; r <= t.rowCount(); ++r)
            v.push_back(t.row(r).node);
        return v;
    }
    static std::vector<QString> cells(const ValueGrid& t, int col)
    {
        std::vector<QString> v;
        for (int r = 1; r <= t.rowCount(); ++r)
            v.push_back(t.text(col, r));
        return v;
    }
};

// --- column set-up ---------------------------------------------------------------

// Which columns each setting shows, in the three tables it reaches.
TEST_F(ValueRoutinesTest, SetupShowsColumnsByOptions)
{
    struct Case {
        const char* item;
        std::int32_t settei;
        int grid;
        std::vector<int> shown;
        std::vector<int> hidden;
    } cases[] = {
        {"共有持分割合", 0, kToti, {}, {8, 9}},
        {"共有持分割合", 0, kTate, {}, {6, 7}},
        {"共有持分割合", 0, kHyoka, {}, {6, 7}},
        {"共有持分割合", 1, kToti, {8, 9}, {}},
        {"共有持分割合", 1, kTate, {6, 7}, {}},
        {"共有持分割合", 1, kHyoka, {}, {6, 7}},
        {"共有持分割合", 2, kToti, {}, {8, 9}},
        {"共有持分割合", 2, kTate, {}, {6, 7}},
        {"共有持分割合", 2, kHyoka, {6, 7}, {}},
        {"市場性修正率", 0, kToti, {}, {10}},
        {"市場性修正率", 0, kTate, {}, {9}},
        {"市場性修正率", 0, kHyoka, {11}, {9, 10}},
        {"市場性修正率", 1, kToti, {10}, {}},
        {"市場性修正率", 1, kTate, {9}, {}},
        {"市場性修正率", 1, kHyoka, {9, 10, 11}, {}},
        {"市場性修正率", 2, kToti, {10}, {}},
        {"市場性修正率", 2, kTate, {9}, {}},
        {"市場性修正率", 2, kHyoka, {11}, {9, 10}},
        {"市場性修正率", 3, kToti, {}, {10}},
        {"市場性修正率", 3, kTate, {}, {9}},
        {"市場性修正率", 3, kHyoka, {9, 10, 11}, {}},
        {"占有減価", 0, kHyoka, {12}, {8, 13}},
        {"占有減価", 1, kHyoka, {8}, {12, 13}},
        {"占有減価", 2, kHyoka, {13}, {8, 12}},
        {"占有減価", 3, kHyoka, {12}, {8, 13}},
        {"その他の控除減価", 0, kHyoka, {14}, {15}},
        {"その他の控除減価", 1, kHyoka, {15}, {14}},
        {"その他の控除減価", 2, kHyoka, {}, {14, 15}},
        {"その他の控除減価", 7, kHyoka, {14}, {15}},  // the start state stays
    };
    for (const Case& c : cases) {
        ValueScreenModel m(K::H21);
        setOption(m, c.item, c.settei);
        m.routines().SetupSpreadCols(m);
        const ValueGrid& t = m.grid(c.grid);
        for (int col : c.shown)
            EXPECT_FALSE(t.hidden(col)) << c.item << " " << c.settei << " grid " << c.grid << " col " << col;
        for (int col : c.hidden)
            EXPECT_TRUE(t.hidden(col)) << c.item << " " << c.settei << " grid " << c.grid << " col " << col;
        for (int col : {4, 5, 16, 17})
            EXPECT_FALSE(m.grid(kHyoka).hidden(col)) << col;
        if (std::string(c.item) == "占有減価") {
            EXPECT_EQ(m.grid(kHyoka).column(12).caption, c.settei == 1 || c.settei == 2 ? "占有減価率" : "占有減価(率)");
        }
    }
}

// Rate columns take digits and bounds from their option items; the spouse's
// screen keeps its shares hidden and shows its own correction.
TEST_F(ValueRoutinesTest, SetupFormatsRateColumns)
{
    ValueScreenModel m(K::H21);
    m.option.Keta(clsOption::Ref("市場性修正率"), 3);
    m.option.Keta(clsOption::Ref("建物現価率"), 4);
    setOption(m, "占有減価", 1);
    m.routines().SetupSpreadCols(m);
    struct Case {
        int grid, col;
        const char* item;
    } cases[] = {{kToti, 10, "市場性修正率"},     {kTate, 9, "市場性修正率"},    {kTate, 8, "建物現価率"},
                 {kSikiti, 5, "敷地利用権割合"},  {kHyoka, 10, "市場性修正率"},  {kHyoka, 11, "競売市場性修正率"},
                 {kHyoka, 8, "占有減価"},          {kHyoka, 14, "その他の控除減価"}};
    for (const Case& c : cases) {
        const ValueGrid::Column& col = m.grid(c.grid).column(c.col);
        const clsOption::Ref item(c.item);
        EXPECT_EQ(col.decimals, m.option.Keta(item)) << c.item;
        EXPECT_EQ(col.maxValue, m.option.MaxValue(item)) << c.item;
        EXPECT_EQ(col.minValue, m.option.MinValue(item)) << c.item;
    }
    EXPECT_EQ(m.grid(kHyoka).column(10).decimals, 3);
    EXPECT_EQ(m.grid(kTate).column(8).decimals, 4);
    // A rate is kept at the column's digits.
    ValueGrid& t = m.grid(kHyoka);
    t.addRow(1, 2, QStringLiteral("土地"), QStringLiteral("1"));
    t.setValue(10, 1, 0.98765);
    EXPECT_EQ(t.text(10, 1), "0.988");

    ValueScreenModel s(K::H217);
    setOption(s, "共有持分割合", 2);
    s.routines().SetupSpreadCols(s);
    EXPECT_TRUE(s.grid(kHyoka).hidden(6));
    EXPECT_TRUE(s.grid(kHyoka).hidden(7));
    EXPECT_FALSE(s.grid(kHyoka).hidden(8));
    EXPECT_EQ(s.grid(kHyoka).column(13).caption, "占有減価(率)");
}

// --- the valuation row and the lump sum ----------------------------------------------

// Rows of 12.203's cases on a table without a database: the group's
// settings stand for the properties'.
TEST_F(ValueRoutinesTest, ValuationRowAndLumpSum)
{
    struct Case {
        const char* name;
        const char* label;
        double kiso, site;
        std::int32_t share;  // option "共有持分割合"
        double bunsi, bunbo, sijo, quelbo, senyu, kojo;
        std::int32_t hyokaSettei;
        double typed;  // the appraised value in the cell before
        double sisan, hyoka;
        bool locked;
    } cases[] = {
        {"land", "土地", 10000000, 2000000, 0, 0, 0, 0, 0, 0, 0, 1, 5, 8000000, 8000000, true},
        {"building", "建物", 10000000, 2000000, 0, 0, 0, 0, 0, 0, 0, 1, 5, 12000000, 12000000, true},
        {"vacant", "土地", 10000000, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 10000000, 10000000, true},
        {"half", "建物", 10000000, 0, 2, 1, 2, 0, 0, 0, 0, 1, 5, 5000000, 5000000, true},
        {"denominator 0", "建物", 10000000, 0, 2, 1, 0, 0, 0, 0, 0, 1, 5, 10000000, 10000000, true},
        {"share hidden", "建物", 10000000, 0, 1, 1, 2, 0, 0, 0, 0, 1, 5, 10000000, 10000000, true},
        {"rate 0", "建物", 10000000, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 10000000, 10000000, true},
        {"factors", "建物", 10000000, 0, 0, 0, 0, 0, 0.7, 0.8, 0.9, 1, 5, 5040000, 5040000, true},
        {"half yen", "建物", 2469135, 0, 2, 1, 2, 0, 0, 0, 0, 0, 5, 1234568, 5, false},
        // 45 × 7 ÷ 10 is 31.5, which rounds up; 45 × (7 ÷ 10) falls short of it.
        {"times then divided", "建物", 45, 0, 2, 7, 10, 0, 0, 0, 0, 0, 5, 32, 5, false},
        {"thousands", "建物", 1234567, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 1234567, 1235000, true},
        {"typed", "建物", 1234567, 0, 0, 0, 0, 0, 0, 0, 0, 0, 777, 1234567, 777, false},
    };
    for (const Case& c : cases) {
        ValueScreenModel m(K::H21);
        setOption(m, "共有持分割合", c.share);
        setOption(m, "市場性修正率", 1);
        setOption(m, "評価額", c.hyokaSettei);
        m.routines().SetupSpreadCols(m);
        ValueGrid& t = m.grid(kHyoka);
        t.addRow(1, 0, QString::fromUtf8(c.label), QStringLiteral("1"));
        const std::pair<int, double> cells[] = {{4, c.kiso},   {5, c.site},    {6, c.bunsi}, {7, c.bunbo},
                                                {10, c.sijo},  {11, c.quelbo}, {12, c.senyu}, {14, c.kojo},
                                                {17, c.typed}};
        for (const auto& [col, v] : cells)
            t.setValue(col, 1, v);
        m.routines().CalcHyokaRow(m, 1, -1);
        EXPECT_EQ(t.value(16, 1), c.sisan) << c.name;
        EXPECT_EQ(t.value(17, 1), c.hyoka) << c.name;
        EXPECT_EQ(t.cell(17, 1).locked, c.locked) << c.name;
        EXPECT_EQ(t.cell(17, 1).foreColor, c.locked ? ValueGrid::kRed : ValueGrid::kBlack) << c.name;
    }
}

// The spouse's screen: its correction multiplies after the occupancy rate
// before the market corrections; 0 means none; its columns sit one place right.
TEST_F(ValueRoutinesTest, SpouseCorrectionInTheRow)
{
    for (double haigu : {0.6, 0.0}) {
        ValueScreenModel m(K::H217);
        m.routines().SetupSpreadCols(m);
        ValueGrid& t = m.grid(kHyoka);
        t.addRow(1, 2, QStringLiteral("土地"), QStringLiteral("1"));
        t.setValue(4, 1, 10000000);
        t.setValue(5, 1, 2000000);
        t.setValue(8, 1, haigu);
        t.setValue(13, 1, 0.5);
        m.routines().CalcHyokaRow(m, 1, -1);
        EXPECT_EQ(t.value(17, 1), haigu == 0 ? 4000000 : 2400000) << haigu;
        EXPECT_EQ(t.value(18, 1), haigu == 0 ? 4000000 : 2400000) << haigu;
        EXPECT_EQ(m.ikkatu.number(), t.value(18, 1));
    }
}

// Amounts are subtracted when shown, hidden ones take no part.
TEST_F(ValueRoutinesTest, AmountsSubtractedWhenShown)
{
    ValueScreenModel m(K::H21);
    setOption(m, "占有減価", 2);
    setOption(m, "その他の控除減価", 1);
    m.routines().SetupSpreadCols(m);
    ValueGrid& t = m.grid(kHyoka);
    t.addRow(1, 3, QStringLiteral("建物"), QStringLiteral("1"));
    t.setValue(4, 1, 1000000);
    t.setValue(12, 1, 0.5);  // hidden: no part
    t.setValue(13, 1, 100000);
    t.setValue(14, 1, 0.5);  // hidden
    t.setValue(15, 1, 50000);
    m.routines().CalcHyokaRow(m, 1, 0);
    EXPECT_EQ(t.value(16, 1), 850000);
}

// The totals and the lump sum: the formula lists the unrounded summands;
// setting 1 of "一括価格" leaves the sum unrounded.
TEST_F(ValueRoutinesTest, LumpSumRoundingAndFormula)
{
    for (std::int32_t settei : {0, 1}) {
        ValueScreenModel m(K::H21);
        setOption(m, "評価額", 0);
        setOption(m, "一括価格", settei);
        m.routines().SetupSpreadCols(m);
        ValueGrid& t = m.grid(kHyoka);
        t.addRow(1, 2, QStringLiteral("土地"), QStringLiteral("1"));
        t.addRow(2, 3, QStringLiteral("建物"), QStringLiteral("2"));
        t.setValue(17, 1, 8000000);
        t.setValue(17, 2, 12000600);
        m.grid(kToti).addRow(1, 2, QStringLiteral("土地"), QStringLiteral("1"));
        m.grid(kToti).setValue(11, 1, 3000000);
        m.grid(kTate).addRow(2, 3, QStringLiteral("建物"), QStringLiteral("2"));
        m.grid(kTate).setValue(10, 1, 4000000);
        m.grid(kSikiti).addRow(1, 2, QStringLiteral("土地"), QStringLiteral("1"));
        m.grid(kSikiti).setValue(7, 1, 500000);
        m.routines().CalcIkkatuKakaku(m);
        EXPECT_EQ(m.ikkatu.number(), settei == 1 ? 20000600 : 20001000) << settei;
        EXPECT_EQ(m.ikkatu.tag, " + 8,000,000 + 12,000,600");
        EXPECT_EQ(m.totals[3].number(), 3000000);
        EXPECT_EQ(m.totals[4].number(), 4000000);
        EXPECT_EQ(m.totals[1].number(), 500000);
    }
    // The two rows of 8,000,000 and 12,000,000 computed by the row.
    ValueScreenModel m(K::H21);
    m.routines().SetupSpreadCols(m);
    ValueGrid& t = m.grid(kHyoka);
    for (const char* label : {"土地", "建物"}) {
        const int r = t.addRow(t.rowCount() + 1, 0, QString::fromUtf8(label), QString::number(t.rowCount() + 1));
        t.setValue(4, r, 10000000);
        t.setValue(5, r, 2000000);
    }
    m.LoadComputations();
    EXPECT_EQ(m.ikkatu.number(), 20000000);
    EXPECT_EQ(m.ikkatu.tag, " + 8,000,000 + 12,000,000");
    // No rows: every total 0, no formula.
    ValueScreenModel empty(K::H21);
    empty.LoadComputations();
    EXPECT_EQ(empty.ikkatu.number(), 0);
    EXPECT_EQ(empty.ikkatu.tag, "");
    EXPECT_EQ(empty.totals[3].number(), 0);
}

// --- loading -----------------------------------------------------------------------

// The fixture group: leaf lands, a unified land with two member lots, a
// vacant land, kinds 10 and 15, a building with an annex, a unit, an
// unvalued land; lots "1" (with its T_KAKUTI row), "1'" and "2" (without)
// and a land stored without a lot number.
class LoadedGroupTest : public ValueRoutinesTest {
protected:
    void SetUp() override
    {
        ValueRoutinesTest::SetUp();
        ReportBuilder b(hdb, QStringLiteral("評価額算出"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), 0);
        const auto lot = [](const char* no) {
            return ReportBuilder::Values{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromUtf8(no))}};
        };
        using T = ClsTToti;
        a = b.node(2, QStringLiteral("1"), group, lot("1"));
        b.row<T>(a, {{T::col("F_HYOJUN_KAKAKU"), vb::Variant(100000.0)}, {T::col("F_KOBETU_RITU"), vb::Variant(0.95)},
                     {T::col("F_TISEKI_CALC"), vb::Variant(123.45)}, {T::col("F_TATE_RITU"), vb::Variant(0.9)},
                     {T::col("F_KYOYU_BUNSI"), vb::Variant(1.0)}, {T::col("F_KYOYU_BUNBO"), vb::Variant(3.0)},
                     {T::col("F_TOTI_SIJO_RITU"), vb::Variant(0.9)}, {T::col("F_KISO_KAKAKU"), vb::Variant(10000000.0)},
                     {T::col("F_SIKITI_KAKAKU"), vb::Variant(2000000.0)}, {T::col("F_SIKITI_RITU"), vb::Variant(0.2)},
                     {T::col("F_SIKITI_NAIYO"), vb::Variant(QStringLiteral("賃借権"))},
                     {T::col("F_SENYU_RITU"), vb::Variant(0.7)}, {T::col("F_SIJO_RITU"), vb::Variant(0.9)}});
        parent = b.node(2, QStringLiteral("2"), group, lot("2"));
        b.row<T>(parent, {{T::col("F_KISO_KAKAKU"), vb::Variant(1.0)}});
        member1 = b.node(2, QStringLiteral("1"), parent, lot("2"));
        b.row<T>(member1, {{T::col("F_KISO_KAKAKU"), vb::Variant(3000000.0)}, {T::col("F_TATE_RITU"), vb::Variant(0.9)}});
        member2 = b.node(2, QStringLiteral("2"), parent, lot("2"));
        b.row<T>(member2, {{T::col("F_KISO_KAKAKU"), vb::Variant(4000000.0)}, {T::col("F_TATE_RITU"), vb::Variant(0.8)}});
        vacant = b.node(2, QStringLiteral("3"), group, lot("1'"));
        b.row<T>(vacant, {{T::col("F_RUIKEI"), vb::Variant(std::int16_t{1})},
                          {T::col("F_KISO_KAKAKU"), vb::Variant(5000000.0)},
                          {T::col("F_SIKITI_KAKAKU"), vb::Variant(999.0)}});
        kengai = b.node(10, QStringLiteral("4"), group, lot("1"));
        b.row<T>(kengai, {{T::col("F_KISO_KAKAKU"), vb::Variant(600000.0)}});
        mositate = b.node(15, QStringLiteral("5"), group, lot("1"));
        b.row<T>(mositate, {{T::col("F_KISO_KAKAKU"), vb::Variant(700000.0)}});
        building = b.node(3, QStringLiteral("6"), group);
        using B = ClsTTate;
        b.row<B>(building, {{B::col("F_SAICHITATU_GENKA"), vb::Variant(20000000.0)},
                            {B::col("F_YUKA_MEN_CALC"), vb::Variant(88.5)},
                            {B::col("F_SAIYO_GENKA_CHK"), vb::Variant(std::int16_t{1})},
                            {B::col("F_GENKA_RITU"), vb::Variant(0.5)}, {B::col("F_TEI_GENKA_RITU"), vb::Variant(0.4)},
                            {B::col("F_TATE_SIJO_RITU"), vb::Variant(0.95)},
                            {B::col("F_KISO_KAKAKU"), vb::Variant(8000000.0)},
                            {B::col("F_SIKITI_KAKAKU"), vb::Variant(2000000.0)}});
        annex = b.node(4, QStringLiteral("1"), building);
        b.row<B>(annex, {{B::col("F_KISO_KAKAKU"), vb::Variant(1.0)}});
        unit = b.node(5, QStringLiteral("7"), group);
        using U = ClsTMan;
        b.row<U>(unit, {{U::col("F_SAIYO_GENKA_CHK"), vb::Variant(std::int16_t{3})},
                        {U::col("F_GENKA_RITU"), vb::Variant(0.6)}, {U::col("F_TEI_GENKA_RITU"), vb::Variant(0.3)},
                        {U::col("F_KISO_KAKAKU"), vb::Variant(9000000.0)}});
        unvalued = b.node(2, QStringLiteral("8"), group,
                          {{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("9"))},
                           {ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t{0})}});
        b.row<T>(unvalued, {{T::col("F_KISO_KAKAKU"), vb::Variant(1.0)}});
        nolot = b.node(2, QStringLiteral("9"), group);
        b.row<T>(nolot, {{T::col("F_KISO_KAKAKU"), vb::Variant(1500000.0)}});
        hdb.execute(QStringLiteral("UPDATE T_TREE SET F_KAKUTI_NO = NULL WHERE F_CODE = ?"), {vb::Variant(nolot)});
        standard = b.node(9, QStringLiteral("標準"), group);
        b.row<ClsTHyojun>(standard, {{ClsTHyojun::col("F_HOSEI_BUN"), vb::Variant(QStringLiteral("標準画地，角地"))}});
        b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))},
                                  {ClsTKakuti::col("F_TOTI_RIYU_BUN"), vb::Variant(QStringLiteral("一体の文章"))},
                                  {ClsTKakuti::col("F_HYOJUN_CODE"), vb::Variant(standard)},
                                  {ClsTKakuti::col("F_HOSEI_BUN"), vb::Variant(QStringLiteral("前の補正"))}});
        builder = std::make_unique<ReportBuilder>(std::move(b));
    }
    std::unique_ptr<ReportBuilder> builder;
    std::int32_t a = 0, parent = 0, member1 = 0, member2 = 0, vacant = 0, kengai = 0, mositate = 0, annex = 0,
                 unit = 0, unvalued = 0, nolot = 0, standard = 0;
};

TEST_F(LoadedGroupTest, TablesHoldWhatTheLoadersRead)
{
    auto m = load(K::H21, group);
    // Lands by lot, then tree order: the land without a lot first.
    const ValueGrid& toti = m->grid(kToti);
    EXPECT_EQ(nodes(toti), (std::vector<std::int32_t>{nolot, a, vacant, member1, member2}));
    EXPECT_EQ(toti.text(2, 2), "土地");
    EXPECT_EQ(toti.text(3, 4), "2-1");
    const std::vector<QString> landA{toti.text(4, 2), toti.text(5, 2), toti.text(6, 2), toti.text(7, 2),
                                     toti.text(8, 2), toti.text(9, 2), toti.text(10, 2), toti.text(11, 2)};
    EXPECT_EQ(landA, (std::vector<QString>{"100,000", "0.95", "123.45", "0.90", "1", "3", "0.90", "10,000,000"}));
    // Site rights: every land-like kind but vacant land.
    const ValueGrid& sikiti = m->grid(kSikiti);
    EXPECT_EQ(nodes(sikiti), (std::vector<std::int32_t>{nolot, a, kengai, mositate, member1, member2}));
    EXPECT_EQ(sikiti.text(5, 2), "0.20");
    EXPECT_EQ(sikiti.text(6, 2), "賃借権");
    EXPECT_EQ(sikiti.text(7, 2), "2,000,000");
    // Buildings and units, the rate by the adopted method; no annex.
    const ValueGrid& tate = m->grid(kTate);
    EXPECT_EQ(nodes(tate), (std::vector<std::int32_t>{building, unit}));
    EXPECT_EQ(cells(tate, 8), (std::vector<QString>{"0.40", "0.60"}));
    EXPECT_EQ(tate.text(4, 1), "20,000,000");
    EXPECT_EQ(tate.text(5, 1), "88.50");
    // Valued leaves, buildings and units in tree order.
    const ValueGrid& h = m->grid(kHyoka);
    EXPECT_EQ(nodes(h), (std::vector<std::int32_t>{a, member1, member2, vacant, building, unit, nolot}));
    EXPECT_EQ(cells(h, 2), (std::vector<QString>{"土地", "土地", "土地", "土地", "建物", "ﾏﾝｼｮﾝ", "土地"}));
    EXPECT_TRUE(h.cell(5, 4).blank);
    EXPECT_TRUE(h.cell(5, 4).locked);
    EXPECT_EQ(h.text(5, 4), "");
    EXPECT_FALSE(h.cell(5, 1).blank);
    EXPECT_EQ(h.text(12, 1), "0.70");  // the shown occupancy column
    EXPECT_EQ(h.value(8, 1), 0);
    for (int col : {8, 12, 13})
        EXPECT_FALSE(h.cell(col, 1).locked) << col;
    EXPECT_EQ(h.text(16, 1), "5,040,000");  // (10,000,000 - 2,000,000) x 0.90 x 0.70
    EXPECT_EQ(h.text(16, 4), "5,000,000");  // vacant: nothing deducted
    EXPECT_EQ(h.text(16, 5), "10,000,000");  // building: site right added
    // Lots: the empty lot first, "1'" bound as any number.
    const ValueGrid& hosei = m->grid(kHosei);
    EXPECT_EQ(cells(hosei, kLotNo), (std::vector<QString>{"", "1", "1'", "2"}));
    EXPECT_EQ(cells(hosei, 3), (std::vector<QString>{"9", "1,4,5", "3", "2-1,2-2"}));
    EXPECT_EQ(cells(hosei, kHoseiBun), (std::vector<QString>{"", "前の補正", "", ""}));
    EXPECT_EQ(hosei.value(kHoseiHyojun, 2), standard);
    EXPECT_EQ(hosei.value(kHoseiHyojun, 4), 0);
    EXPECT_EQ(cells(m->grid(kKakutiBun), kLotBun), (std::vector<QString>{"", "一体の文章", "", ""}));
    EXPECT_EQ(hosei.row(1).height, 11);
    EXPECT_EQ(m->grid(kKakutiBun).row(1).height, 21.82);
}

// Options move the occupancy rate; a property's own "評価額" setting decides
// its row; a group without properties loads empty tables.
TEST_F(LoadedGroupTest, OptionsOfGroupAndProperty)
{
    option(group, QStringLiteral("占有減価"), 1);
    option(building, QStringLiteral("評価額"), 0);
    auto m = load(K::H21, group);
    const ValueGrid& h = m->grid(kHyoka);
    EXPECT_EQ(h.text(8, 1), "0.70");
    EXPECT_EQ(h.value(12, 1), 0);
    EXPECT_TRUE(h.cell(17, 1).locked);
    EXPECT_FALSE(h.cell(17, 5).locked);  // the building's own setting
    EXPECT_EQ(h.cell(17, 5).foreColor, ValueGrid::kBlack);
    // The next load of the same screen reads the property's options again.
    option(building, QStringLiteral("評価額"), 1);
    m->ReadOptions(hdb, report, group);
    m->Clear();
    m->LoadRecords(hdb);
    m->LoadComputations();
    EXPECT_TRUE(m->grid(kHyoka).cell(17, 5).locked);

    const std::int32_t other = builder->group(QStringLiteral("Ｂ"), 0);
    auto e = load(K::H21, other);
    for (int g : kGrids)
        EXPECT_EQ(e->grid(g).rowCount(), 0) << g;
    EXPECT_EQ(e->ikkatu.number(), 0);
}

// --- sentences -----------------------------------------------------------------------

// Each lot's text byte for byte: the standard lot's text first, labels only
// for lots of several lands, a dropped share part keeps its sign, the
// building-fit part only for lots with built-on land, punctuation on and off.
TEST_F(LoadedGroupTest, LotCorrectionTexts)
{
    option(group, QStringLiteral("共有持分割合"), 1);
    option(group, QStringLiteral("市場性修正率"), 1);
    auto m = load(K::H21, group);
    ValueRoutines& r = m->routines();
    ASSERT_EQ(m->HoseiRows(), 4);
    const QStringList expected{
        // the empty lot: one land; without a standard-lot text the first part still begins a line
        "\r\nイ　個別格差：必要なし\r\nウ　地積：登記記載の地積。\r\nエ　建付減価：1.00　\r\nカ　市場性修正率：1.00　",
        "標準画地，角地\r\n"
        "イ　個別格差：物件1 0.95補正　\r\n"
        "ウ　地積：登記記載の地積。\r\n"
        "エ　建付減価：物件1 0.90　符号4 1.00　符号5 1.00　\r\n"
        "オ　共有持分割合：物件1 1/3　\r\n"
        "カ　市場性修正率：物件1 0.90補正　符号4 1.00　符号5 1.00　",
        // vacant land only: no building-fit part
        "\r\nイ　個別格差：必要なし\r\nウ　地積：登記記載の地積。\r\nオ　市場性修正率：1.00　",
        "\r\nイ　個別格差：必要なし\r\nウ　地積：登記記載の地積。\r\n"
        "エ　建付減価：物件2-1 0.90　物件2-2 0.80　\r\nカ　市場性修正率：物件2-1 1.00　物件2-2 1.00　",
    };
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(u8(r.MakeHoseiBun(*m, hdb, row)), u8(expected[row - 1])) << row;
    SetTotenConvOn(true);
    EXPECT_TRUE(r.MakeHoseiBun(*m, hdb, 2).startsWith("標準画地、角地\r\n"));
    SetTotenConvOn(false);
    EXPECT_EQ(r.MakeHoseiBun(*m, hdb, 5), "");

    // Every family's lot text opens so, with its own style too.
    EXPECT_EQ(HoseiBunMaker::Make(*m, hdb, 3, HoseiBunMaker::Style{}), expected[2]);

    // Without the share and market columns; the fixed building-fit sentence once.
    option(group, QStringLiteral("共有持分割合"), 0);
    option(group, QStringLiteral("市場性修正率"), 0);
    option(group, QStringLiteral("建付減価"), 0, 1);
    option(group, QStringLiteral("地積"), 1);
    auto n = load(K::H21, group);
    EXPECT_EQ(n->routines().MakeHoseiBun(*n, hdb, 4),
              "\r\nイ　個別格差：必要なし\r\nウ　地積：登記数量による。\r\nエ　建付減価：建物と敷地との適応の状態等を考慮した。");
}

// The correction-rate text of the valuation table byte for byte.
TEST_F(LoadedGroupTest, CorrectionRateTexts)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::int32_t>> options;
        std::vector<std::pair<int, double>> rates;  // column, value for every row
        const char* expected;
    } cases[] = {
        // The breakdown of the stored market rate follows the column's list.
        {"defaults", {}, {},
         "ウ　市 場 性 修 正 率 ：物件1 0.90 物件1 0.9補正　\r\nエ　競売市場性修正率　：必要なし\r\n"
         "オ　占　有　減　価　率：物件1 0.70 \r\nカ　その他の控除減価　：必要なし"},
        {"market and share", {{"市場性修正率", 3}, {"共有持分割合", 2}, {"占有減価", 2}, {"その他の控除減価", 1}},
         {{10, 1}},
         "エ　市 場 性 修 正 率 ：必要なし物件1 0.9補正　\r\nオ　競売市場性修正率　：必要なし\r\n"
         "カ　占　有　減　価　額：必要なし\r\nキ　その他の控除減価　：必要なし"},
        {"auction fixed, none", {{"競売市場性修正率", 1}, {"占有減価", 1}, {"その他の控除減価", 2}}, {{11, 1}},
         "ウ　占　有　減　価　率：物件1 0.70 \r\nエ　競売市場性修正率　：必要なし"},
        {"auction fixed", {{"競売市場性修正率", 1}, {"占有減価", 2}, {"その他の控除減価", 2}}, {{11, 0.7}},
         "ウ　競売市場性修正率　：評価の条件欄記載の不動産競売市場の特殊性等を考慮した。\r\nエ　占　有　減　価　額：必要なし"},
        {"auction second", {{"競売市場性修正率", 2}, {"占有減価", 2}, {"その他の控除減価", 2}}, {{11, 0.7}},
         "ウ　競売市場性修正率　：「第２　評価の条件」欄記載の競売市場の特殊性による修正率\r\nエ　占　有　減　価　額：必要なし"},
    };
    for (const Case& c : cases) {
        for (const auto& [item, settei] : c.options)
            option(group, QString::fromUtf8(item), settei);
        auto m = load(K::H21, group);
        ValueGrid& t = m->grid(kHyoka);
        for (const auto& [col, v] : c.rates)
            for (int r = 1; r <= t.rowCount(); ++r)
                t.setValue(col, r, v);
        EXPECT_EQ(u8(m->routines().MakeHoseiRituBun(*m, hdb)), c.expected) << c.name;
        for (const auto& [item, settei] : c.options)
            option(group, QString::fromUtf8(item), 0);
    }
}

// The tree's value step of the fixture group in the window: the tables as
// loaded, a typed rate recomputes its row and the lump sum, closing stores
// and reopening shows the same; the automatic texts by the option.
TEST_F(LoadedGroupTest, WindowRecomputesAndKeepsTheTables)
{
    ui::MsgRecorder boxes;
    RegisterValueForms();
    const auto open = [this] {
        auto* s = qobject_cast<CostValueScreen*>(NewFormByName(QStringLiteral("frmH21")));
        if (s) {
            s->ShowForm(reportFolder, report, group, false);
            s->resize(1400, 900);
        }
        return s;
    };
    CostValueScreen* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(keys::showActive(s));
    ClaSpread& t = s->Spread(kHyoka);
    ASSERT_EQ(t.MaxRows(), 7);
    EXPECT_EQ(s->Spread(kToti).MaxRows(), 5);
    EXPECT_EQ(s->Spread(kHosei).CellText(kLotNo, 3), "1'");
    EXPECT_EQ(t.CellValue(16, 5), 10000000);
    const double before = s->ImNumber1[kIkkatuBox]->value();
    EXPECT_EQ(before, s->Model().ikkatu.number());

    // The building's occupancy rate typed as a user types it.
    SpreadGrid* g = s->vaSpread1(kHyoka);
    ASSERT_TRUE(keys::focus(g));
    g->setActiveCell(12, 5);
    keys::type("0.5");
    keys::enter();
    EXPECT_EQ(s->Model().grid(kHyoka).value(12, 5), 0.5);
    EXPECT_EQ(t.CellValue(16, 5), 5000000);
    EXPECT_EQ(t.CellValue(17, 5), 5000000);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), before - 5000000);
    EXPECT_TRUE(s->Model().ikkatu.tag.startsWith(" + 5,040,000 + ")) << u8(s->Model().ikkatu.tag);
    const QString dir = qEnvironmentVariableIsSet("QS_SHOTS") ? qEnvironmentVariable("QS_SHOTS") : QDir::tempPath();
    s->sspJump_Click(1);
    s->grab().save(dir + QStringLiteral("/frmH21-tables-2.png"));
    s->sspJump_Click(0);
    s->grab().save(dir + QStringLiteral("/frmH21-tables-1.png"));
    s->vaSpread1(kHyoka)->grab().save(dir + QStringLiteral("/frmH21-valuation.png"));
    s->vaSpread1(kHosei)->grab().save(dir + QStringLiteral("/frmH21-lots.png"));
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column("T_TATE", building, "F_SENYU_RITU"), "0.5");
    EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "5000000");

    s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Spread(kHyoka).CellValue(12, 5), 0.5);
    EXPECT_EQ(s->Spread(kHyoka).CellValue(16, 5), 5000000);
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), before - 5000000);
    // "文章自動作成" 0 (the default): the recalculation keeps the texts.
    s->CreateBun();
    EXPECT_EQ(s->Spread(kHosei).CellText(kHoseiBun, 2), "前の補正");
    EXPECT_EQ(s->ImText1[20]->text(), "");
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    option(group, QStringLiteral("文章自動作成"), 1);
    s = open();
    ASSERT_NE(s, nullptr);
    s->CreateBun();
    EXPECT_TRUE(s->Spread(kHosei).CellText(kHoseiBun, 2).startsWith("標準画地，角地\r\nイ　個別格差："));
    EXPECT_TRUE(s->ImText1[20]->text().startsWith("ウ　市 場 性 修 正 率 ："));
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lotColumn("1", "F_HOSEI_BUN").startsWith("標準画地，角地"));
    EXPECT_TRUE(lotColumn("", "F_HOSEI_BUN").startsWith("\r\nイ　個別格差：必要なし"));
    EXPECT_TRUE(column("T_GROUP", group, "F_TOTI_HOSEI_BUN").startsWith("ウ　市 場 性 修 正 率 ："));
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// 文章自動作成 clicked in the row of a lot without a standard lot: the text
// the cell shows and stores begins with a line break, as after a standard
// lot's text, on each screen of the family.
TEST_F(LoadedGroupTest, LotTextClickedWithoutStandardLotBeginsALine)
{
    ui::MsgRecorder boxes;
    RegisterValueForms();
    for (const char* form : {"frmH21", "frmH295", "frmH217"}) {
        auto* s = qobject_cast<CostValueScreen*>(NewFormByName(QString::fromLatin1(form)));
        ASSERT_NE(s, nullptr) << form;
        s->ShowForm(reportFolder, report, group, false);
        s->resize(1400, 900);
        ASSERT_TRUE(keys::showActive(s));
        ASSERT_EQ(s->Spread(kHosei).CellText(kLotNo, 1), "");
        ASSERT_TRUE(mouse::clickCell(s->vaSpread1(kHosei), kHoseiButton, 1)) << form;
        const QString shown = s->Spread(kHosei).CellText(kHoseiBun, 1);
        EXPECT_TRUE(shown.startsWith("\r\nイ　個別格差：必要なし\r\nウ　地積：登記記載の地積。\r\nエ　建付減価："))
            << form << " " << u8(shown);
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(lotColumn("", "F_HOSEI_BUN"), shown) << form;
    }
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The standard screens' labels and their market part of the lot text.
TEST_F(LoadedGroupTest, StandardScreenWording)
{
    option(group, QStringLiteral("その他の控除減価"), 1);
    auto m = load(K::H295, group);
    EXPECT_EQ(u8(m->routines().MakeHoseiRituBun(*m, hdb)),
              "ウ　市 場 性 修 正   ：物件1 0.90 物件1 0.9補正　\r\nエ　競売市場修正　　 ：必要なし\r\n"
              "オ　占 有 減 価 修 正：物件1 0.70 \r\nカ　その他の控除減価 ：必要なし");
    EXPECT_TRUE(m->routines().MakeHoseiBun(*m, hdb, 2).endsWith("\r\nオ　市場性修正　：物件1 0.90補正　符号4 1.00　符号5 1.00　")) << u8(m->routines().MakeHoseiBun(*m, hdb, 2));
}

// The standard screen stores what is on it before composing the rate text,
// so the market breakdown reads the typed rate.
TEST_F(LoadedGroupTest, StandardScreenStoresBeforeTheRateText)
{
    ui::MsgRecorder boxes;
    RegisterValueForms();
    auto* s = qobject_cast<CostValueScreen*>(NewFormByName(QStringLiteral("frmH295")));
    ASSERT_NE(s, nullptr);
    s->ShowForm(reportFolder, report, group, false);
    ASSERT_TRUE(keys::showActive(s));
    SpreadGrid* g = s->vaSpread1(kHyoka);
    ASSERT_TRUE(keys::focus(g));
    g->setActiveCell(10, 1);
    keys::type("0.8");
    keys::enter();
    s->cmdBun_Click(0);
    EXPECT_TRUE(s->ImText1[20]->text().startsWith("ウ　市 場 性 修 正   ：物件1 0.80 物件1 0.8補正　"))
        << u8(s->ImText1[20]->text());
    s->close();
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// A loader that fails: the error box once, the tables read before it stay
// shown, and closing stores nothing over the property rows.
TEST_F(LoadedGroupTest, FailedLoaderShowsWhatWasReadAndSavesNothing)
{
    class FailingLots : public ValueRoutines {
    public:
        void LoadKakutiRows(ValueScreenModel&, dao::Database&) override
        {
            throw vb::VbError(3021, QStringLiteral("lots unreadable"));
        }
    };
    ValueRoutines::SetFactory([](ValueScreenKind) { return std::make_unique<FailingLots>(); });
    ui::MsgRecorder boxes;
    RegisterValueForms();
    hdb.execute(QStringLiteral("UPDATE T_TATE SET F_HYOKAGAKU = 1234 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?"),
                {vb::Variant(report), vb::Variant(building)});
    auto* s = qobject_cast<CostValueScreen*>(NewFormByName(QStringLiteral("frmH21")));
    ASSERT_NE(s, nullptr);
    s->ShowForm(reportFolder, report, group, false);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(s->Spread(kHyoka).MaxRows(), 7);
    EXPECT_EQ(s->Spread(kToti).MaxRows(), 5);
    s->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "1234");
    UnloadReportScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
