// The value screens' model without widgets: the group record, the valuation
// rows and the lots written back from tables filled as the loaders would
// fill them, the column texts of the correction sentences and the market
// breakdown's answer.
#include "ValueFixture.h"

#include "platform/dao/Transaction.h"

#include <gtest/gtest.h>

namespace {

using K = ValueScreenKind;

class ValueModelTest : public ValueTest {
protected:
    void SetUp() override
    {
        ValueTest::SetUp();
        counts = std::make_shared<CountingRoutines::Counts>();
        ValueRoutines::SetFactory([c = counts](ValueScreenKind) { return std::make_unique<CountingRoutines>(c); });
    }
    void TearDown() override
    {
        ValueRoutines::SetFactory({});
        ValueTest::TearDown();
    }
    std::unique_ptr<ValueScreenModel> open(K kind, std::int16_t format)
    {
        build(format);
        return loadModel(kind, false);
    }
    void save(ValueScreenModel& m) { saveModel(m); }
    std::shared_ptr<CountingRoutines::Counts> counts;
};

// Every valuation column goes to its record column (the occupancy rate from
// the column shown at start, the one after the market corrections); the spouse's screen puts
// its column 8 into F_HAIGU_RITU and the rest one column to the right.
TEST_F(ValueModelTest, WritesTheValuationColumnsOfEachScreen)
{
    struct Case {
        K kind;
        std::int16_t format;
    } cases[] = {{K::H21, 0}, {K::H295, 12}, {K::H217, 19}};
    for (const Case& c : cases) {
        auto m = open(c.kind, c.format);
        fillHyoka(*m);
        ValueGrid& t = m->grid(value::kHyoka);
        const value::HyokaColumns& h = m->hyoka();
        const std::pair<int, const char*> columns[] = {
            {h.bunsi, "F_KYOYU_BUNSI"}, {h.bunbo, "F_KYOYU_BUNBO"},   {h.sijo, "F_SIJO_RITU"},
            {h.quelbo, "F_QUELBO_RITU"}, {h.senyuAfter, "F_SENYU_RITU"}, {h.senyuGaku, "F_SENYU_GAKU"},
            {h.kojoRitu, "F_KOJO_RITU"}, {h.kojoGaku, "F_KOJO_GAKU"}, {h.sisan, "F_SISAN_KAKAKU"},
            {h.hyoka, "F_HYOKAGAKU"},
        };
        int n = 1;
        for (const auto& [col, name] : columns)
            t.setValue(col, 1, n++ * 10);
        if (h.haigu)
            t.setValue(h.haigu, 1, 0.85);
        save(*m);
        n = 1;
        for (const auto& [col, name] : columns)
            EXPECT_EQ(column("T_TOTI", land1, name), QString::number(n++ * 10)) << int(c.kind) << " " << name;
        EXPECT_EQ(column("T_TOTI", land1, "F_HAIGU_RITU"), h.haigu ? "0.85" : "1") << int(c.kind);
        EXPECT_EQ(h.count, c.kind == K::H217 ? 18 : 17);
        EXPECT_EQ(t.columnCount(), h.count);
    }
}

// The occupancy rate comes from the column the options show; hidden columns
// write back what was loaded.
TEST_F(ValueModelTest, OccupancyRateFromTheShownColumn)
{
    for (bool beforeHidden : {false, true}) {
        auto m = open(K::H21, 0);
        fillHyoka(*m);
        ValueGrid& t = m->grid(value::kHyoka);
        t.column(8).hidden = beforeHidden;
        t.column(12).hidden = true;
        t.setValue(8, 1, 0.8);
        t.setValue(12, 1, 0.6);
        save(*m);
        EXPECT_EQ(column("T_TOTI", land1, "F_SENYU_RITU"), beforeHidden ? "0.6" : "0.8");
    }
}

// Kinds kept as lands are written to T_TOTI; a kind without value columns is
// skipped and the rows after it are still written; no property row is added.
TEST_F(ValueModelTest, SkipsKindsWithoutRecordAndGoesOn)
{
    auto m = open(K::H21, 0);
    fillHyoka(*m);
    ValueGrid& t = m->grid(value::kHyoka);
    for (int r = 1; r <= t.rowCount(); ++r)
        t.setValue(17, r, 1000 * r);
    // A property whose record is missing.
    t.addRow(9999, 2, QStringLiteral("土地"), QStringLiteral("9"));
    t.setValue(17, t.rowCount(), 5);
    const std::int32_t totiRows = rows("T_TOTI");
    save(*m);
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "1000");
    EXPECT_EQ(column("T_TATE", building, "F_HYOKAGAKU"), "2000");
    EXPECT_EQ(column("T_TOTI", outside, "F_HYOKAGAKU"), "3000");
    EXPECT_EQ(column("T_RYUBOKU", trees, "F_CODE"), "<none>");
    EXPECT_EQ(column("T_TOTI", land2, "F_HYOKAGAKU"), "5000");
    EXPECT_EQ(rows("T_TOTI"), totiRows);
}

// The first save adds the group's row, later saves edit it; the lump-sum
// total always equals the lump-sum value; the texts read back.
TEST_F(ValueModelTest, GroupRowAddedOnceAndReadBack)
{
    auto m = open(K::H21, 0);
    ASSERT_EQ(column("T_GROUP", group, "F_CODE"), "<none>");
    int n = 0;
    for (const value::GroupText& g : value::groupTexts())
        m->texts[g.index] = QStringLiteral("文%1\r\n次").arg(n++);
    m->ikkatu.setValue(12345678);
    save(*m);
    save(*m);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                    {vb::Variant(report), vb::Variant(group)}),
              1);
    EXPECT_EQ(column("T_GROUP", group, "F_IKKATU_KAKAKU"), "12345678");
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), "12345678");
    hdb.execute("UPDATE T_GROUP SET F_UTIWAKE_TOTAL = 1 WHERE F_LINK_CODE = ?", {vb::Variant(report)});
    save(*m);
    EXPECT_EQ(column("T_GROUP", group, "F_UTIWAKE_TOTAL"), "12345678");

    ValueScreenModel again(K::H21);
    again.ReadOptions(hdb, report, group);
    again.LoadGroupData(hdb);
    n = 0;
    for (const value::GroupText& g : value::groupTexts())
        EXPECT_EQ(again.texts[g.index], QStringLiteral("文%1\r\n次").arg(n++)) << g.column;
    EXPECT_EQ(again.ikkatu.number(), 12345678);
}

// A new lot is added with its position; a stored lot gets its new position
// and texts and keeps its standard lot; a lot no longer in the group keeps
// its row.
TEST_F(ValueModelTest, LotsAddedAndRenumbered)
{
    auto m = open(K::H21, 0);
    ReportBuilder::writeHeading(hdb, report, {});
    ClsTKakuti k;
    k.Clear();
    k.COLDATA("F_HYOJUN_CODE", vb::Variant(std::int32_t{77}));
    k.COLDATA("F_ROW", vb::Variant(std::int32_t{1}));
    k.WriteLinkRow(hdb, {vb::Variant(report), vb::Variant(group), vb::Variant(QStringLiteral("2"))});
    k.Clear();
    k.WriteLinkRow(hdb, {vb::Variant(report), vb::Variant(group), vb::Variant(QStringLiteral("9"))});
    fillLots(*m, {QStringLiteral("1"), QStringLiteral("2")});
    m->grid(value::kHosei).setText(value::kHoseiBun, 1, QStringLiteral("補正1"));
    m->grid(value::kKakutiBun).setText(value::kLotBun, 2, QStringLiteral("文章2"));
    save(*m);
    EXPECT_EQ(lotColumn("1", "F_ROW"), "1");
    EXPECT_EQ(lotColumn("1", "F_HOSEI_BUN"), "補正1");
    EXPECT_EQ(lotColumn("2", "F_ROW"), "2");
    EXPECT_EQ(lotColumn("2", "F_TOTI_RIYU_BUN"), "文章2");
    EXPECT_EQ(lotColumn("2", "F_HYOJUN_CODE"), "77");
    EXPECT_EQ(lotColumn("9", "F_ROW"), "0");
    EXPECT_NE(lotColumn("1", "F_CODE"), lotColumn("2", "F_CODE"));
}

// A failure in the last writer leaves the group, the properties and the lots
// as they were.
TEST_F(ValueModelTest, FailedSaveChangesNothing)
{
    auto m = open(K::H21, 0);
    fillHyoka(*m);
    fillLots(*m, {QStringLiteral("1")});
    m->grid(value::kHyoka).setValue(17, 1, 999);
    m->texts[3] = QStringLiteral("判定");
    hdb.execute("CREATE TRIGGER fail_lot BEFORE INSERT ON T_KAKUTI BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_ANY_THROW(save(*m));
    EXPECT_EQ(column("T_TOTI", land1, "F_HYOKAGAKU"), "0");
    EXPECT_EQ(column("T_GROUP", group, "F_CODE"), "<none>");
    EXPECT_EQ(rows("T_KAKUTI"), 0);
}

// Nothing is read or written without a report or a group.
TEST_F(ValueModelTest, CodeZeroReadsAndWritesNothing)
{
    build(0);
    ValueScreenModel m(K::H21);
    m.report = report;
    m.group = 0;
    m.texts[3] = QStringLiteral("x");
    m.Save(hdb);
    EXPECT_EQ(rows("T_GROUP"), 0);
}

// Column texts of the correction sentences.
TEST_F(ValueModelTest, ColumnTexts)
{
    build(0);
    struct Case {
        const char* name;
        K kind;
        std::vector<double> values;
        int mode;
        bool hidden;
        const char* expected;
    } cases[] = {
        {"rates", K::H21, {1, 0.9, 0.85}, 0, false, "物件2 0.90 物件3 0.85 "},
        {"all one", K::H21, {1, 1, 1}, 0, false, "必要なし"},
        {"zero and one", K::H295, {0, 1, 0}, 0, false, "必要なし"},
        {"hidden", K::H21, {0.9, 0.8, 0.7}, 0, true, ""},
        {"one row", K::H21, {0.9}, 0, false, "0.90 "},
        {"amounts", K::H217, {0, 150000, 0}, 1, false, "物件2 150,000円 "},
        {"no amounts", K::H21, {0, 0, 0}, 1, false, "必要なし"},
    };
    for (const Case& c : cases) {
        ValueScreenModel m(c.kind);
        ValueGrid& t = m.grid(value::kHyoka);
        const int col = c.mode == 1 ? m.hyoka().senyuGaku : m.hyoka().sijo;
        t.column(col).hidden = c.hidden;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const int r = t.addRow(int(i) + 1, 2, QStringLiteral("土地"), QString::number(i + 1));
            t.setValue(col, r, c.values[i]);
        }
        EXPECT_EQ(m.MakeColumnBun(value::kHyoka, col, c.mode), QString::fromUtf8(c.expected)) << c.name;
    }
    // Shares: a whole property is not listed.
    ValueScreenModel m(K::H21);
    ValueGrid& t = m.grid(value::kHyoka);
    for (int i = 1; i <= 2; ++i) {
        t.addRow(i, 2, QStringLiteral("土地"), QString::number(i));
        t.setValue(6, i, i == 1 ? 1 : 3);
        t.setValue(7, i, i == 1 ? 1 : 4);
    }
    EXPECT_EQ(m.MakeColumnBun(value::kHyoka, 6, 2), "物件2 3/4 ");
    // The fixed sentence once, or 必要なし, or nothing for a hidden column.
    t.setValue(11, 1, 0.7);
    t.setValue(11, 2, 0.8);
    EXPECT_EQ(m.MakeColumnKoteiBun(value::kHyoka, 11, QStringLiteral("考慮した。"), false), "考慮した。");
    EXPECT_EQ(m.MakeColumnKoteiBun(value::kHyoka, 14, QStringLiteral("考慮した。"), false), "必要なし");
    t.column(11).hidden = true;
    EXPECT_EQ(m.MakeColumnKoteiBun(value::kHyoka, 11, QStringLiteral("考慮した。"), false), "");
}

// The column texts pass through the punctuation option, except on the
// spouse's screen, whose callers convert the whole sentence.
TEST_F(ValueModelTest, ColumnTextsPunctuationByScreen)
{
    build(0);
    SetTotenConvOn(true);
    for (K kind : {K::H21, K::H295, K::H217}) {
        ValueScreenModel m(kind);
        ValueGrid& t = m.grid(value::kSikiti);
        t.addRow(1, 2, QStringLiteral("土地"), QStringLiteral("1"));
        t.setValue(5, 1, 0.6);
        t.setText(6, 1, QStringLiteral("借地権，地上権"));
        EXPECT_EQ(m.MakeColumnBun(value::kSikiti, 5, 0, 6),
                  kind == K::H217 ? QStringLiteral("借地権，地上権 0.60 ") : QStringLiteral("借地権、地上権 0.60 "))
            << int(kind);
        EXPECT_EQ(m.MakeColumnKoteiBun(value::kSikiti, 5, QStringLiteral("考慮し，た"), false),
                  kind == K::H217 ? QStringLiteral("考慮し，た") : QStringLiteral("考慮し、た"))
            << int(kind);
    }
    SetTotenConvOn(false);
}

// The land-use right text: content and ratio per property, the completed
// sentence with the second setting 1, "必要なし" when no ratio counts.
TEST_F(ValueModelTest, LandUseRightText)
{
    build(12);
    struct Case {
        const char* name;
        int settei2;
        std::vector<double> ratios;
        std::vector<const char*> contents;
        const char* expected;
    } cases[] = {
        {"listed", 0, {0.6, 1}, {"借地権", "所有権"}, "イ　土地利用権等割合：物件1 借地権 0.60 "},
        {"sentence", 1, {0.6, 0.5}, {"借地権", "地上権"},
         "イ　土地利用権等割合：物件1 土地利用権を借地権と判定し、その割合を60％と査定した。"
         "物件2 土地利用権を地上権と判定し、その割合を50％と査定した。"},
        {"nothing counts", 0, {0, 1}, {"借地権", "所有権"}, "イ　土地利用権等割合：必要なし"},
        {"empty content", 0, {0.6, 1}, {"", ""}, "イ　土地利用権等割合：物件1 0.60 "},
    };
    for (const Case& c : cases) {
        option(group, QStringLiteral("敷地利用権割合"), 1, c.settei2);
        ValueScreenModel m(K::H295);
        m.ReadOptions(hdb, report, group);
        ValueGrid& t = m.grid(value::kSikiti);
        for (std::size_t i = 0; i < c.ratios.size(); ++i) {
            const int r = t.addRow(int(i) + 1, 2, QStringLiteral("土地"), QString::number(i + 1));
            t.setValue(5, r, c.ratios[i]);
            t.setText(6, r, QString::fromUtf8(c.contents[i]));
        }
        EXPECT_EQ(m.MakeRiyokenRituBun(), QString::fromUtf8(c.expected)) << c.name;
        m.cmdBun(hdb, 1);
        EXPECT_EQ(m.texts[25], QString::fromUtf8(c.expected)) << c.name;
        t.column(5).hidden = true;
        EXPECT_EQ(m.MakeRiyokenRituBun(), "") << c.name;
    }
}

// The market breakdown: a cancel changes nothing; an answer's first total
// becomes the market rate and the row is recomputed.
TEST_F(ValueModelTest, MarketBreakdownAnswer)
{
    for (K kind : {K::H21, K::H217}) {
        auto m = open(kind, kind == K::H21 ? 0 : 19);
        fillHyoka(*m);
        ValueGrid& t = m->grid(value::kHyoka);
        const int sijo = m->hyoka().sijo;
        t.setValue(m->hyoka().kiso, 2, 1000000);
        t.setValue(sijo, 2, 0.9);
        counts->rows = 0;
        EXPECT_FALSE(m->TakeSijoUtiwake(2, QString()));
        EXPECT_EQ(t.value(sijo, 2), 0.9);
        EXPECT_EQ(counts->rows, 0);
        EXPECT_TRUE(m->TakeSijoUtiwake(2, QStringLiteral("0.85,市場性を考慮,した")));
        EXPECT_EQ(t.value(sijo, 2), 0.85);
        EXPECT_EQ(counts->rows, 1);
        EXPECT_EQ(counts->lastFlag, -1);
        EXPECT_EQ(t.value(m->hyoka().sisan, 2), 850000);
    }
}

// A changed cell: the appraised value sums, any other valuation column
// recomputes its row, the lot texts ask for their height.
TEST_F(ValueModelTest, CellChangesRouteByColumn)
{
    for (K kind : {K::H21, K::H217}) {
        auto m = open(kind, kind == K::H21 ? 0 : 19);
        fillHyoka(*m);
        fillLots(*m, {QStringLiteral("1")});
        *counts = {};
        EXPECT_FALSE(m->CellChanged(value::kHyoka, m->hyoka().hyoka, 1));
        EXPECT_EQ(counts->sums, 1);
        EXPECT_EQ(counts->rows, 0);
        EXPECT_FALSE(m->CellChanged(value::kHyoka, m->hyoka().quelbo, 1));
        EXPECT_EQ(counts->rows, 1);
        EXPECT_TRUE(m->CellChanged(value::kHosei, value::kHoseiBun, 1));
        EXPECT_TRUE(m->CellChanged(value::kKakutiBun, value::kLotBun, 1));
        EXPECT_FALSE(m->CellChanged(value::kToti, 5, 1));
    }
}

// The loading order: options and column set-up, then every loader; the load
// computations run each valuation row with flag 0 and then the totals.
TEST_F(ValueModelTest, LoadRunsTheRoutinesInOrder)
{
    auto m = open(K::H21, 0);
    EXPECT_EQ(counts->setup, 1);
    EXPECT_EQ(counts->loads, 4);
    fillHyoka(*m);
    m->LoadComputations();
    EXPECT_EQ(counts->rows, 5);
    EXPECT_EQ(counts->lastFlag, 0);
    EXPECT_EQ(counts->sums, 1);
}

}  // namespace
