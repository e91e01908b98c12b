#include "support/PrintFixtures.h"
#include "support/TempDir.h"

#include "print/Chapter4Pages.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/PrintItiKankyo.h"
#include "print/clsPrintRpt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace chapter4_pages;

namespace {

class ItiKankyoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        l = print_fixtures::buildLocation(db);
    }
    void TearDown() override { CloseDB(db); }

    std::unique_ptr<ReportDocument> print(std::int32_t group)
    {
        auto doc = std::make_unique<ReportDocument>();
        clsPrintRpt run(*doc);
        run.ReadReportState(db, l.report);
        PrintItiKankyo(run, group);
        return doc;
    }
    // How far down (mm) the lowest frame line of any page reaches.
    static double lowestLine(const ReportDocument& doc)
    {
        double lowest = 0;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const ReportItem& item : doc.page(p).items())
                if (item.kind == ReportItem::Kind::Line)
                    lowest = std::max(lowest, mmOf(std::max(item.y, item.y + item.h)));
        return lowest;
    }
    void setGroupText(std::int32_t group, const char* column, const QString& text)
    {
        db.execute(QStringLiteral("UPDATE T_GROUP SET %1 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                       .arg(QLatin1String(column)),
                   {vb::Variant(text), vb::Variant(l.report), vb::Variant(group)});
    }
    void setHeading(int column, int value)
    {
        ReportBuilder::writeHeading(db, l.report, {{column, vb::Variant(std::int16_t(value))}});
    }

    TempDir dir;
    dao::Database db;
    print_fixtures::Location l;
};

}  // namespace

// Each layout once: its rows' captions and heights (the minimum of each, the
// supply row 8 mm taller for its note, the soil row only with its text).
TEST_F(ItiKankyoTest, EachLayoutPrintsItsRowsAtTheirMinimumHeights)
{
    setGroupText(l.takuchiNew, "F_TOKKI_JIKO_BUN", QStringLiteral("特にない。"));
    const QString pl = QStringLiteral("主な公法上|の規制等|（道路の幅員等|の個別的な規制|を考慮しない一|般的な規制）");
    struct Case {
        std::int32_t group;
        QStringList rows;
    } cases[] = {
        {l.takuchi,
         {"位置・交通 15", "付近の状況 24", pl + " 36", "画地条件|（規模、形状等） 36", "接面道路 15",
          "土地の利用状況|及び隣地の状況等 27", "供給処理施設 32", "特記事項 36"}},
        {l.nochi,
         {"位置・交通 15", "付近の状況 36", "自然的条件 11", pl + " 36", "画地条件|（規模、形状等） 36", "接面道路 15",
          "土地の占有状況 27", "特記事項 36"}},
        {l.rinchi,
         {"位置・交通 15", "付近の状況 36", "自然的条件 11", pl + " 36", "画地条件|（規模、形状等） 36", "接面道路 15",
          "土地の占有状況 15", "特記事項 36"}},
        {l.takuchiNew,
         {"位置・交通 15", "付近の状況 24", pl + " 36", "画地条件 36", "接面道路の状況 15", "土地の利用状況等 27",
          "供給処理施設 32", "土壌汚染の|可能性の調査 24", "特記事項 36"}},
        {l.nochiNew,
         {"位置・交通 15", "付近の状況 36", pl + " 36", "画地条件|（規模、形状等） 36", "自然的条件 11", "接面道路 15",
          "土地の利用状況|及び隣地の状況等 27", "特記事項 15"}},
        {l.sanrinNew,
         {"位置・交通 15", "付近の状況 36", pl + " 36", "画地条件|（規模、形状等） 36", "自然的条件 11",
          "道路条件及び|交通接近条件等 15", "土地の利用状況 15", "立木 15", "特記事項 15"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(gaikyoRows(*print(c.group))), joined(c.rows)) << c.group;

    setGroupText(l.takuchiNew, "F_DOJO_OSEN_BUN", QString());
    EXPECT_FALSE(gaikyoRows(*print(l.takuchiNew)).join(' ').contains(QStringLiteral("土壌")));
}

// The chapter title, the group line and the heading, then the table's bold
// top edge from 29 to 191 mm; captions wider than 32 mm are wholly 10 pt.
TEST_F(ItiKankyoTest, OpeningLinesAndTheTablesEdges)
{
    const auto doc = print(l.takuchi);
    const QStringList texts = pageTexts(*doc);
    EXPECT_EQ(joined(texts.mid(0, 4)), joined({"0: 第４　目的物件の位置・環境等", "0: 宅地（物件1,2）",
                                               "0: １　対象土地（物件1,2、件外敷地3）の概況及び利用状況等",
                                               "0: 位置・交通"}));
    const QString dump = doc->dump();
    // 12 pt bold title at 23 mm and 20 mm, the table's top edge at 35 mm: 5 mm lines.
    EXPECT_TRUE(dump.contains(QStringLiteral("0 text 1304 1134 ")));
    EXPECT_TRUE(dump.contains(QStringLiteral(" ＭＳ 明朝 12 1 0 0 第４　目的物件の位置・環境等")));
    EXPECT_TRUE(dump.contains(QStringLiteral("0 line 1644 1984 9184 0 1 3 0"))) << dump.toStdString();
    for (const PlacedText& t : placedTexts(*doc)) {
        if (t.text == QStringLiteral("及び隣地の状況等") || t.text == QStringLiteral("土地の利用状況")) {
            EXPECT_EQ(t.item->font.size, 10) << t.text.toStdString();
        }
        if (t.text == QStringLiteral("供給処理施設")) {
            EXPECT_EQ(t.item->font.size, 12);
        }
    }
}

// Headings by format and switches: the lists of lands, out-of-case sites and
// 申立外 lands, the site signs of the condominium formats, no bracket with
// F_GAIYO_BKNNO_CHK.
TEST_F(ItiKankyoTest, SectionHeadings)
{
    ReportDocument doc;
    clsPrintRpt run(doc);
    run.ReadReportState(db, l.report);
    struct Case {
        std::int32_t group;
        QString heading;
    } cases[] = {
        {l.takuchi, "１　対象土地（物件1,2、件外敷地3）の概況及び利用状況等"},
        {l.nochi, "１　対象土地の概況及び利用状況等（物件11）"},
        {l.takuchiNew, "１　敷地（土地の符号ア）の概況，利用状況等"},
        {l.nochiNew, "１　土地の概況及び利用状況等（物件41）"},
        {l.sanrinNew, "１　対象土地（物件51）の概況及び利用状況等"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetItiKankyoTitle(run, c.group).toStdString(), c.heading.toStdString());

    ReportBuilder::writeHeading(db, l.report, {{ClsTHyodai::col("F_KENGAI_CHK"), vb::Variant(std::int16_t(2))}});
    EXPECT_EQ(GetItiKankyoTitle(run, l.takuchi).toStdString(), "１　対象土地（物件1,2、申立外土地3）の概況及び利用状況等");

    run.Hyodai.COLDATA(ClsTHyodai::col("F_GAIYO_BKNNO_CHK"), vb::Variant(std::int16_t(1)));
    EXPECT_EQ(GetItiKankyoTitle(run, l.nochi).toStdString(), "１　対象土地の概況及び利用状況等");
    EXPECT_EQ(GetItiKankyoTitle(run, l.takuchiNew).toStdString(), "１　敷地の概況，利用状況等");
}

TEST_F(ItiKankyoTest, TheGroupLineFollowsTheOption)
{
    ReportDocument doc;
    clsPrintRpt run(doc);
    run.ReadReportState(db, l.report);
    run.Option.Settei(clsOption::Ref(QStringLiteral("グループ名印刷")), 1);
    PrintItiKankyo(run, l.nochi);
    EXPECT_FALSE(pageTexts(doc).contains(QStringLiteral("0: 農地（物件11）")));
    EXPECT_TRUE(pageTexts(*print(l.nochi)).contains(QStringLiteral("0: 農地（物件11）")));
}

// The slash runs from the value area's lower left (63, y + h) to the upper
// right (191, y); the second text plays no part, an empty note no part either.
TEST_F(ItiKankyoTest, EmptyItemsAreSlashedWhenTheHeadingAsks)
{
    const auto slashes = [&](std::int32_t group) {
        QStringList out;
        for (const QString& line : print(group)->dump().split('\n')) {
            const QStringList f = line.split(' ');
            // A thin line from x 63 mm to 191 mm, rising.
            if (f.size() > 5 && f[1] == QLatin1String("line") && f[2] == QLatin1String("3572") &&
                f[4] == QLatin1String("7256") && f[5].startsWith('-'))
                out << f[5];
        }
        return out;
    };
    // The frontage road of 宅地 (15 mm).
    EXPECT_EQ(slashes(l.takuchi), QStringList{"-851"});
    setGroupText(l.takuchi, "F_KOHO_KOMOKU", QString());
    EXPECT_EQ(slashes(l.takuchi), (QStringList{"-2041", "-851"}));  // contents alone do not count
    setGroupText(l.takuchi, "F_KYOKYU_SHORI_BUN", QString());
    EXPECT_EQ(slashes(l.takuchi).size(), 2);  // the note keeps the supply row
    setHeading(ClsTHyodai::col("F_SLASH_FLG"), 0);
    EXPECT_TRUE(slashes(l.takuchi).isEmpty());
}

// F_GAIKYO_WAKU 1: rows as tall as their lines as drawn, 1 mm below the top
// and 4.7 mm apart, each 4.67 mm (more than n × 4.67 mm rounded); the supply
// row with its note under it.
TEST_F(ItiKankyoTest, FramesFitTheirTextWithGaikyoWaku)
{
    setHeading(ClsTHyodai::col("F_GAIKYO_WAKU"), 1);
    const QStringList rows = gaikyoRows(*print(l.takuchi));
    EXPECT_EQ(joined(rows), joined({"位置・交通 6", "付近の状況 6",
                                    "主な公法上|の規制等|（道路の幅員等|の個別的な規制|を考慮しない一|般的な規制） 30",
                                    "画地条件|（規模、形状等） 11", "接面道路 6", "土地の利用状況|及び隣地の状況等 11",
                                    "供給処理施設 14", "特記事項 6"}));
}

// An item of 1 to 51 lines, in frames as tall as their text and in frames of
// their minimum height: every line, drawn 4.7 mm apart, ends inside the row's
// frame (as does the caption beside it), so the frame's bottom rule strikes
// none. A text's box is its measured line and 1 mm, a spread caption's the line.
TEST_F(ItiKankyoTest, EveryLineOfAnItemEndsInsideItsFrame)
{
    for (int waku : {1, 0}) {
        setHeading(ClsTHyodai::col("F_GAIKYO_WAKU"), waku);
        for (int count : {1, 2, 19, 30, 50, 51}) {
            SCOPED_TRACE(testing::Message() << "F_GAIKYO_WAKU " << waku << ", " << count << " lines");
            QStringList text;
            for (int i = 0; i < count; ++i)
                text << QStringLiteral("特記の内容");
            setGroupText(l.takuchi, "F_TOKKI_JIKO_BUN", text.join(QStringLiteral("\r\n")));
            const auto doc = print(l.takuchi);
            int lines = 0;
            for (const PlacedText& t : placedTexts(*doc)) {
                if (!t.text.startsWith(QStringLiteral("特記")))
                    continue;
                ++lines;
                double bottom = -1;
                for (const ReportItem& item : doc->page(t.page).items())
                    if (item.kind == ReportItem::Kind::Line && item.w == 0 && std::abs(mmOf(item.x) - 63) < 0.1 &&
                        mmOf(item.y) <= t.y && t.y < mmOf(item.y + item.h))
                        bottom = mmOf(item.y + item.h);
                const double foot = t.y + mmOf(t.item->h) - (t.item->spreadLine != 0 ? 0 : 1);
                EXPECT_LE(foot, bottom) << t.text.toStdString();
            }
            EXPECT_EQ(lines, count + 1);  // and the caption 特記事項
            EXPECT_LE(lowestLine(*doc), 282.0);
            if (HasFailure())
                return;
        }
    }
}

// A supply note of 1 to 20 lines under a one-line text, in a frame as tall as
// its text: the note part of the row is k lines of 10 pt rounded up (k its
// lines and one), as the run measures a line, wherever that holds the note's
// lines as drawn 4.7 mm apart from the note's top; only where it does not is
// the row taller, by no more than those lines need.
TEST_F(ItiKankyoTest, ASupplyNoteKeepsItsHeightWhereThatHoldsItsLines)
{
    setHeading(ClsTHyodai::col("F_GAIKYO_WAKU"), 1);
    ReportDocument measuring;
    clsPrintRpt ruler(measuring);
    ruler.PageNoOn = false;
    ruler.AddRptPage(12);
    ruler.SetFont(10, false, QStringLiteral("ＭＳ 明朝"));
    const double line10 = mmOf(ruler.MeasureText(QStringLiteral("あ")).height());
    constexpr double twips = 0.03;  // positions are whole twips
    int kept = 0;
    for (int noteLines = 1; noteLines <= 20; ++noteLines) {
        SCOPED_TRACE(testing::Message() << noteLines << " note lines");
        setGroupText(l.takuchi, "F_KYOKYU_CHUKI_BUN", print_fixtures::numberedLines(QStringLiteral("注記"), noteLines));
        const auto doc = print(l.takuchi);
        double noteTop = -1, noteEnd = -1;
        for (const PlacedText& t : placedTexts(*doc))
            if (t.text.startsWith(QStringLiteral("注記"))) {
                if (noteTop < 0)
                    noteTop = t.y;
                noteEnd = t.y + mmOf(t.item->h);
            }
        ASSERT_GT(noteTop, 0);
        double frameFoot = -1;
        for (const ReportItem& item : doc->page(0).items())
            if (item.kind == ReportItem::Kind::Line && item.w == 0 && std::abs(mmOf(item.x) - 63) < 0.1 &&
                mmOf(item.y) < noteTop && noteTop < mmOf(item.y + item.h))
                frameFoot = mmOf(item.y + item.h);
        ASSERT_GT(frameFoot, noteTop);
        const double note = frameFoot - noteTop;
        const double asCounted = std::floor((noteLines + 1) * line10 + 0.9);
        const double needed = noteEnd - noteTop;
        if (needed <= asCounted - twips) {
            EXPECT_NEAR(note, asCounted, twips) << needed;
            ++kept;
        } else if (needed > asCounted + twips) {
            EXPECT_GE(note, needed - twips);
            EXPECT_LT(note, needed + 1) << needed;
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(kept, 0);
}

// 60 lines: a first piece of what fits at 5 mm a line, the rest (at most 55)
// on the next page, each framed with its caption; a split row's note goes
// under its last piece.
TEST_F(ItiKankyoTest, ALongItemIsSplitOverPagesWithItsCaptionRepeated)
{
    const auto doc = print(l.takuchiNew);
    const QStringList rows = gaikyoRows(*doc);
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(doc->pageCount(), 2);
    EXPECT_TRUE(rows[rows.size() - 2].startsWith(QStringLiteral("特記事項 ")));
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("特記事項 ")));
    int first = 0, second = 0;
    for (const PlacedText& t : placedTexts(*doc)) {
        if (!t.text.startsWith(QStringLiteral("特記事項の行")))
            continue;
        (t.page == 0 ? first : second)++;
        if (t.text == QStringLiteral("特記事項の行60")) {
            EXPECT_EQ(t.page, 1);
        }
    }
    EXPECT_EQ(first + second, 60);
    EXPECT_GT(first, 0);
    // The piece on the new page: its lines, 4.7 mm apart from 21 mm, inside
    // its frame.
    const double last = 21 + 4.7 * (second - 1) + 4.67;
    EXPECT_GE(std::stod(rows.last().section(' ', -1).toStdString()) + 20, last);

    setGroupText(l.takuchiNew, "F_TOKKI_JIKO_BUN", QString());
    setGroupText(l.takuchiNew, "F_KYOKYU_SHORI_BUN", print_fixtures::numberedLines(QStringLiteral("施設"), 60));
    const auto split = print(l.takuchiNew);
    int notes = 0;
    for (const PlacedText& t : placedTexts(*split))
        if (t.text.startsWith(QStringLiteral("※供給処理施設"))) {
            EXPECT_EQ(t.page, 1);
            ++notes;
        }
    EXPECT_EQ(notes, 1);
}

// A supply text long enough to be split over three or more pages, with its
// note: whatever the length, the end of the row counts the note, so no frame
// line and no text passes the page's lower limit (282 mm, the page number
// below it); every line and the note are printed once.
TEST_F(ItiKankyoTest, ASplitSupplyRowKeepsItsNoteAboveThePagesLowerLimit)
{
    for (int count = 100; count <= 140; ++count) {
        SCOPED_TRACE(count);
        setGroupText(l.takuchi, "F_KYOKYU_SHORI_BUN", print_fixtures::numberedLines(QStringLiteral("施設"), count));
        const auto doc = print(l.takuchi);
        EXPECT_LE(lowestLine(*doc), 282.0);
        int notes = 0, lines = 0, notePage = -1, lastLinePage = -2;
        for (const PlacedText& t : placedTexts(*doc)) {
            EXPECT_LE(t.y + mmOf(t.item->h), 282.0) << t.text.toStdString();
            if (t.text.startsWith(QStringLiteral("※供給処理施設"))) {
                notePage = t.page;
                ++notes;
            }
            if (t.text.startsWith(QStringLiteral("施設")))
                ++lines;
            if (t.text == QStringLiteral("施設%1").arg(count))
                lastLinePage = t.page;
        }
        EXPECT_EQ(notes, 1);
        EXPECT_EQ(notePage, lastLinePage);  // under the last lines
        EXPECT_EQ(lines, count);
        if (HasFailure())
            break;
    }
}

// Supply notes of 1 to 40 lines under supply texts of every length, whole or
// split over pages: the row is as tall as the note's lines are drawn (4.7 mm
// apart), so no frame line and no note line passes the page's lower limit
// (282 mm) or the row's frame, and every note line is printed once, with the
// others.
TEST_F(ItiKankyoTest, ASupplyNoteOfAnyLengthStaysInsideItsFrameAndAboveTheLowerLimit)
{
    for (int noteLines : {1, 6, 20, 40}) {
        setGroupText(l.takuchi, "F_KYOKYU_CHUKI_BUN", print_fixtures::numberedLines(QStringLiteral("注記"), noteLines));
        for (int count = 1; count <= 130; count += count < 56 ? 1 : 3) {
            SCOPED_TRACE(testing::Message() << noteLines << " note lines, " << count << " text lines");
            setGroupText(l.takuchi, "F_KYOKYU_SHORI_BUN", print_fixtures::numberedLines(QStringLiteral("施設"), count));
            const auto doc = print(l.takuchi);
            EXPECT_LE(lowestLine(*doc), 282.0);
            std::map<QString, int> seen;
            std::set<int> pages;
            for (const PlacedText& t : placedTexts(*doc)) {
                EXPECT_LE(t.y + mmOf(t.item->h), 282.0) << t.text.toStdString();
                if (!t.text.startsWith(QStringLiteral("注記")))
                    continue;
                ++seen[t.text];
                pages.insert(t.page);
                bool framed = false;
                for (const ReportItem& item : doc->page(t.page).items())
                    if (item.kind == ReportItem::Kind::Line && item.w == 0 && std::abs(mmOf(item.x) - 63) < 0.1)
                        framed = framed || (mmOf(item.y) <= t.y && t.y + mmOf(t.item->h) <= mmOf(item.y + item.h));
                EXPECT_TRUE(framed) << t.text.toStdString();
            }
            EXPECT_EQ(int(seen.size()), noteLines);
            for (const auto& [text, times] : seen)
                EXPECT_EQ(times, 1) << text.toStdString();
            EXPECT_EQ(pages.size(), 1u);
            if (HasFailure())
                return;
        }
    }
}
