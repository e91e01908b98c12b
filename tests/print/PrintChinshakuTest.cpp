#include "support/PrintFixtures.h"
#include "support/TempDir.h"

#include "print/Chapter4Pages.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintChinshaku.h"
#include "print/clsPrintRpt.h"

#include <gtest/gtest.h>

using namespace chapter4_pages;

namespace {

class ChinshakuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        o = print_fixtures::buildOverviews(db);
    }
    void TearDown() override { CloseDB(db); }

    std::unique_ptr<ReportDocument> print(std::int32_t node)
    {
        auto doc = std::make_unique<ReportDocument>();
        clsPrintRpt run(*doc);
        run.ReadReportState(db, o.report);
        PrintChinshaku(run, node);
        return doc;
    }

    TempDir dir;
    dao::Database db;
    print_fixtures::Overviews o;
};

}  // namespace

// Building 2's 30 rooms and 2 spaces: one title; the rooms table over a page
// break under a repeated caption row; the parking table 10 mm after it on the
// same page; the row without a name and the totals row left out.
TEST_F(ChinshakuTest, RoomsThenParkingUnderOneTitle)
{
    const auto doc = print(o.building1);
    ASSERT_EQ(doc->pageCount(), 2);
    QStringList firsts;
    for (const PlacedText& t : placedTexts(*doc))
        if (std::abs(t.x - 33) < 0.1 || std::abs(t.x - 34) < 0.1 || std::abs(t.x - 29) < 0.1)
            firsts << QStringLiteral("%1: %2 %3").arg(t.page).arg(std::lround(t.y)).arg(QString(t.text).replace(QStringLiteral("\r\n"), QStringLiteral("|")));
    QStringList expected{"0: 20 【物件2　賃貸借の内容】", "0: 28 部屋|番号"};
    for (int r = 0; r < 24; ++r)
        expected << QStringLiteral("0: %1 %2").arg(37 + 10 * r).arg(101 + r);
    expected << "1: 22 部屋|番号";
    for (int r = 0; r < 6; ++r)
        expected << QStringLiteral("1: %1 %2").arg(31 + 10 * r).arg(125 + r);
    expected << "1: 103 駐車場|番号" << "1: 112 P1" << "1: 122 P2";
    EXPECT_EQ(joined(firsts), joined(expected));
}

// The cells of a row: vacant rows with three slashes, the rent text before the
// amount, deposits of 10 bytes at 10 pt and of 11 at 8 pt ending at 83 mm.
TEST_F(ChinshakuTest, RowCells)
{
    const QString dump = print(o.building1)->dump();
    const char* excerpts[] = {
        // 101: the name left in its box, rent and deposit right-aligned, centred vertically.
        "0 text 1928 2098 680 567 ＭＳ 明朝 10 0 0 1 101",
        "0 text 2608 2098 1020 567 ＭＳ 明朝 10 0 1 1 85,000",
        "0 text 0 2098 4706 567 ＭＳ 明朝 10 0 1 1 170,000",
        "0 text 4819 2098 2948 567 ＭＳ 明朝 10 0 0 1 令和３年４月～令和５年３月",
        "0 text 7767 2098 2948 567 ＭＳ 明朝 10 0 0 1 自動更新",
        // 102 vacant: the word and the slashes of the other three columns.
        "0 text 2608 2665 1020 567 ＭＳ 明朝 10 0 1 1 空室　",
        "0 line 3685 3231 1077 -566 1 1 0",
        "0 line 4762 3231 2948 -566 1 1 0",
        "0 line 7710 3231 2948 -566 1 1 0",
        "0 text 2608 3231 1020 567 ＭＳ 明朝 10 0 1 1 相談",
        "0 text 0 3798 4706 567 ＭＳ 明朝 10 0 1 1 12,345,678",
        "0 text 0 4365 4706 567 ＭＳ 明朝 8 0 1 1 123,456,789",
        // The caption row: centred, 2 mm below its top, without the vertical setting.
        "0 text 1871 1587 737 624 ＭＳ 明朝 10 0 2 0 部屋\\n番号",
        "1 text 2608 6917 1020 567 ＭＳ 明朝 10 0 1 1 空き　",
    };
    for (const char* excerpt : excerpts)
        EXPECT_TRUE(dump.contains(QString::fromUtf8(excerpt))) << excerpt << "\n" << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("合計")));
}

// Only parking: the title stands above the parking table. A property without
// named rows prints nothing, not even a page.
TEST_F(ChinshakuTest, ParkingAloneAndNothingWithoutRows)
{
    db.execute(QStringLiteral("DELETE FROM T_CHINRYO WHERE F_KUBUN <> ? AND F_BUKKEN_CODE = ?"),
               {vb::Variant(QStringLiteral("駐車場")), vb::Variant(o.building1)});
    const QStringList texts = pageTexts(*print(o.building1));
    EXPECT_EQ(joined(texts.mid(0, 2)), joined({"0: 【物件2　賃貸借の内容】", "0: 駐車場|番号"}));
    ReportDocument doc;
    clsPrintRpt run(doc);
    run.ReadReportState(db, o.report);
    run.AddRptPage(12);
    const double y = run.CurY;
    PrintChinshaku(run, o.building2);
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(run.CurY, y);
    EXPECT_EQ(pageTexts(doc).size(), 0);
}

// A condominium group's table is titled with all its property numbers.
TEST_F(ChinshakuTest, AGroupsTitleListsItsProperties)
{
    EXPECT_EQ(pageTexts(*print(o.groupB)).first().toStdString(), "0: 【物件201,202　賃貸借の内容】");
}
