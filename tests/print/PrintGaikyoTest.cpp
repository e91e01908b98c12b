#include "support/PrintFixtures.h"
#include "support/TempDir.h"

#include "print/Chapter4Pages.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintGaikyo.h"
#include "print/ReportFrame.h"
#include "print/clsPrintRpt.h"

#include <functional>
#include <gtest/gtest.h>

using namespace chapter4_pages;

namespace {

// The heading lines of the overviews and lease tables, with their page.
bool isOverviewHeading(const QString& text)
{
    static const char16_t* const starts[] = {u"第４", u"２　建物", u"（物件", u"（附属建物", u"（１）", u"（２）",
                                             u"①", u"②", u"物件2", u"物件3", u"３　機械", u"【物件", u"Ａ（", u"Ｂ（", u"Ｃ（"};
    for (const char16_t* s : starts)
        if (text.startsWith(QString::fromUtf16(s)))
            return true;
    return false;
}

class GaikyoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        o = print_fixtures::buildOverviews(db);
    }
    void TearDown() override { CloseDB(db); }

    void setHeading(int column, int value)
    {
        ReportBuilder::writeHeading(db, o.report, {{column, vb::Variant(std::int16_t(value))}});
    }
    // Chapters 4 on of the whole report in the heading's order: the overview
    // headings as "page: text"; a page with none as "page: -".
    QStringList headings()
    {
        auto doc = std::make_unique<ReportDocument>();
        clsPrintRpt run(*doc);
        run.ReadReportState(db, o.report);
        run.AddRptPage(12);
        ReportFrame frame(run);
        if (run.HyodaiNum(ClsTHyodai::col("F_PRINT_TANI")) == 0)
            frame.PrintByGroup();
        else
            frame.PrintByChapter();
        QStringList out;
        int page = 0;
        for (const PlacedText& t : placedTexts(*doc)) {
            for (; page < t.page; ++page)
                if (out.isEmpty() || !out.last().startsWith(QString::number(page) + ':'))
                    out << QStringLiteral("%1: -").arg(page);
            if (isOverviewHeading(t.text))
                out << QStringLiteral("%1: %2").arg(t.page).arg(t.text);
        }
        return out;
    }
    std::unique_ptr<ReportDocument> printOne(const std::function<void(clsPrintRpt&)>& call)
    {
        auto doc = std::make_unique<ReportDocument>();
        clsPrintRpt run(*doc);
        run.ReadReportState(db, o.report);
        call(run);
        return doc;
    }

    TempDir dir;
    dao::Database db;
    print_fixtures::Overviews o;
};

}  // namespace

// Group Ａ: its buildings (the first with the section heading), the annex by
// the number the frame passes, the lease tables over two pages, machinery
// under two buildings; Ｂ (format 16) and Ｃ (format 2) their whole building and
// each unit on a page of its own, Ｂ's lease table after its whole building.
TEST_F(GaikyoTest, OverviewsByGroup)
{
    EXPECT_EQ(joined(headings()),
              joined({"0: -",
                      "1: 第４　目的物件の位置・環境等", "1: Ａ（物件1,2,3）",
                      "2: ２　建物の概況及び利用状況（物件2）",
                      "3: 【物件2　賃貸借の内容】", "4: -",
                      "5: （附属建物2-未登記）",
                      "6: （物件3）",
                      "7: ３　機械器具等の概要及び利用状況", "7: （物件2）", "7: （物件3）",
                      "8: ①　建付地価格（物件1）", "8: ②　建物価格（物件2,3）", "9: ①　敷地利用権価格", "9: ②　積算価格",
                      "10: -", "11: ①　不動産の内訳価格", "11: ②　機械器具等の内訳価格",  // chapter 5 of each group
                      "12: 第４　目的物件の位置・環境等", "12: Ｂ（物件201,202）",
                      "13: ２　建物の概況", "13: （１）一棟の建物の概要（物件201,202）",
                      "14: 【物件201,202　賃貸借の内容】",
                      "15: （２）専有部分の概要", "15: 物件201",
                      "16: 物件202",
                      // Ｂ's chapter 5: its property line and sub-sections.
                      "17: 物件201,202", "17: （１）建物価格", "17: （２）敷地権価格", "18: （１）試算価格の調整",
                      "18: ①　積算価格", "18: ②　調整後の価格", "18: （２）評価額の判定",
                      "19: 第４　目的物件の位置・環境等", "19: Ｃ（物件301）",
                      "20: ２　建物の概況", "20: ①　一棟の建物の概要（物件301）",
                      "21: ②　専有部分の概要", "21: 物件301", "22: 物件301", "23: ①　敷地権付建物価格",
                      "23: ②　内訳価格及び一括価格"}));
}

TEST_F(GaikyoTest, OverviewsByChapterHaveNoLeaseTables)
{
    setHeading(ClsTHyodai::col("F_PRINT_TANI"), 1);
    EXPECT_EQ(joined(headings()),
              joined({"0: -",
                      "1: 第４　目的物件の位置・環境等", "1: Ａ（物件1,2,3）",
                      "2: 第４　目的物件の位置・環境等", "2: Ｂ（物件201,202）",
                      "3: 第４　目的物件の位置・環境等", "3: Ｃ（物件301）",
                      "4: ２　建物の概況", "4: （１）一棟の建物の概要（物件201,202）",
                      "5: ２　建物の概況", "5: ①　一棟の建物の概要（物件301）",
                      "6: ２　建物の概況及び利用状況（物件2）",
                      "7: （附属建物2-未登記）",
                      "8: （物件3）",
                      "9: （２）専有部分の概要", "9: 物件201",
                      "10: 物件202",
                      "11: ②　専有部分の概要", "11: 物件301",
                      "12: ３　機械器具等の概要及び利用状況", "12: （物件2）", "12: （物件3）",
                      // Chapter 5 of each group.
                      "13: ①　建付地価格（物件1）", "13: ②　建物価格（物件2,3）", "14: ①　敷地利用権価格", "14: ②　積算価格", "15: -",
                      "16: ①　不動産の内訳価格", "16: ②　機械器具等の内訳価格", "17: 物件201,202", "17: （１）建物価格",
                      "17: （２）敷地権価格", "18: （１）試算価格の調整", "18: ①　積算価格", "18: ②　調整後の価格",
                      "18: （２）評価額の判定", "19: 物件301", "20: ①　敷地権付建物価格", "20: ②　内訳価格及び一括価格"}));
}

// Without numbers: the second building's heading line is blank, units have no
// number line, the whole building no bracket.
TEST_F(GaikyoTest, NoNumbersWithGaiyoBknnoChk)
{
    setHeading(ClsTHyodai::col("F_GAIYO_BKNNO_CHK"), 1);
    const QStringList h = headings();
    EXPECT_TRUE(h.contains(QStringLiteral("2: ２　建物の概況及び利用状況")));
    EXPECT_TRUE(h.contains(QStringLiteral("13: （１）一棟の建物の概要")));
    EXPECT_FALSE(h.join(' ').contains(QStringLiteral("物件202")));
    EXPECT_FALSE(h.join(' ').contains(QStringLiteral("附属建物")));
}

// Building rows with their minimum heights; F_TATEGAIKYO_PRN_FLG drops 区分;
// an annex of a building with F_FUZOKU_TITLE_PRN 1 is headed "（" alone.
TEST_F(GaikyoTest, BuildingRowsAndTheAnnexHeading)
{
    const QStringList rows = gaikyoRows(*printOne([&](clsPrintRpt& run) {
        PrintTateGaikyo(run, o.building1, QStringLiteral("2"), true, 0);
    }));
    EXPECT_EQ(joined(rows), joined({"区分 13", "建築時期及び経|済的残存耐用年数 22", "仕様 46", "床面積（現況） 27",
                                    "現況用途等 13", "品等 27", "保守管理の状態 11", "建物の利用状況 13", "特記事項 15"}));
    setHeading(ClsTHyodai::col("F_TATEGAIKYO_PRN_FLG"), 1);
    const auto annex = printOne([&](clsPrintRpt& run) { PrintTateGaikyo(run, o.annex, QStringLiteral("2-未登記"), false, 1); });
    EXPECT_EQ(pageTexts(*annex).first().toStdString(), "0: （2-未登記）");
    EXPECT_FALSE(gaikyoRows(*annex).first().startsWith(QStringLiteral("区分")));
}

// 48 dwellings follow the use; none leave it alone. The rows and minimums of
// the whole building and of a unit by its group's format.
TEST_F(GaikyoTest, WholeBuildingAndUnitRows)
{
    const auto whole = printOne([&](clsPrintRpt& run) { PrintIttouGaikyo(run, o.groupB, QStringLiteral("201,202")); });
    EXPECT_TRUE(pageTexts(*whole).contains(QStringLiteral("0: 共同住宅　（総戸数　48戸）")));
    EXPECT_EQ(joined(gaikyoRows(*whole)),
              joined({"マンションの名称 13", "建物の用途 13", "建築時期及び経|済的残存耐用年数 22", "構造 11", "仕様 46",
                      "設備等 24", "建物の品等 21", "管理の形態等 27", "管理の状況 20", "特記事項 27"}));
    const auto plain = printOne([&](clsPrintRpt& run) { PrintIttouGaikyo(run, o.groupC, QString()); });
    const QStringList texts = pageTexts(*plain);
    EXPECT_TRUE(texts.contains(QStringLiteral("0: 共同住宅")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0: マンション名")));

    struct Case {
        std::int32_t unit;
        const char* upkeep;
    } cases[] = {{o.unit201, "保守管理の状態"}, {o.unit301, "維持管理の状態"}};
    for (const Case& c : cases) {
        const auto unit = printOne([&](clsPrintRpt& run) { PrintSenyuGaikyo(run, c.unit, QString(), true); });
        EXPECT_EQ(joined(gaikyoRows(*unit)),
                  joined({"構造 8", "位置 8", "床面積 17", "間取り 9", "仕様 41", QString::fromUtf8(c.upkeep) + " 16",
                          "管理費等 31", "専有部分の|利用状況等 21", "特記事項 27"}));
    }
}

// A unit's sub-heading follows its own group's format, whatever the run's
// current format (the last whole building's in the chapter order).
TEST_F(GaikyoTest, AUnitsSubHeadingFollowsItsOwnGroup)
{
    const auto doc = printOne([&](clsPrintRpt& run) {
        run.ShosikiType = 2;
        PrintSenyuGaikyo(run, o.unit201, QString(), true);
        run.ShosikiType = 16;
        PrintSenyuGaikyo(run, o.unit301, QString(), true);
    });
    const QStringList texts = pageTexts(*doc);
    EXPECT_TRUE(texts.contains(QStringLiteral("0: （２）専有部分の概要")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1: ②　専有部分の概要")));
}

// Machinery: the number line once per property, the management row only with
// text or the slash switch, the two construction-time captions, no row for an
// empty time, a new page when less than 60 mm remain.
TEST_F(GaikyoTest, MachineryOverviews)
{
    const auto rows = [&] {
        return gaikyoRows(*printOne([&](clsPrintRpt& run) { PrintKikaiGaikyo(run, o.groupA); }));
    };
    // A one-line row of minimum 5 is 6 mm: its line, 1 mm below the top, is 4.67 mm.
    const QString made = QStringLiteral("製造・設置時期及び|経済的残存耐用年数|等 22");
    EXPECT_EQ(joined(rows()), joined({"機械器具等の区分 6", made, "管理及び利用状況等 27", "機械器具等の区分 6", made,
                                         "機械器具等の区分 6", made}));
    setHeading(ClsTHyodai::col("F_SLASH_FLG"), 1);
    EXPECT_EQ(rows().size(), 9);  // the lift's and the generator's empty management
    // An empty time: a construction row that prints nothing.
    db.execute(QStringLiteral("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KENTIKU_FUMEI) "
                              "VALUES (9001, ?, ?, 1, 4)"),
               {vb::Variant(o.report), vb::Variant(o.lift)});
    EXPECT_EQ(rows().size(), 8);

    const auto doc = printOne([&](clsPrintRpt& run) { PrintKikaiGaikyo(run, o.groupA); });
    int lastPage = -1;
    for (const PlacedText& t : placedTexts(*doc))
        if (t.text == QStringLiteral("（物件3）"))
            lastPage = t.page;
    EXPECT_EQ(lastPage, 0);
    EXPECT_EQ(doc->pageCount(), 1);

    const auto building = printOne([&](clsPrintRpt& run) {
        run.AddRptPage(12);
        PrintKentikuJiki(run, o.building2);
    });
    EXPECT_EQ(joined(gaikyoRows(*building)), joined({"建築時期及び経|済的残存耐用年数 22"}));
}

// After the pump's 30-line management row less than 60 mm remain for the
// generator, which goes to a new page under its number line.
TEST_F(GaikyoTest, MachineryStartsANewPageBelowSixtyMillimetres)
{
    db.execute(QStringLiteral("UPDATE T_KYOYO SET F_RIYOJOKYO = ? WHERE F_BUKKEN_CODE = ?"),
               {vb::Variant(print_fixtures::numberedLines(QStringLiteral("点検記録"), 30)), vb::Variant(o.pump)});
    const auto doc = printOne([&](clsPrintRpt& run) { PrintKikaiGaikyo(run, o.groupA); });
    ASSERT_EQ(doc->pageCount(), 2);
    QStringList found;
    for (const PlacedText& t : placedTexts(*doc))
        if (t.text.startsWith(QStringLiteral("（物件")) || t.text == QStringLiteral("非常用発電機"))
            found << QStringLiteral("%1: %2").arg(t.page).arg(t.text);
    EXPECT_EQ(joined(found), joined({"0: （物件2）", "1: （物件3）", "1: 非常用発電機"}));
}
