/*
 * Prints the lease terms of farmland groups into an in-memory report and compares the placed texts
 * with the expected pages, positions and wording. Each test starts from a database newly opened in
 * its own temporary directory and filled by the farmland fixture. The tests change or delete
 * T_GROUP rows through SQL and then print again, so a change has to be made before the print that
 * should show it.
 */
#include "support/PrintFixtures.h"
#include "support/TempDir.h"

#include "print/Chapter4Pages.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintChintaiTaiyo.h"
#include "print/clsPrintRpt.h"

#include <gtest/gtest.h>

using namespace chapter4_pages;

namespace {

class ChintaiTaiyoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        f = print_fixtures::buildFarmland(db);
    }
    void TearDown() override { CloseDB(db); }

    // Every call builds a new document and run, so neither pages nor print position carry over
    // between calls. The report state is read before the table is printed.
    std::unique_ptr<ReportDocument> print(std::int32_t group)
    {
        auto doc = std::make_unique<ReportDocument>();
        clsPrintRpt run(*doc);
        run.ReadReportState(db, f.report);
        PrintChintaiTaiyo(run, group);
        return doc;
    }
    // The column name is spliced into the SQL because a placeholder can stand only for a value.
    // Only the row of groupF changes.
    void set(const char* column, const vb::Variant& value)
    {
        db.execute(QStringLiteral("UPDATE T_GROUP SET %1 = ? WHERE F_BUKKEN_CODE = ?").arg(QLatin1String(column)),
                   {value, vb::Variant(f.groupF)});
    }
    // The value printed beside the caption.
    QString valueOf(const char* caption)
    {
        // Printing afresh here is what lets a preceding set() show up in the result.
        const std::vector<PlacedText> texts = placedTexts(*print(f.groupF));
        // Relies on a value being placed directly after its caption. Writing the bound as i + 1 <
        // size() keeps texts[i + 1] in range and also holds for an empty list, where size() - 1
        // would wrap around.
        for (std::size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].text == QString::fromUtf8(caption))
                return texts[i + 1].text;
        return QStringLiteral("(none)");
    }

    // Members are destroyed in reverse order, so the database object goes before the directory it
    // was opened in.
    TempDir dir;
    dao::Database db;
    print_fixtures::Farmland f;
};

}  // namespace

TEST_F(ChintaiTaiyoTest, OnlyTheLessee)
{
    const auto doc = print(f.groupG);
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(joined(pageTexts(*doc)),
              joined({"0: 賃貸借の態様（農地）", "0: 　物件　　土地", "0: Ｇ（物件5）", "0: 賃借人", "0: 丙山三郎"}));
    // The dump gives positions in twips, 1440 to 25.4 mm: 30 mm is 1701, 40 mm is 2268 and 71 mm
    // is 4025.
    const QString dump = doc->dump();
    // The lessee's row at 39 mm, its texts 1 mm lower: the caption spread from 30 mm, the value at 71 mm.
    EXPECT_TRUE(dump.contains(QStringLiteral("0 text 1701 2268 ")));
    EXPECT_TRUE(dump.contains(QStringLiteral("0 text 4025 2268 ")));
}

// Every term in its order, captions wider than 36 mm in 10 pt (土地抵当権設定日
// measures 34 mm and stays 12 pt), rows n × 5 mm
// and at least 10 or 20 mm; the 60-line special terms in two rows, the first
// ending where the page runs out.
TEST_F(ChintaiTaiyoTest, EveryTermAndTheirRows)
{
    // Captions are picked out by their left edge at 30 mm, with a tolerance for the rounding of
    // positions.
    const auto doc = print(f.groupF);
    QStringList captions;
    for (const PlacedText& t : placedTexts(*doc))
        if (std::abs(t.x - 30) < 0.1)
            captions << QStringLiteral("%1: %2 %3 %4").arg(t.page).arg(std::lround(t.y * 10) / 10.0).arg(t.text).arg(t.item->font.size);
    // Each entry reads page, top in mm, caption, font size. Row heights are the differences
    // between tops: the rent at 110 and the next row at 130 make 20 mm. The continued special
    // terms run from 21 to 201 on the second page, room for 36 lines of 5 mm.
    EXPECT_EQ(joined(captions),
              joined({"0: 40 所在地 12", "0: 50 賃貸人 12", "0: 60 賃借人 12", "0: 70 所有者と占有者の関係 10",
                      "0: 80 契約の目的 12", "0: 90 契約面積 12", "0: 100 契約期間 12", "0: 110 賃料 12",
                      "0: 130 一時金等の授受 12", "0: 150 地代の滞納 12", "0: 160 特約の主なもの 12",
                      "1: 21 特約の主なもの 12", "1: 201 契約書の有無 12", "1: 211 農業委員会への届出 10",
                      "1: 221 登記の有無 12", "1: 231 当初契約日 12", "1: 241 占有開始日 12",
                      "1: 251 土地抵当権設定日 12"}));
}

TEST_F(ChintaiTaiyoTest, ComposedValues)
{
    // The amounts are padded to 15 characters so that both end in the same column: 8 spaces before
    // 300,000 and 5 before 12,345,678.
    EXPECT_EQ(valueOf("一時金等の授受").toStdString(), "権利金        300,000円\r\n敷　金     12,345,678円");
    EXPECT_EQ(valueOf("賃料").toStdString(),
              "当初　令和元年 4月 1日～令和 3年 3月31日　年額60,000円\r\n現行　令和 3年 4月 1日～　年額72,000円");
    EXPECT_EQ(valueOf("占有開始日").toStdString(), "平成20年 4月 1日より");
    EXPECT_EQ(valueOf("土地抵当権設定日").toStdString(), "令和 2年10月 5日設定");

    // Start, end and length are joined on one line, and the contents follow on a new line only if
    // something precedes them. With all of them empty the row is not printed, which valueOf
    // reports as "(none)".
    struct Case {
        bool start, end;
        int years;
        const char* contents;
        const char* value;
    } cases[] = {
        {true, true, 5, "更新あり", "令和元年 4月 1日より令和 6年 3月31日まで5年間\r\n更新あり"},
        {true, false, 0, "", "令和元年 4月 1日より"},
        {false, true, 0, "", "より令和 6年 3月31日まで"},
        {false, false, 5, "", "5年間"},
        {false, false, 0, "更新あり", "更新あり"},
        {false, false, 0, "", "(none)"},
    };
    // Every case rewrites all ten contract columns, so nothing is left from the case before. An
    // absent date is an empty era name with zeros.
    for (const Case& c : cases) {
        set("F_KEIYAKU_NENGO1", vb::Variant(c.start ? QStringLiteral("令和") : QString()));
        set("F_KEIYAKU_NEN1", vb::Variant(std::int32_t(c.start ? 1 : 0)));
        set("F_KEIYAKU_TUKI1", vb::Variant(std::int16_t(c.start ? 4 : 0)));
        set("F_KEIYAKU_HI1", vb::Variant(std::int16_t(c.start ? 1 : 0)));
        set("F_KEIYAKU_NENGO2", vb::Variant(c.end ? QStringLiteral("令和") : QString()));
        set("F_KEIYAKU_NEN2", vb::Variant(std::int32_t(c.end ? 6 : 0)));
        set("F_KEIYAKU_TUKI2", vb::Variant(std::int16_t(c.end ? 3 : 0)));
        set("F_KEIYAKU_HI2", vb::Variant(std::int16_t(c.end ? 31 : 0)));
        set("F_KEIYAKU_NENSU", vb::Variant(std::int32_t(c.years)));
        set("F_KEIYAKU_NAIYO", vb::Variant(QString::fromUtf8(c.contents)));
        EXPECT_EQ(valueOf("契約期間").toStdString(), c.value);
    }
    // Amounts without dates run together on one line.
    for (const char* column : {"F_TIN1_NENGO1", "F_TIN1_NENGO2", "F_TIN3_NENGO1"})
        set(column, vb::Variant(QString()));
    for (const char* column : {"F_TIN1_NEN1", "F_TIN1_NEN2", "F_TIN3_NEN1"})
        set(column, vb::Variant(std::int32_t(0)));
    for (const char* column : {"F_TIN1_TUKI1", "F_TIN1_HI1", "F_TIN1_TUKI2", "F_TIN1_HI2", "F_TIN3_TUKI1", "F_TIN3_HI1"})
        set(column, vb::Variant(std::int16_t(0)));
    // Without their dates the amounts also lose the 当初 and 現行 labels and the line break between
    // them.
    EXPECT_EQ(valueOf("賃料").toStdString(), "年額60,000円年額72,000円");
}

// A group without its row, or whose lease values are all empty, prints nothing.
TEST_F(ChintaiTaiyoTest, NothingWithoutValues)
{
    db.execute(QStringLiteral("UPDATE T_GROUP SET F_CHINSHAKU_NIN = NULL WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(f.groupG)});
    // The lessee was the only term this group printed, so clearing it leaves the row with no lease
    // value.
    EXPECT_TRUE(pageTexts(*print(f.groupG)).isEmpty());
    db.execute(QStringLiteral("DELETE FROM T_GROUP WHERE F_BUKKEN_CODE = ?"), {vb::Variant(f.groupF)});
    // This group had every term filled in, so the empty result comes from the missing row alone.
    const auto doc = print(f.groupF);
    EXPECT_TRUE(pageTexts(*doc).isEmpty());
}
