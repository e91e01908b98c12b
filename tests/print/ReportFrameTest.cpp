#include "support/PrintFixtures.h"
#include "support/TempDir.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "platform/vb/VbError.h"
#include "print/ReportFrame.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTGroup.h"
#include "document/TreeQueries.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QStringList pageTexts(const ReportDocument& doc, int page)
{
    QStringList texts;
    for (const ReportItem& item : doc.page(page).items())
        if (item.kind == ReportItem::Kind::Text)
            texts << item.text;
    return texts;
}

class ReportFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
        s = print_fixtures::buildSample(db);
    }
    void TearDown() override { CloseDB(db); }

    void setHeading(int column, int value)
    {
        ReportBuilder::writeHeading(db, s.report, {{column, vb::Variant(std::int16_t(value))}});
    }
    void setGroupText(std::int32_t group, const char* column, const QString& text)
    {
        db.execute(QStringLiteral("UPDATE T_GROUP SET %1 = ? WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?")
                       .arg(QLatin1String(column)),
                   {vb::Variant(text), vb::Variant(s.report), vb::Variant(group)});
    }
    void setTree(std::int32_t node, const char* column, int value)
    {
        db.execute(QStringLiteral("UPDATE T_TREE SET %1 = ? WHERE F_CODE = ?").arg(QLatin1String(column)),
                   {vb::Variant(std::int16_t(value)), vb::Variant(node)});
    }

    // The pages started, in order; each page with the chapter and overview
    // headings it carries.
    QStringList runLog(std::unique_ptr<ReportDocument>* out = nullptr)
    {
        auto doc = std::make_unique<ReportDocument>();
        clsPrintRpt run(*doc);
        QStringList log;
        run.ReadReportState(db, s.report);
        run.AddRptPage(12);
        run.PageStarted = [&](int page) {
            log << QStringLiteral("page %1").arg(page - 1);
            return true;
        };
        ReportFrame frame(run);
        if (run.HyodaiNum(ClsTHyodai::col("F_PRINT_TANI")) == 0)
            frame.PrintByGroup();
        else
            frame.PrintByChapter();
        static const char16_t* const headings[] = {u"第", u"２　建物", u"３　機械", u"（物件", u"（1-", u"【", u"①", u"②"};
        QStringList expanded;
        for (const QString& entry : log) {
            if (!entry.startsWith(QStringLiteral("page "))) {
                expanded << entry;
                continue;
            }
            const int page = entry.mid(5).toInt();
            QStringList found;
            for (const QString& t : pageTexts(*doc, page))
                for (const char16_t* h : headings)
                    if (t.startsWith(QString::fromUtf16(h))) {
                        found << t;
                        break;
                    }
            expanded << entry + QLatin1Char(' ') + found.join(QStringLiteral(" | "));
        }
        if (out)
            *out = std::move(doc);
        return expanded;
    }
    // The entries of the log that name chapters 6 and 7.
    QStringList closingChapters()
    {
        QStringList out;
        for (const QString& entry : runLog()) {
            if (!entry.startsWith(QStringLiteral("page ")))
                continue;
            QStringList kept;
            for (const QString& heading : entry.section(QLatin1Char(' '), 2).split(QStringLiteral(" | ")))
                if (heading.startsWith(QStringLiteral("第６")) || heading.startsWith(QStringLiteral("第７")))
                    kept << heading;
            if (!kept.isEmpty())
                out << entry.section(QLatin1Char(' '), 0, 1) + QLatin1Char(' ') + kept.join(QStringLiteral(" | "));
        }
        return out;
    }

    // A let room in each of building 1, its annex and group Ｂ.
    void letOneRoom()
    {
        std::int32_t row = 0;
        for (std::int32_t node : {s.building1, s.annex, s.groupB})
            db.execute(QStringLiteral("INSERT INTO T_CHINRYO (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_MEISHO) "
                                      "VALUES (?, ?, ?, 1, ?)"),
                       {vb::Variant(std::int32_t(++row)), vb::Variant(s.report), vb::Variant(node),
                        vb::Variant(QStringLiteral("101"))});
    }

    TempDir dir;
    dao::Database db;
    print_fixtures::Sample s;
};

}  // namespace

// Chapter 4 group by group, each overview and lease table on a page of its
// own, leases after the building, the annex and the whole building.
TEST_F(ReportFrameTest, ByGroupPrintsEachGroupsChaptersBeforeTheNextAndSkipsTheGroupNotEvaluated)
{
    letOneRoom();
    const QStringList log = runLog();
    const QStringList expected{
        "page 1 第４　目的物件の位置・環境等",
        "page 2 ２　建物の概況及び利用状況（物件1）",
        "page 3 【物件1　賃貸借の内容】",
        // The annex takes the title switch of its building and is never first.
        "page 4 （1-未登記）",
        "page 5 【物件1-未登記　賃貸借の内容】",
        "page 6 ３　機械器具等の概要及び利用状況 | （物件1）",
        // Chapter 5 of format 1, then of format 2 (its value section on a page of its own).
        "page 7 第５　評価額算出の過程 | ①　建付地価格（物件1） | ②　建物価格（物件1） | ①　敷地利用権価格",
        // The machinery tables take the room of the cost-price table.
        "page 8 ②　積算価格",
        // Part Ⅱ of a group without an income property: its page stays empty.
        "page 9 ",
        "page 10 ①　不動産の内訳価格 | ②　機械器具等の内訳価格",
        "page 11 第６　参考価格資料 | 第７　附属資料",
        "page 12 第４　目的物件の位置・環境等",
        "page 13 ２　建物の概況 | ①　一棟の建物の概要（物件101）",
        "page 14 【物件101　賃貸借の内容】",
        "page 15 ②　専有部分の概要",
        "page 16 第５　評価額算出の過程",
        "page 17 ①　敷地権付建物価格 | ②　内訳価格及び一括価格",
    };
    EXPECT_EQ(log.join('\n').toStdString(), expected.join('\n').toStdString());
}

TEST_F(ReportFrameTest, ByChapterPrintsEachChapterForEveryGroupWithoutLeaseTables)
{
    letOneRoom();
    setHeading(ClsTHyodai::col("F_PRINT_TANI"), 1);
    const QStringList log = runLog();
    const QStringList expected{
        "page 1 第４　目的物件の位置・環境等",
        "page 2 第４　目的物件の位置・環境等",
        "page 3 ２　建物の概況 | ①　一棟の建物の概要（物件101）",
        "page 4 ２　建物の概況及び利用状況（物件1）",
        "page 5 （1-未登記）",
        "page 6 ②　専有部分の概要",
        "page 7 ３　機械器具等の概要及び利用状況 | （物件1）",
        "page 8 第５　評価額算出の過程 | ①　建付地価格（物件1） | ②　建物価格（物件1） | ①　敷地利用権価格",
        // The machinery tables take the room of the cost-price table.
        "page 9 ②　積算価格",
        "page 10 ",
        "page 11 ①　不動産の内訳価格 | ②　機械器具等の内訳価格",
        "page 12 第５　評価額算出の過程",
        "page 13 ①　敷地権付建物価格 | ②　内訳価格及び一括価格",
        "page 14 第６　参考価格資料 | 第７　附属資料",
    };
    EXPECT_EQ(log.join('\n').toStdString(), expected.join('\n').toStdString());
}

// The numbering of chapters 6 and 7: 附属資料 takes ６ when there is no 第６, on
// a page of its own by group, on the current page by chapter.
TEST_F(ReportFrameTest, SupplementaryTextAloneIsNumberedSix)
{
    setGroupText(s.groupA, "F_JIREI_BUN", QStringLiteral(" \r\n "));  // blank counts as empty
    db.execute(QStringLiteral("UPDATE T_TOTI SET F_KOTEI_KAKAKU = 0"));
    db.execute(QStringLiteral("UPDATE T_TATE SET F_KOTEI_KAKAKU = 0"));
    struct Case {
        int tani;
        QString title;
    } cases[] = {{0, "page 9 第６　附属資料"}, {1, "page 13 第６　附属資料"}};
    for (const Case& c : cases) {
        setHeading(ClsTHyodai::col("F_PRINT_TANI"), c.tani);
        EXPECT_EQ(closingChapters(), QStringList{c.title}) << c.tani;
    }
}

TEST_F(ReportFrameTest, GroupSwitchesSuppressChaptersSixAndSeven)
{
    setTree(s.groupA, "F_MOKUTEKI_PRN", 1);
    EXPECT_EQ(closingChapters(), QStringList{"page 9 第６　附属資料"});
    setTree(s.groupA, "F_GAIKYO_PRN", 1);
    EXPECT_TRUE(closingChapters().isEmpty());
}

TEST_F(ReportFrameTest, EachGroupsOptionSetIsLoadedBeforeItPrintsAndStays)
{
    std::unique_ptr<ReportDocument> doc;
    auto d = std::make_unique<ReportDocument>();
    clsPrintRpt run(*d);
    run.ReadReportState(db, s.report);
    EXPECT_NE(run.Option.Settei(QStringLiteral("その他の控除減価")), 1);
    run.AddRptPage(12);
    ReportFrame frame(run);
    ASSERT_EQ(frame.groups().size(), 2u);
    std::vector<std::int32_t> seen;
    run.GroupStarted = [&](int group, int count) {
        EXPECT_EQ(count, 2);
        seen.push_back(group);
    };
    frame.PrintByGroup();
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2}));
    // Group Ｂ inherits the report's set: the last group's set stays.
    EXPECT_NE(run.Option.Settei(QStringLiteral("その他の控除減価")), 1);
}

TEST_F(ReportFrameTest, AWholeRunReportsPagesAndACancelGivesNoDocument)
{
    std::vector<int> pages;
    PrintProgress progress;
    progress.pageStarted = [&](int page) {
        pages.push_back(page);
        return true;
    };
    std::unique_ptr<ReportDocument> doc = CrCreateFormHyoka(db, s.report, progress);
    ASSERT_TRUE(doc);
    // Title page, chapters 1 and 2, chapter 3, Ａ's chapter 4 (four pages),
    // Ａ's chapter 5 (the empty page of part Ⅱ, its value decision Ⅲ on a
    // page of its own), chapters 6 and 7, Ｂ's chapter 4 (two pages) and
    // chapter 5 (the opening and the value section).
    EXPECT_EQ(doc->pageCount(), 17);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));

    progress.pageStarted = [](int page) { return page < 2; };
    EXPECT_EQ(CrCreateFormHyoka(db, s.report, progress), nullptr);
}

TEST_F(ReportFrameTest, AReportWithoutGroupsPrintsTheTitlePageAndTheClosingLine)
{
    const std::int32_t empty = print_fixtures::buildEmpty(db);
    std::unique_ptr<ReportDocument> doc = CrCreateFormHyoka(db, empty);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_TRUE(pageTexts(*doc, 0).contains(QStringLiteral("評　　価　　書")));
    const QStringList texts = pageTexts(*doc, 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("第１　評価額")));
    EXPECT_TRUE(texts.contains(QStringLiteral("第２　評価の条件")));
    // Chapter 3 without properties: its title and heads, then the closing line.
    const QStringList third = pageTexts(*doc, 2);
    EXPECT_TRUE(third.contains(QStringLiteral("第３　目的物件")));
    EXPECT_TRUE(third.contains(QStringLiteral("現　況")));
    EXPECT_TRUE(third.contains(QString(33, QChar(0x3000)) + QStringLiteral("以　上")));
}

TEST_F(ReportFrameTest, ADatabaseFailureReachesTheCaller)
{
    db.execute(QStringLiteral("DROP TABLE T_GROUP"));
    EXPECT_THROW(CrCreateFormHyoka(db, s.report), vb::VbError);
}

// The whole run of the sample in both orders: per page, the headings and
// closing line it carries and its pictures. Chapter 5 prints its opening
// and format 2 its value section.
TEST_F(ReportFrameTest, WholeRunExcerptsInBothOrders)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(dir.file(QStringLiteral("p1.png"))));
    const std::int32_t root = GetGroupNo(db, s.report, 0);
    int row = 0;
    for (const char* name : {"p1.png", "gone.png"})
        db.execute(QStringLiteral("INSERT INTO T_MOKUROKU (F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_FILE_NAME) "
                                  "VALUES (?, ?, ?, ?)"),
                   {vb::Variant(s.report), vb::Variant(root), vb::Variant(std::int32_t(++row)),
                    vb::Variant(QString::fromLatin1(name))});
    setHeading(ClsTHyodai::col("F_MOKUROKU_LAST_CHK"), 1);
    const QStringList keys{QStringLiteral("評　　価　　書"), QStringLiteral("第１　評価額"),
                           QStringLiteral("第２　評価の条件"), QStringLiteral("第３　目的物件"),
                           QStringLiteral("第４　目的物件の位置・環境等"),
                           QStringLiteral("第５　評価額算出の過程"), QStringLiteral("第６　参考価格資料"),
                           QStringLiteral("第７　附属資料"), QString(33, QChar(0x3000)) + QStringLiteral("以　上")};
    const auto excerpt = [&] {
        std::unique_ptr<ReportDocument> doc = CrCreateFormHyoka(db, s.report);
        QStringList lines;
        for (int p = 0; doc && p < doc->pageCount(); ++p) {
            QStringList found;
            for (const ReportItem& item : doc->page(p).items()) {
                if (item.kind == ReportItem::Kind::Text && keys.contains(item.text))
                    found << item.text.trimmed();
                if (item.kind == ReportItem::Kind::Picture)
                    found << QStringLiteral("picture");
            }
            lines << QStringLiteral("%1: %2").arg(p).arg(found.join(QStringLiteral(" | ")));
        }
        return lines.join('\n');
    };
    EXPECT_EQ(excerpt(), QStringList({"0: 評　　価　　書", "1: 第１　評価額 | 第２　評価の条件", "2: 第３　目的物件",
                                      "3: 第４　目的物件の位置・環境等", "4: ", "5: ", "6: ",
                                      "7: 第５　評価額算出の過程", "8: ", "9: ", "10: ",
                                      "11: 第６　参考価格資料 | 第７　附属資料", "12: 第４　目的物件の位置・環境等", "13: ",
                                      "14: ", "15: 第５　評価額算出の過程", "16: 以　上", "17: picture", "18: "})
                             .join('\n'));
    setHeading(ClsTHyodai::col("F_PRINT_TANI"), 1);
    EXPECT_EQ(excerpt(), QStringList({"0: 評　　価　　書", "1: 第１　評価額 | 第２　評価の条件", "2: 第３　目的物件",
                                      "3: 第４　目的物件の位置・環境等", "4: 第４　目的物件の位置・環境等", "5: ",
                                      "6: ", "7: ", "8: ", "9: ", "10: 第５　評価額算出の過程", "11: ", "12: ", "13: ",
                                      "14: 第５　評価額算出の過程", "15: ",
                                      "16: 第６　参考価格資料 | 第７　附属資料 | 以　上", "17: picture", "18: "})
                             .join('\n'));
}
