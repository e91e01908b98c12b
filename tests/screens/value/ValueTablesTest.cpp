// The table routines of the standard, spouse's-residence-right, farmland and
// forest value screens on real tables: layout by options, loaders, rows, lump
// sums and lot texts as cases; the windows opened by name, typed into by
// keys, closed, reopened and recalculated.
#include "ValueFixture.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreens.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTRyuboku.h"
#include "screens/value/LandValueModel.h"
#include "screens/value/LandValueScreen.h"
#include "screens/value/ValueForms.h"
#include "support/KeySend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using K = ValueScreenKind;
using namespace value;

std::string tablesText(const QString& s)
{
    return s.toStdString();
}

class ValueTablesTest : public ValueTest {
protected:
    void TearDown() override
    {
        closeScreens();
        ValueTest::TearDown();
    }
    void setToti(std::int32_t node, const QString& col, double v)
    {
        hdb.execute(QStringLiteral("UPDATE T_TOTI SET %1 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(col),
                    {vb::Variant(v), vb::Variant(report), vb::Variant(node)});
    }
    // The lot-correction row of the lot (0 none).
    static int lotRow(const ValueScreenModel& m, const char* lotNo)
    {
        const ValueGrid& h = m.grid(kHosei);
        for (int r = 1; r <= h.rowCount(); ++r)
            if (h.text(kLotNo, r) == QString::fromLatin1(lotNo))
                return r;
        return 0;
    }
    std::vector<QString> cells(const ValueGrid& t, int col)
    {
        std::vector<QString> v;
        for (int r = 1; r <= t.rowCount(); ++r)
            v.push_back(t.text(col, r));
        return v;
    }
};

// --- standard and spouse's screens ---------------------------------------------------

// Building-fit label: a land (kind 2) of the lot above 1 under "建付減価"
// setting 1 reads "建付増価" on every screen of the family.
TEST_F(ValueTablesTest, BuildingFitRiseOnLandReadsIncrease)
{
    for (const auto& [kind, format] : {std::pair{K::H21, 0}, {K::H295, 12}, {K::H295, 14}, {K::H217, 19}}) {
        build(std::int16_t(format));
        setToti(land1, "F_TATE_RITU", 1.1);
        option(group, QStringLiteral("建付減価"), 1);
        auto m = loadModel(kind);
        const int row = lotRow(*m, "1");
        ASSERT_GT(row, 0) << format;
        const QString text = m->routines().MakeHoseiBun(*m, hdb, row);
        EXPECT_TRUE(text.contains("エ　建付増価：1.10　")) << format << " " << tablesText(text);
        // Setting 0: the decrease label whatever the rate.
        option(group, QStringLiteral("建付減価"), 0);
        m = loadModel(kind);
        EXPECT_TRUE(m->routines().MakeHoseiBun(*m, hdb, row).contains("エ　建付減価：1.10　")) << format;
    }
}

// The standard wording of the rate text, byte for byte, by the options.
TEST_F(ValueTablesTest, StandardRateTextLabels)
{
    struct Case {
        K kind;
        std::int32_t senyu, kojo;
        const char* expected;
    } cases[] = {
        {K::H295, 1, 0,
         "ウ　占 有 減 価 修 正：物件1 0.70 物件2 0.70 物件3 0.70 \r\nエ　市 場 性 修 正   ：必要なし\r\n"
         "オ　競売市場修正　　 ：必要なし\r\nカ　その他の控除減価 ：必要なし"},
        {K::H295, 2, 1,
         "ウ　市 場 性 修 正   ：必要なし\r\nエ　競売市場修正　　 ：必要なし\r\n"
         "オ　占 有 減 価 修 正：必要なし\r\nカ　その他の控除減価 ：必要なし"},
        {K::H295, 0, 2,
         "ウ　市 場 性 修 正   ：必要なし\r\nエ　競売市場修正　　 ：必要なし\r\n"
         "オ　占 有 減 価 修 正：物件1 0.70 物件2 0.70 物件3 0.70 "},
        {K::H217, 0, 2,
         "ウ　配偶者居住権修正：必要なし\r\nエ　市 場 性 修 正   ：必要なし\r\nオ　競売市場修正　　 ：必要なし\r\n"
         "カ　占 有 減 価 修 正：物件1 0.70 物件2 0.70 物件3 0.70 "},
        {K::H217, 1, 0,
         "ウ　配偶者居住権修正：必要なし\r\nエ　占 有 減 価 修 正：物件1 0.70 物件2 0.70 物件3 0.70 \r\n"
         "オ　市 場 性 修 正   ：必要なし\r\nカ　競売市場修正　　 ：必要なし\r\nキ　その他の控除減価 ：必要なし"},
    };
    for (const Case& c : cases) {
        build(c.kind == K::H217 ? 19 : 12);
        option(group, QStringLiteral("占有減価"), c.senyu);
        option(group, QStringLiteral("その他の控除減価"), c.kojo);
        auto m = loadModel(c.kind);
        // "占有減価" 0 heads the later rate column "占有減価(率)".
        const int after = m->hyoka().senyuAfter;
        if (c.senyu == 0) {
            EXPECT_EQ(m->grid(kHyoka).column(after).caption, "占有減価(率)");
            EXPECT_FALSE(m->grid(kHyoka).hidden(after));
        }
        EXPECT_EQ(tablesText(m->routines().MakeHoseiRituBun(*m, hdb)), c.expected) << int(c.kind) << " " << c.senyu;
    }
}

// The spouse's valuation row: its rate alone multiplies (base ± site) to the
// yen, 0 is skipped, the share never takes part; the lump sum is column 18.
TEST_F(ValueTablesTest, SpouseRowsAndLumpSum)
{
    struct Case {
        const char* label;
        double haigu;
        std::int32_t share;
        double sisan, hyoka;  // the appraised value rounded by "評価額" 1
    } cases[] = {
        {"土地", 0.6, 0, 620740, 621000},    // (1,234,567 - 200,000) x 0.6 = 620,740.2
        {"建物", 0.6, 0, 860740, 861000},    // (1,234,567 + 200,000) x 0.6 = 860,740.2
        {"土地", 0, 0, 1034567, 1035000},
        {"建物", 0.6, 2, 860740, 861000},    // "共有持分割合" 2: no share column, no share step
    };
    for (const Case& c : cases) {
        ValueScreenModel m(K::H217);
        setOption(m, "共有持分割合", c.share);
        setOption(m, "評価額", 1);
        setOption(m, "一括価格", 1);
        m.routines().SetupSpreadCols(m);
        ValueGrid& t = m.grid(kHyoka);
        EXPECT_TRUE(t.hidden(6));
        EXPECT_TRUE(t.hidden(7));
        EXPECT_FALSE(t.hidden(8));
        t.addRow(1, 0, QString::fromUtf8(c.label), QStringLiteral("1"));
        t.setValue(4, 1, 1234567);
        t.setValue(5, 1, 200000);
        t.setValue(6, 1, 1);
        t.setValue(7, 1, 2);
        t.setValue(8, 1, c.haigu);
        t.setValue(17, 1, 5);
        m.routines().CalcHyokaRow(m, 1, -1);
        EXPECT_EQ(t.value(17, 1), c.sisan) << c.label << " " << c.haigu;
        EXPECT_EQ(t.value(18, 1), c.hyoka) << c.label << " " << c.haigu;
        EXPECT_EQ(m.ikkatu.number(), c.hyoka);
        // A typed appraised value in column 18 is what the lump sum adds.
        setOption(m, "評価額", 0);
        t.setValue(18, 1, 777);
        m.CellChanged(kHyoka, 18, 1);
        EXPECT_EQ(m.ikkatu.number(), 777);
        EXPECT_EQ(m.ikkatu.tag, " + 777");
    }
}

// The spouse's screen stores its row's columns where 12.206's list puts them.
TEST_F(ValueTablesTest, SpouseSaveWritesEachColumn)
{
    build(19);
    option(group, QStringLiteral("評価額"), 0);
    auto m = loadModel(K::H217);
    ValueGrid& t = m->grid(kHyoka);
    ASSERT_EQ(t.row(1).node, land1);
    const std::pair<int, double> typed[] = {{6, 1},      {7, 3},      {8, 0.6},     {11, 0.9}, {12, 0.8},
                                            {13, 0.75},  {14, 1000},  {15, 0.95},   {16, 2000}, {18, 4321}};
    for (const auto& [col, v] : typed)
        t.setValue(col, 1, v);
    t.setValue(9, 1, 0.5);  // hidden: the stored rate is column 13's
    saveModel(*m);
    const std::pair<const char*, const char*> stored[] = {
        {"F_KYOYU_BUNSI", "1"},  {"F_KYOYU_BUNBO", "3"},   {"F_HAIGU_RITU", "0.6"},  {"F_SIJO_RITU", "0.9"},
        {"F_QUELBO_RITU", "0.8"}, {"F_SENYU_RITU", "0.75"}, {"F_SENYU_GAKU", "1000"}, {"F_KOJO_RITU", "0.95"},
        {"F_KOJO_GAKU", "2000"},  {"F_SISAN_KAKAKU", "0"},  {"F_HYOKAGAKU", "4321"}};
    for (const auto& [col, v] : stored)
        EXPECT_EQ(column("T_TOTI", land1, col), v) << col;
}

// --- farmland and forest ------------------------------------------------------------

// A group of the format: lot "1" holds lands A and B and a site outside the
// case (5), with standing trees valued on their page; lot "2" land C without
// a land record and standing trees without a value page.
class LandTablesTest : public ValueTablesTest {
protected:
    void buildLand(std::int16_t format)
    {
        ReportBuilder b(hdb, QStringLiteral("評価額算出"));
        report = b.report;
        group = b.group(QStringLiteral("Ａ"), format);
        using T = ClsTToti;
        a = b.node(2, QStringLiteral("1"), group, lot("1"));
        b.row<T>(a, {{T::col("F_HYOJUN_KAKAKU"), vb::Variant(50000.0)}, {T::col("F_KOBETU_RITU"), vb::Variant(0.9)},
                     {T::col("F_TISEKI_CALC"), vb::Variant(100.5)}, {T::col("F_TATE_RITU"), vb::Variant(0.95)},
                     {T::col("F_KYOYU_BUNSI"), vb::Variant(1.0)}, {T::col("F_KYOYU_BUNBO"), vb::Variant(2.0)},
                     {T::col("F_TOTI_SIJO_RITU"), vb::Variant(0.85)}, {T::col("F_QUELBO_RITU"), vb::Variant(0.7)},
                     {T::col("F_SENYU_RITU"), vb::Variant(0.8)}, {T::col("F_SENYU_GAKU"), vb::Variant(300000.0)},
                     {T::col("F_KOJO_RITU"), vb::Variant(0.9)}, {T::col("F_KOJO_GAKU"), vb::Variant(1000.0)},
                     {T::col("F_KISO_KAKAKU"), vb::Variant(1234567.0)}});
        landB = b.node(2, QStringLiteral("2"), group, lot("1"));
        b.row<T>(landB, {{T::col("F_KISO_KAKAKU"), vb::Variant(1000000.0)}, {T::col("F_SENYU_RITU"), vb::Variant(0.6)},
                         {T::col("F_QUELBO_RITU"), vb::Variant(1.0)}});
        site = b.node(10, QStringLiteral("5"), group, lot("1"));
        b.row<T>(site, {{T::col("F_KISO_KAKAKU"), vb::Variant(500000.0)}});
        c = b.node(2, QStringLiteral("3"), group, lot("2"));  // no land record
        trees1 = b.node(13, QStringLiteral("7"), group, lot("1"));
        b.row<ClsTRyuboku>(trees1, {{ClsTRyuboku::col("F_ROW"), vb::Variant(std::int32_t{0})},
                                    {ClsTRyuboku::col("F_IKKATU_KAKAKU"), vb::Variant(2222222.0)}});
        trees2 = b.node(13, QStringLiteral("8"), group, lot("2"));
        b.row<ClsTRyuboku>(trees2, {{ClsTRyuboku::col("F_ROW"), vb::Variant(std::int32_t{1})},
                                    {ClsTRyuboku::col("F_IKKATU_KAKAKU"), vb::Variant(99.0)}});
        // A lot total stored before is never what the table shows.
        b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))},
                                  {ClsTKakuti::col("F_TOTI_KEI"), vb::Variant(999.0)},
                                  {ClsTKakuti::col("F_HOSEI_BUN"), vb::Variant(QStringLiteral("前の補正"))}});
    }
    std::unique_ptr<LandValueModel> land(K kind) { return loadModel<LandValueModel>(kind); }
    std::int32_t a = 0, landB = 0, site = 0, c = 0, trees1 = 0, trees2 = 0;
};

// The land table by "占有減価" and the other options: where the one stored
// rate shows, which columns show; only lands of kind 2, by lot; a land
// without its record gives an empty row; every cell stays locked.
TEST_F(LandTablesTest, LandTableByOptions)
{
    struct Case {
        K kind;
        std::int32_t senyu;
        std::vector<int> shown;    // of the occupancy columns
        std::vector<int> hidden;
        std::vector<int> withRate; // the columns that show land A's 0.80
        int amount;                // the amount column, always filled
    } cases[] = {
        {K::H293, 1, {6}, {8, 14, 15}, {6}, 15},
        {K::H293, 2, {15}, {6, 8, 14}, {}, 15},
        {K::H293, 3, {8}, {6, 14, 15}, {8}, 15},
        {K::H293, 0, {14}, {6, 8, 15}, {14}, 15},
        {K::H294, 1, {6}, {13, 14}, {6}, 14},
        {K::H294, 2, {14}, {6, 13}, {13}, 14},
        {K::H294, 3, {13}, {6, 14}, {13}, 14},
        {K::H294, 0, {13}, {6, 14}, {13}, 14},
    };
    for (const Case& cs : cases) {
        buildLand(cs.kind == K::H293 ? 10 : 11);
        option(group, QStringLiteral("占有減価"), cs.senyu);
        option(group, QStringLiteral("共有持分割合"), 1);
        option(group, QStringLiteral("市場性修正率"), 2);
        option(group, QStringLiteral("その他の控除減価"), 1);
        auto m = land(cs.kind);
        const LandColumns lc = landColumns(cs.kind);
        const ValueGrid& t = m->grid(kToti);
        const std::string name = std::to_string(int(cs.kind)) + " " + std::to_string(cs.senyu);
        for (int col : cs.shown)
            EXPECT_FALSE(t.hidden(col)) << name << " " << col;
        for (int col : cs.hidden)
            EXPECT_TRUE(t.hidden(col)) << name << " " << col;
        ASSERT_EQ(t.rowCount(), 3) << name;
        EXPECT_EQ(t.row(1).node, a);
        EXPECT_EQ(t.row(2).node, landB);
        EXPECT_EQ(t.row(3).node, c);
        for (int col : {6, lc.senyuShusei, lc.senyuAfter}) {
            if (col) {
                EXPECT_EQ(t.value(col, 1), std::count(cs.withRate.begin(), cs.withRate.end(), col) ? 0.8 : 0)
                    << name << " " << col;
            }
        }
        EXPECT_EQ(t.text(cs.amount, 1), "300,000") << name;
        if (cs.senyu == 0 || (cs.kind == K::H294 && cs.senyu == 3)) {
            EXPECT_EQ(t.column(lc.senyuAfter).caption, "占有減価(率)") << name;
        }
        // The stored values of land A, the shown columns by the options.
        EXPECT_EQ((std::vector<QString>{t.text(lc.hyojun, 1), t.text(lc.kobetu, 1), t.text(lc.tiseki, 1),
                                        t.text(lc.tate, 1), t.text(lc.bunsi, 1), t.text(lc.bunbo, 1),
                                        t.text(lc.sijo, 1), t.text(lc.quelbo, 1), t.text(lc.kojoGaku, 1),
                                        t.text(lc.hyoka, 1)}),
                  (std::vector<QString>{"50,000", "0.90", "100.50", "0.95", "1", "2", "0.85", "0.70", "1,000",
                                        "1,234,567"}))
            << name;
        for (int col : {lc.bunsi, lc.bunbo, lc.sijo, lc.quelbo, lc.kojoGaku})
            EXPECT_FALSE(t.hidden(col)) << name << " " << col;
        EXPECT_TRUE(t.hidden(lc.kojoRitu)) << name;
        // Land C: an empty row of zeros.
        EXPECT_EQ(t.value(lc.hyoka, 3), 0);
        EXPECT_EQ(t.text(3, 3), "3");
        for (int col = 1; col <= t.columnCount(); ++col)
            EXPECT_TRUE(t.cell(col, 1).locked) << name << " " << col;
        // The site outside the case is in the lot tables only.
        EXPECT_EQ(cells(m->grid(kHosei), kLotBukken), (std::vector<QString>{"1,2,5", "3"})) << name;
    }
}

// The farmland's market column keeps its own format; the auction column
// takes its item's; the third occupancy rate keeps its own.
TEST_F(LandTablesTest, FarmlandColumnFormats)
{
    buildLand(10);
    clsOption o;
    ReadOptionList(o, hdb, report, group);
    o.Settei(clsOption::Ref("占有減価"), 3);
    for (const char* item : {"市場性修正率", "競売市場性修正率", "占有減価"})
        o.Keta(clsOption::Ref(item), 3);
    WriteOptionList(o, hdb, report, group, true);
    auto m = land(K::H293);
    const ValueGrid& t = m->grid(kToti);
    EXPECT_EQ(t.column(12).decimals, 2);
    EXPECT_EQ(t.column(13).decimals, 3);
    EXPECT_EQ(t.column(8).decimals, 2);
    EXPECT_EQ(t.text(8, 1), "0.80");
}

// Forest lots: the land is the lot's leaf properties as stored (not the lot
// total stored before), the trees their value pages (none: 0), the value the
// two unrounded; the lump sum rounds it.
TEST_F(LandTablesTest, ForestLotValues)
{
    buildLand(11);
    option(group, QStringLiteral("一括価格"), 0);
    auto m = land(K::H294);
    const ValueGrid& lots = m->grid(kLotValue);
    ASSERT_EQ(lots.rowCount(), 2);
    EXPECT_EQ(cells(lots, kLotNo), (std::vector<QString>{"1", "2"}));
    EXPECT_EQ(cells(lots, kLotBukken), (std::vector<QString>{"1,2,5", "3"}));
    EXPECT_EQ(cells(lots, kLotToti), (std::vector<QString>{"2,234,567", "0"}));
    EXPECT_EQ(cells(lots, kLotRyuboku), (std::vector<QString>{"2,222,222", "0"}));
    EXPECT_EQ(cells(lots, kLotHyoka), (std::vector<QString>{"4,456,789", "0"}));
    EXPECT_EQ(m->totals[3].number(), 2234567);
    EXPECT_EQ(m->ikkatu.number(), 4457000);
    EXPECT_EQ(m->ikkatu.tag, " + 4,456,789 + 0");
    saveModel(*m);
    EXPECT_EQ(lotColumn("1", "F_TOTI_KEI"), "2234567");
    EXPECT_EQ(lotColumn("1", "F_IKKATU_KAKAKU"), "4456789");
    EXPECT_EQ(lotColumn("2", "F_RYUBOKU_KEI"), "0");
    // Loaded again: the same, not the totals just stored.
    auto again = land(K::H294);
    EXPECT_EQ(cells(again->grid(kLotValue), kLotHyoka), (std::vector<QString>{"4,456,789", "0"}));
}

// The lot texts of both screens byte for byte.
TEST_F(LandTablesTest, LotTexts)
{
    struct Case {
        const char* name;
        K kind;
        std::vector<std::pair<const char*, std::int32_t>> options;
        int row;
        const char* expected;
    } cases[] = {
        // Occupancy before the area, the share shown; the site outside the
        // case is listed as a "符号".
        {"farm all", K::H293, {{"占有減価", 1}, {"共有持分割合", 1}, {"市場性修正率", 1}, {"その他の控除減価", 7}}, 1,
         "\r\nイ　個別格差：物件1 0.9補正　\r\n"
         "ウ　占有減価修正：物件1 0.80　物件2 0.60　符号5 0.00　\r\n"
         "エ　地積：登記記載の地積。\r\n"
         "オ　建付減価：物件1 0.95　物件2 1.00　符号5 1.00　\r\n"
         "カ　共有持分割合：物件1 1/2　\r\n"
         "キ　市場性修正　：物件1 0.85補正　物件2 1.00　符号5 1.00　\r\n"
         "ク　競売市場性修正　：物件1 0.70　物件2 1.00　符号5 1.00　\r\n"
         "ケ　その他の控除減価率：物件1 0.90　物件2 1.00　符号5 1.00　\r\n"
         "コ　その他の控除減価額：物件1 1,000　物件2 0　符号5 0　"},
        // Setting 3: the third rate after the area.
        {"farm third rate", K::H293, {{"占有減価", 3}, {"市場性修正率", 0}, {"その他の控除減価", 2}}, 1,
         "\r\nイ　個別格差：物件1 0.9補正　\r\n"
         "ウ　地積：登記記載の地積。\r\n"
         "エ　占有減価修正：物件1 0.80　物件2 0.60　符号5 0.00　\r\n"
         "オ　建付減価：物件1 0.95　物件2 1.00　符号5 1.00　\r\n"
         "カ　競売市場性修正　：物件1 0.70　物件2 1.00　符号5 1.00　"},
        // Land C's lot: no share text, so the share part goes with its sign
        // (エ); built-on land none, so no building-fit part and no sign.
        {"farm no share", K::H293, {{"共有持分割合", 1}, {"市場性修正率", 1}}, 2,
         "\r\nイ　個別格差：必要なし\r\nウ　地積：登記記載の地積。\r\nオ　市場性修正　：1.00　\r\n"
         "カ　競売市場性修正　：1.00　\r\nキ　占有減価修正：0.00　\r\nク　その他の控除減価率：1.00　"},
        // Auction setting 1: the fixed sentence once in the lot of three lands.
        {"forest auction", K::H294, {{"競売市場性修正率", 1}, {"占有減価", 3}, {"その他の控除減価", 2}}, 1,
         "\r\nイ　個別格差：物件1 0.9補正　\r\n"
         "ウ　地積：登記記載の地積。\r\n"
         "エ　建付減価：物件1 0.95　物件2 1.00　符号5 1.00　\r\n"
         "オ　市場性修正率：物件1 0.85補正　物件2 1.00　符号5 1.00　\r\n"
         "カ　競売市場性修正率：評価の条件欄記載の不動産競売市場の特殊性等を考慮した。　\r\n"
         "キ　占有減価率：物件1 0.80　物件2 0.60　符号5 0.00　"},
        {"forest auction 2", K::H294, {{"競売市場性修正率", 2}, {"占有減価", 2}, {"その他の控除減価", 2}}, 2,
         "\r\nイ　個別格差：必要なし\r\nウ　地積：登記記載の地積。\r\nエ　市場性修正率：1.00　\r\n"
         "オ　競売市場性修正率：「第２　評価の条件」欄記載の競売市場の特殊性による修正率　\r\n"
         "カ　占有減価実額：0　"},
    };
    for (const Case& cs : cases) {
        buildLand(cs.kind == K::H293 ? 10 : 11);
        for (const auto& [item, settei] : cs.options)
            option(group, QString::fromUtf8(item), settei);
        auto m = land(cs.kind);
        ASSERT_EQ(m->HoseiRows(), 2) << cs.name;
        EXPECT_EQ(tablesText(m->routines().MakeHoseiBun(*m, hdb, cs.row)), cs.expected) << cs.name;
    }
}

// --- the windows ----------------------------------------------------------------------

class TableWindowTest : public LandTablesTest {
protected:
    void SetUp() override
    {
        LandTablesTest::SetUp();
        RegisterValueForms();
    }
    CostValueScreen* open(const QString& name)
    {
        auto* s = qobject_cast<CostValueScreen*>(NewFormByName(name));
        if (s) {
            s->ShowForm(reportFolder, report, group, false);
            s->resize(1400, 900);
        }
        return s;
    }
    static void close(CostValueScreen* s)
    {
        s->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ui::MsgRecorder boxes;
};

// The value step of a forest group: the tables as stored, a lot text typed by
// keys, closed and reopened the same; the recalculation (CreateBun by name,
// the screen hidden) rebuilds the lot texts and stores them on closing.
TEST_F(TableWindowTest, ForestWindowShowsReopensAndRecalculates)
{
    buildLand(11);
    option(group, QStringLiteral("一括価格"), 1);
    CostValueScreen* s = open("frmH294");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(keys::showActive(s));
    ClaSpread& landT = s->Spread(kToti);
    ASSERT_EQ(landT.MaxRows(), 3);
    EXPECT_EQ(landT.CellText(17, 1), "1,234,567");
    EXPECT_EQ(s->Spread(kLotValue).CellText(kLotHyoka, 1), "4,456,789");
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 4456789);
    EXPECT_EQ(s->ImNTotal[3]->value(), 2234567);
    typeCell(*s, kKakutiBun, kLotBun, 2, QStringLiteral("Lot2"));
    EXPECT_EQ(s->Model().grid(kKakutiBun).text(kLotBun, 2), "Lot2");
    shot(*s, QStringLiteral("frmH294-tables"));
    shot(*s->vaSpread1(kToti), QStringLiteral("frmH294-land"));
    shot(*s->vaSpread1(kLotValue), QStringLiteral("frmH294-lots"));
    close(s);
    EXPECT_EQ(lotColumn("2", "F_TOTI_RIYU_BUN"), "Lot2");
    EXPECT_EQ(column("T_TOTI", a, "F_HYOKAGAKU"), "1234567");
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "4456789");

    s = open("frmH294");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Spread(kKakutiBun).CellText(kLotBun, 2), "Lot2");
    EXPECT_EQ(s->Spread(kHosei).CellText(kHoseiBun, 1), "前の補正");
    EXPECT_EQ(s->Spread(kLotValue).CellText(kLotHyoka, 1), "4,456,789");
    EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), 4456789);
    close(s);

    // The recalculation opens the screen hidden and calls CreateBun by name.
    option(group, QStringLiteral("文章自動作成"), 1);
    s = qobject_cast<CostValueScreen*>(NewFormByName(QStringLiteral("frmH294")));
    ASSERT_NE(s, nullptr);
    s->ShowForm(reportFolder, report, group, true);
    EXPECT_TRUE(CallFormMethod(s, "CreateBun"));
    EXPECT_TRUE(s->Spread(kHosei).CellText(kHoseiBun, 1).startsWith("\r\nイ　個別格差：物件1 0.9補正　\r\n"));
    close(s);
    EXPECT_TRUE(lotColumn("1", "F_HOSEI_BUN").startsWith("\r\nイ　個別格差：物件1 0.9補正　\r\n"));
    EXPECT_TRUE(lotColumn("2", "F_HOSEI_BUN").startsWith("\r\nイ　個別格差：必要なし\r\n"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// The value step of groups of formats 12, 14, 19 and 10: the tables as the
// loaders read them, the same after closing and reopening; on the standard
// screens a lot text composed after a typed rate stores the rate first.
TEST_F(TableWindowTest, EachFormatShowsItsTablesAndReopensTheSame)
{
    struct Case {
        std::int16_t format;
        const char* form;
        int grid, col;
        const char* text;  // row 1
    } cases[] = {
        {12, "frmH295", kHyoka, 16, "1,034,567"},
        {14, "frmH295", kHyoka, 16, "1,034,567"},
        {19, "frmH217", kHyoka, 17, "1,034,567"},
        {10, "frmH293", kToti, 18, "1,234,567"},
    };
    for (const Case& cs : cases) {
        buildLand(cs.format);
        setToti(a, "F_SIKITI_KAKAKU", 200000);
        setToti(a, "F_QUELBO_RITU", 0);
        setToti(a, "F_SENYU_RITU", 0);
        setToti(a, "F_KOJO_RITU", 0);
        CostValueScreen* s = open(cs.form);
        ASSERT_NE(s, nullptr) << cs.form;
        ASSERT_TRUE(keys::showActive(s));
        EXPECT_EQ(s->Spread(cs.grid).CellText(cs.col, 1), cs.text) << cs.format;
        const double lump = s->ImNumber1[kIkkatuBox]->value();
        const bool standard = cs.grid == kHyoka;
        if (standard) {
            // A market rate typed, then the lot text composed: the rate is stored first.
            const int sijo = s->Model().hyoka().sijo;
            ASSERT_FALSE(s->Model().grid(kHyoka).hidden(sijo));
            typeCell(*s, kHyoka, sijo, 1, QStringLiteral("0.5"));
            EXPECT_EQ(column("T_TOTI", a, "F_SIJO_RITU"), "1");
            s->vaSpread1_ButtonClicked(kHosei, kHoseiButton, 1);
            EXPECT_EQ(column("T_TOTI", a, "F_SIJO_RITU"), "0.5") << cs.format;
        }
        shot(*s, QString::fromLatin1(cs.form) + QString::number(cs.format));
        shot(*s->vaSpread1(cs.grid), QString::fromLatin1(cs.form) + QString::number(cs.format) + QStringLiteral("-table"));
        const QString shown = s->Spread(cs.grid).CellText(cs.col, 1);
        const double shownLump = s->ImNumber1[kIkkatuBox]->value();
        EXPECT_EQ(shownLump == lump, !standard) << cs.format;
        close(s);
        s = open(cs.form);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Spread(cs.grid).CellText(cs.col, 1), shown) << cs.format;
        EXPECT_EQ(s->ImNumber1[kIkkatuBox]->value(), shownLump) << cs.format;
        close(s);
        UnloadReportScreens();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

}  // namespace
