#include "support/PrintFixtures.h"
#include "support/TempDir.h"

#include "db/MduDBCom.h"
#include "document/OptionRows.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "document/clsOption.h"
#include "platform/report/ReportDocument.h"
#include "platform/vb/VbError.h"
#include "print/PrintMokutekiBukken.h"
#include "print/clsPrintRpt.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// Chapter 3 of the "mokuteki" fixture, printed alone: page 0 holds the
// title, the lands and building 2 with its annexes, page 1 unit 101 (it
// needs 48 mm and breaks the page), page 2 the special notes. Excerpts are
// lines of ReportDocument::dump(): page, kind, x y w h in twips, font, size,
// bold, alignment, text setting, text (1 mm = 56.7 twips: x 33 = 1871,
// 34 = 1928, 45 = 2551, 46 = 2608, 75 = 4252, 135 = 7654; a row is 340).
// An excerpt that starts with a blank and ends with "\n" is a text of any
// place: " 12 0 0 0 text\n".

namespace {

class PrintMokutekiBukkenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        m = print_fixtures::buildMokuteki(db);
    }
    void TearDown() override { CloseDB(db); }

    QString chapter(std::int32_t report = 0)
    {
        ReportDocument doc;
        clsPrintRpt run(doc);
        run.ReadReportState(db, report ? report : m.report);
        PrintMokutekiBukken(run);
        pages = doc.pageCount();
        return doc.dump();
    }
    void heading(int column, const vb::Variant& value)
    {
        ReportBuilder::writeHeading(db, m.report, {{column, value}});
    }
    void tree(std::int32_t node, const char* column, int value)
    {
        db.execute(QStringLiteral("UPDATE T_TREE SET %1 = ? WHERE F_CODE = ?").arg(QLatin1String(column)),
                   {vb::Variant(std::int16_t(value)), vb::Variant(node)});
    }

    TempDir dir;
    dao::Database db;
    print_fixtures::Mokuteki m;
    int pages = 0;
};

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

void expectExcerpts(const QString& dump, std::initializer_list<const char*> present,
                    std::initializer_list<const char*> absent, const std::string& label)
{
    for (const char* e : present)
        EXPECT_TRUE(dump.contains(u(e))) << label << ": missing " << e;
    for (const char* e : absent)
        EXPECT_FALSE(dump.contains(u(e))) << label << ": unexpected " << e;
}

}  // namespace

TEST_F(PrintMokutekiBukkenTest, TheRegisterTableOfTheFixture)
{
    const QString dump = chapter();
    EXPECT_EQ(pages, 3);
    expectExcerpts(
        dump,
        {
            "0 text 1304 1134 1680 265 ＭＳ 明朝 12 1 2 0 第３　目的物件",
            "0 text 1644 1474 3360 265 ＭＳ 明朝 12 0 0 0 目的物件は次のとおりである。",
            // Heads at y + 1 (36 mm), the last two boxes 1 mm left of their rules.
            "0 text 1871 2098 680 321.5 ＭＳ 明朝 12 0 2 0 番号",
            "0 text 2551 2098 1644 321.5 ＭＳ 明朝 12 0 2 0 所在等",
            "0 text 4139 2098 3345 321.5 ＭＳ 明朝 12 0 2 0 登　記",
            "0 text 7483 2098 3345 321.5 ＭＳ 明朝 12 0 2 0 現　況",
            "0 line 4195 2041 0 510 1 1 0",  // the head row's rule at 74
            // The unified lot: one block, its number beside its first row.
            "0 text 1928 2551 510 321.5 ＭＳ 明朝 12 0 2 0 1",
            "0 text 4252 2551 2400 265 ＭＳ 明朝 12 0 0 0 千代田区丸の内一丁目",
            "0 text 7654 2551 480 265 ＭＳ 明朝 12 0 0 0 同左",
            "0 text 4252 2891 480 265 ＭＳ 明朝 12 0 0 0 1番1",
            // The owner: registered in 12 pt, a current name of 30 bytes in 10 pt.
            "0 text 4252 3912 960 321.5 ＭＳ 明朝 12 0 0 0 甲野一郎",
            "0 text 7654 3912 3000 277.4219 ＭＳ 明朝 10 0 0 0 株式会社乙山不動産管理サービス",
            // The registered free text over item and registered columns.
            "0 line 2551 4252 5046 0 1 1 0",
            "0 text 2608 4252 4800 265 ＭＳ 明朝 12 0 0 0 （登記簿上の地積は分筆前のものである。）",
            // Building 2: its current free text on its first three rows.
            "0 text 1928 4592 510 321.5 ＭＳ 明朝 12 0 2 0 2",
            "0 text 7654 4592 1920 265 ＭＳ 明朝 12 0 0 0 現況は店舗兼居宅",
            "0 text 7654 4932 1440 265 ＭＳ 明朝 12 0 0 0 一部増築あり",
            "0 text 7654 5272 1680 265 ＭＳ 明朝 12 0 0 0 未登記部分あり",
            // Three floors in the table form (ending at 93 and 119 mm) and the total.
            "0 text 4252 5953 1020 321.5 ＭＳ 明朝 12 0 1 0 1階",
            "0 text 4252 5953 2494 321.5 ＭＳ 明朝 12 0 1 0 50.00㎡",
            "0 text 4252 6633 2494 321.5 ＭＳ 明朝 12 0 1 0 20.00㎡",
            "0 text 4252 6973 1020 321.5 ＭＳ 明朝 12 0 1 0 延床面積",
            "0 text 4252 6973 2494 321.5 ＭＳ 明朝 12 0 1 0 120.00㎡",
            // Owners 1/1 (no share row) and 3/6 with a 30-byte name in 9.8 pt.
            "0 text 4252 7313 960 321.5 ＭＳ 明朝 12 0 0 0 甲野一郎",
            "0 text 4252 7654 2940 273 ＭＳ 明朝 9.8 0 0 0 株式会社乙山不動産管理サービス",
            "0 text 4252 7994 720 321.5 ＭＳ 明朝 12 0 0 0 6分の3",
            // The unregistered annex under a rule from 45: title and sign current.
            "0 line 2551 8334 8334 0 1 1 0",
            "0 text 7654 8334 1440 265 ＭＳ 明朝 12 0 0 0 （附属建物）",
            "0 text 7654 8674 240 265 ＭＳ 明朝 12 0 0 0 イ",
            // One registered floor on one line; two current ones in the table form,
            // pushed 4 mm right by the 8-byte floor text (ending at 157 and 183 mm).
            "0 text 4252 9694 1080 321.5 ＭＳ 明朝 12 0 0 0 1階9.90㎡",
            "0 text 7654 9694 960 321.5 ＭＳ 明朝 12 0 0 0 塔屋部分",
            "0 text 7654 9694 1247 321.5 ＭＳ 明朝 12 0 1 0 1階",
            "0 text 7654 9694 2721 321.5 ＭＳ 明朝 12 0 1 0 10.00㎡",
            "0 text 7654 10035 2721 321.5 ＭＳ 明朝 12 0 1 0 5.50㎡",
            "0 text 7654 10375 1247 321.5 ＭＳ 明朝 12 0 1 0 延床面積",
            "0 text 7654 10375 2721 321.5 ＭＳ 明朝 12 0 1 0 15.50㎡",
            // The annex printed blank: four labelled rows from 10715.
            "0 line 2551 10715 8334 0 1 1 0",
            "0 text 3842 11735 240 340 ＭＳ 明朝 12 0 0 0 積",
            // Land of a format-5 group starts with its caption row.
            "0 text 1928 12076 510 321.5 ＭＳ 明朝 12 0 2 0 5",
            "0 text 4252 12076 1680 265 ＭＳ 明朝 12 0 0 0 （土地の表示）",
            // The unit's 48 mm do not fit: rule, page, rule, heads, the rule under them twice.
            "0 line 1871 13776 9014 0 1 1 0\n0 line 1871 13776 9014 0 1 1 0\n1 text 1304 16044",
            "1 line 1871 1134 9014 0 1 1 0",
            "1 text 1871 1191 680 321.5 ＭＳ 明朝 12 0 2 0 番号",
            "1 line 1871 1644 9014 0 1 1 0\n1 line 1871 1644 9014 0 1 1 0",
            // Unit 101: the whole building, bold captions, the main-building note.
            "1 text 1928 1644 510 233.3281 ＭＳ 明朝 8 0 2 0 101",
            "1 text 2665 1644 9014 340 ＭＳ 明朝 12 1 0 0 (一棟の建物の表示)",
            "1 text 7654 1984 1680 265 ＭＳ 明朝 12 0 0 0 外壁タイル張り",
            "1 text 4252 2665 3120 265 ＭＳ 明朝 12 0 0 0 鉄筋コンクリート造陸屋根10",
            "1 text 4252 3005 480 265 ＭＳ 明朝 12 0 0 0 階建",
            "1 text 4252 4025 2494 321.5 ＭＳ 明朝 12 0 1 0 4,500.25㎡",
            "1 text 2665 4706 9014 340 ＭＳ 明朝 12 1 0 0 (専有部分の建物の表示)",
            "1 text 4252 5046 1440 265 ＭＳ 明朝 12 0 0 0 (主たる建物)",
            "1 text 4252 5386 2040 265 ＭＳ 明朝 12 0 0 0 芝一丁目2番3の101",
            " ＭＳ 明朝 12 1 0 0 (敷地権の目的である土地の表示)\n",
            " ＭＳ 明朝 12 1 0 0 (敷地権の表示)\n",
            " ＭＳ 明朝 12 0 0 0 6543.00/123456.00\n",
            " ＭＳ 明朝 12 0 0 0 （専有部分の登記は令和元年のものである。）\n",
            // Special notes of 150 units: 68, 68 and 14; the building left out of
            // the table still has its notes.
            "2 text 2551 1134 8334 510 ＭＳ 明朝 12 0 2 0 特記事項",
            "2 text 2608 1644 8160 265 ＭＳ 明朝 12 0 0 0 "
            "本件建物の一部は隣地に越境している。本件建物の一部は隣地に越境してい",
            "2 text 2608 2324 1680 265 ＭＳ 明朝 12 0 0 0 ている。とする",
            "2 text 1928 2665 510 321.5 ＭＳ 明朝 12 0 2 0 3",
            "2 text 2608 2665 2400 265 ＭＳ 明朝 12 0 0 0 未登記の倉庫である。",
            "2 line 1871 3005 9014 0 1 1 0",
            "2 text 1644 3345 4080 265 ＭＳ 明朝 12 0 0 0 その他、特に記載すべき事項はない。",
        },
        {
            " 12 0 0 0 一筆の土地\n",  // the lots under the unified lot
            " 12 0 0 0 倉庫\n",        // the building left out of the table
            " 12 0 0 0 車庫\n",        // the annex printed blank
            " 12 0 0 0 A\n",          // land signs switched off
            "別紙物件目録記載のとおり",
        },
        "fixture");
}

// The heading's switches, the option and the owner modes, each on the fixture.
TEST_F(PrintMokutekiBukkenTest, SwitchesAndModes)
{
    using I = std::int16_t;
    struct Case {
        const char* name;
        std::function<void()> change;
        std::initializer_list<const char*> present;
        std::initializer_list<const char*> absent;
    };
    const Case cases[] = {
        {"blank-entry switch",
         [&] { heading(ClsTHyodai::col("F_KURAN_CHK"), I(1)); },
         {"0 text 4252 2551 2400 265 ＭＳ 明朝 12 0 0 0 千代田区丸の内一丁目",
          "0 text 7654 2891 480 265 ＭＳ 明朝 12 0 0 0 同左",
          "0 text 7654 3231 480 265 ＭＳ 明朝 12 0 0 0 宅地",
          " 12 0 0 0 芝一丁目2番3の101\n",  // a unit's number is not blankable
          " 12 0 0 0 1,234.56㎡\n",        // nor a site land's area
          " 12 0 1 0 延床面積\n"},          // the current totals stay
         {"0 text 4252 2891 480 265 ＭＳ 明朝 12 0 0 0 1番1", "0 text 4252 3231 480 265 ＭＳ 明朝 12 0 0 0 宅地",
          " 12 0 0 0 甲野一郎\n",
          " 12 0 1 0 120.00㎡\n", " 12 0 0 0 1階9.90㎡\n"}},
        {"land signs printed",
         [&] { heading(ClsTHyodai::col("F_TOTIFIGO_PRN_CHK"), I(0)); },
         {" 12 0 0 0 A\n", " 12 0 0 0 B\n"},
         {}},
        {"site rights by reference",
         [&] { heading(ClsTHyodai::col("F_SIKICHIKEN_CHK"), I(1)); },
         {" 12 0 0 0 別紙物件目録記載のとおり\n"},
         {" 12 0 0 0 所有権\n", " 12 0 0 0 6543.00/123456.00\n", " 12 0 0 0 丙川三郎\n"}},
        {"no floor totals",
         [&] {
             clsOption o;
             ReadOptionList(o, db, m.report, 0);
             o.Settei(QStringLiteral("床面積"), 1);
             WriteOptionList(o, db, m.report, GetGroupNo(db, m.report, 0), true);
         },
         {"0 text 4252 6633 2494 321.5 ＭＳ 明朝 12 0 1 0 20.00㎡"},
         {" 12 0 1 0 延床面積\n", " 12 0 1 0 120.00㎡\n"}},
        {"annex titles from the overview",
         [&] { heading(ClsTHyodai::col("F_FUZOKU_GENKYO_CHK"), I(1)); },
         {"0 text 7654 8674 240 265 ＭＳ 明朝 12 0 0 0 イ"},  // the empty title keeps its row
         {" 12 0 0 0 （附属建物）\n"}},
        {"owners only",
         [&] { tree(m.building, "F_SHOYUSHA_PRN_CHK", 2); },
         {"0 text 4252 7654 2940 273 ＭＳ 明朝 9.8 0 0 0 株式会社乙山不動産管理サービス"},
         {" 12 0 0 0 6分の3\n"}},
        {"shares only",
         [&] { tree(m.building, "F_SHOYUSHA_PRN_CHK", 3); },
         {"0 text 4252 7313 720 321.5 ＭＳ 明朝 12 0 0 0 6分の3"},
         {"0 text 4252 7313 960 321.5 ＭＳ 明朝 12 0 0 0 甲野一郎", " 9.8 0 0 0 株式会社乙山不動産管理サービス\n"}},
        {"free special notes",
         [&] {
             heading(ClsTHyodai::col("F_TOKKI_FREE_CHK"), I(1));
             heading(ClsTHyodai::col("F_TOKKI_FREE"), vb::Variant(print_fixtures::notes150()));
         },
         {"2 text 1871 1134 9014 510 ＭＳ 明朝 12 0 2 0 特記事項",
          "2 text 1928 1644 8880 265 ＭＳ 明朝 12 0 0 0 "
          "本件建物の一部は隣地に越境している。本件建物の一部は隣地に越境している。本",
          "2 text 1928 2324 240 265 ＭＳ 明朝 12 0 0 0 る", "2 line 1871 2665 9014 0 1 1 0"},
         {" 12 0 0 0 未登記の倉庫である。\n"}},
        {"free special notes of line breaks only",
         [&] {
             heading(ClsTHyodai::col("F_TOKKI_FREE_CHK"), I(1));
             heading(ClsTHyodai::col("F_TOKKI_FREE"), vb::Variant(QStringLiteral("\r\n\r\n")));
         },
         {},
         {"特記事項"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        m = print_fixtures::buildMokuteki(db, QStringLiteral("目的%1").arg(++n));
        c.change();
        expectExcerpts(chapter(), c.present, c.absent, c.name);
    }
}

TEST_F(PrintMokutekiBukkenTest, MissingRowsPrintEmptyBlocks)
{
    db.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_BUKKEN_CODE = ?"), {vb::Variant(m.lot)});
    db.execute(QStringLiteral("DELETE FROM T_GROUP WHERE F_BUKKEN_CODE = ?"), {vb::Variant(m.groupB)});
    const QString dump = chapter();
    expectExcerpts(dump,
                   {"0 text 1928 2551 510 321.5 ＭＳ 明朝 12 0 2 0 1", "0 text 2665 2551 240 340 ＭＳ 明朝 12 0 0 0 所",
                    " ＭＳ 明朝 12 1 0 0 (一棟の建物の表示)\n"},
                   {"千代田区丸の内一丁目\n", "港区芝一丁目2番地3", "外壁タイル張り"}, "missing rows");
}

TEST_F(PrintMokutekiBukkenTest, AFailedQueryReachesTheCaller)
{
    db.execute(QStringLiteral("DROP TABLE T_YUKAMEN"));
    EXPECT_THROW(chapter(), vb::VbError);
}

namespace {

class PrintKyoyoMokurokuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        k = print_fixtures::buildKikai(db);
    }
    void TearDown() override { CloseDB(db); }

    std::unique_ptr<ReportDocument> chapter()
    {
        auto doc = std::make_unique<ReportDocument>();
        clsPrintRpt run(*doc);
        run.ReadReportState(db, k.report);
        PrintMokutekiBukken(run);
        kikaiPageFlag = run.KikaiPageFlag;
        return doc;
    }
    // Per page: the rows (item numbers) and the property number.
    static QString pagesOf(const ReportDocument& doc)
    {
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p) {
            QStringList rows;
            QString number;
            for (const ReportItem& item : doc.page(p).items()) {
                if (item.kind != ReportItem::Kind::Text)
                    continue;
                if (item.text.startsWith(QStringLiteral("旋盤")))
                    rows << item.text.mid(2);
                if (std::abs(item.x - 8334) < 1 && std::abs(item.y - 1304) < 1)
                    number = item.text;
            }
            out << QStringLiteral("%1 [%2] %3").arg(p).arg(number, rows.join(QLatin1Char(',')));
        }
        return out.join(QLatin1Char('\n'));
    }

    TempDir dir;
    dao::Database db;
    print_fixtures::Kikai k;
    int kikaiPageFlag = 0;
};

}  // namespace

TEST_F(PrintKyoyoMokurokuTest, TwelveItemsAPageEachTargetOnItsOwnPages)
{
    std::unique_ptr<ReportDocument> doc = chapter();
    EXPECT_EQ(pagesOf(*doc), QStringList({
                                             "0 [] ",
                                             "1 [1] 1,2,3,4,5,6,7,8,9,10,11,12",
                                             "2 [1] 13,14,15,16,17,18,19,20,21,22,23,24",
                                             "3 [1] 25",
                                             "4 [2] 1,2,3,4,5,6,7,8,9,10,11,12",
                                         })
                                 .join('\n'));
    EXPECT_EQ(kikaiPageFlag, 1);
    const QString dump = doc->dump();
    expectExcerpts(
        dump,
        {
            // Numbered with the report (the first page here is unnumbered); head,
            // note, the number box and its divider.
            "1 text 1304 16044 9354 321.5 ＭＳ 明朝 12 0 2 0 -1-",
            "4 text 1304 16044 9354 321.5 ＭＳ 明朝 12 0 2 0 -4-",
            "1 text 1757 1134 3288 340 ＭＳ 明朝 12 0 0 0 機械器具等目録",
            "4 text 1757 1587 4989 340 ＭＳ 明朝 10 0 0 0 ※工場抵当法第３条による登記なし",
            "1 line 6917 1134 3911 0 1 1 0",
            "1 line 8277 1134 0 567 1 1 0",
            "1 text 7030 1304 1134 283 ＭＳ 明朝 12 0 2 0 物件番号",
            // The frame: bold at 36 mm and at 29 and 191 mm, thin under the heads.
            "1 line 1644 2041 9184 0 1 3 0",
            "1 line 1644 2041 0 680 1 3 0",
            "1 line 10828 2041 0 680 1 3 0",
            "1 line 1644 2721 9184 0 1 1 0",
            "1 text 4082 2211 1701 227 ＭＳ 明朝 10 0 2 0 記号・型式",
            "1 text 4082 2438 1701 227 ＭＳ 明朝 10 0 2 0 （製造番号）",
            "1 text 5839 2438 794 227 ＭＳ 明朝 10 0 2 0 延長",
            // Rows of 18 mm; remarks of 25 characters in 8 pt, of 24 in 10 pt.
            "1 text 1701 2778 510 964 ＭＳ 明朝 10 0 2 0 1",
            "1 text 4082 2778 1644 907 ＭＳ 明朝 10 0 2 0 LX-1",
            "1 text 8561 2778 850 907 ＭＳ 明朝 10 0 0 0 平成22年\\n 4月",
            "1 text 9524 2778 1247 907 ＭＳ 明朝 8 0 0 0 あああああああ",
            "1 text 9524 3798 1247 907 ＭＳ 明朝 10 0 0 0 いいいいいい",
            // The closing line after the last item only.
            "3 line 1644 3742 9184 0 1 3 0",
            "4 line 1644 14967 9184 0 1 3 0",
        },
        {
            "1 text 8561 3798",  // item 2 has no date row
            "2 line 1644 14967 9184 0 1 3 0",
        },
        "catalogue");
}

TEST_F(PrintKyoyoMokurokuTest, TheNoteFollowsTheHeadingAndItemsWithoutTargetPrintNothing)
{
    ReportBuilder::writeHeading(db, k.report, {{ClsTHyodai::col("F_KOJOTEITO_BUN_CHK"), vb::Variant(std::int16_t(0))}});
    QString dump = chapter()->dump();
    EXPECT_TRUE(dump.contains(u("機械器具等目録")));
    EXPECT_FALSE(dump.contains(u("※工場抵当法第３条による登記なし")));

    db.execute(QStringLiteral("UPDATE T_KYOYO SET F_MOKU_BUKKEN_CODE = 0"));
    std::unique_ptr<ReportDocument> doc = chapter();
    EXPECT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(kikaiPageFlag, 0);
}

// The catalogue is part of the run: a failure in it is no quiet end.
TEST_F(PrintKyoyoMokurokuTest, AFailureInTheCatalogueReachesTheCaller)
{
    db.execute(QStringLiteral("DROP TABLE T_KENTIKU"));
    EXPECT_THROW(chapter(), vb::VbError);
}
