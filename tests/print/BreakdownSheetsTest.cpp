// The sheets of the income breakdown screens as the program prints them:
// the screen's hook over the shell's sheet printer and the print run's
// sheets, previewed and printed through replaced viewer and printer.
#include "support/TempDir.h"

#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportDocument.h"
#include "print/BreakdownSheets.h"
#include "shell/PagePreview.h"
#include "shell/PrintTarget.h"
#include "shell/SheetPrint.h"
#include "support/RecordingPrintTarget.h"

#include <gtest/gtest.h>

#include <QRect>

namespace {

// Replaces the viewer and the printer for the length of a test, so that a preview adds a line to
// viewed and a print job is written to log. The project database has one report, whose print scale
// is 80 %.
class BreakdownSheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.path() + QLatin1Char('/');
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
        report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("収益"));
        db.execute("UPDATE T_HYODAI SET F_PRINT_SCALE = 80 WHERE F_LINK_CODE = ?", {vb::Variant(report)});
        CloseDB(db);
        // Each job gets a new target, but all of them write to the same log. The setter returns
        // the maker it replaces, which TearDown needs.
        previousTarget = SetPrintTargetMaker([this] { return std::make_unique<RecordingPrintTarget>(log); });
        previousViewer = SetPagePreviewer([this](PageDocument& document, QWidget*) {
            viewed << QStringLiteral("%1 %2").arg(document.pageCount()).arg(
                document.pageSize(0).width() > document.pageSize(0).height() ? "landscape" : "portrait");
        });
    }
    void TearDown() override
    {
        // Both replacements hold a pointer to this fixture and have to be gone before it is
        // destroyed.
        SetPrintTargetMaker(std::move(previousTarget));
        SetPagePreviewer(std::move(previousViewer));
    }

    TempDir dir;
    QString folder;
    std::int32_t report = 0;
    PrintJobLog log;
    QStringList viewed;
    PrintTargetMaker previousTarget;
    PagePreviewer previousViewer;
};

}  // namespace

TEST_F(BreakdownSheetsTest, PreviewShowsEachSheetInItsOrientation)
{
    const auto print = SheetPrinter(MakeBreakdownSheet);
    // A first argument of 1 previews and 0 prints.
    print(1, QStringLiteral("frmH75"), folder, report, 12, nullptr);
    print(1, QStringLiteral("frmH76"), folder, report, 12, nullptr);
    print(1, QStringLiteral("frmH70"), folder, report, 12, nullptr);  // no sheet
    print(1, QStringLiteral("frmH75"), dir.file("none/"), report, 12, nullptr);  // no database
    // Only two entries: for a screen without a sheet and for a folder without a database the
    // viewer is not called at all.
    EXPECT_EQ(viewed, (QStringList{"1 landscape", "1 portrait"}));
    EXPECT_TRUE(log.jobs.isEmpty());
}

TEST_F(BreakdownSheetsTest, PrintRunsOneJobAtTheHeadingsScale)
{
    // The choice is first page, last page, copies and collation; two copies of the single page
    // give two entries in each list of the log.
    log.choice = {1, 1, 2, false};
    const auto print = SheetPrinter(MakeBreakdownSheet);
    print(0, QStringLiteral("frmH75"), folder, report, 12, nullptr);
    EXPECT_EQ(log.jobs, QStringList{"競売評価書"});
    EXPECT_FALSE(log.portrait);
    EXPECT_EQ(log.landscape, (std::vector<bool>{true, true}));
    EXPECT_EQ(log.pages, (std::vector<int>{0, 0}));
    ASSERT_EQ(log.rects.size(), 2u);
    // A4 landscape is 16838 by 11906 twips; 80 % of that is 13470.4 by 9524.8, rounded to whole
    // twips.
    EXPECT_EQ(log.rects[0], QRect(0, 0, 13470, 9525));  // A4 landscape at 80 %
    EXPECT_TRUE(log.ended);

    // The lists in the log keep growing, so it is emptied before the next job.
    log = PrintJobLog();
    log.choice = {1, 1, 1, false};
    print(0, QStringLiteral("frmH76"), folder, report, 12, nullptr);
    EXPECT_TRUE(log.portrait);
    EXPECT_EQ(log.landscape, std::vector<bool>{false});

    // A cancelled dialog prints nothing.
    log = PrintJobLog();
    log.accepts = false;
    print(0, QStringLiteral("frmH76"), folder, report, 12, nullptr);
    EXPECT_TRUE(log.jobs.isEmpty());
}

TEST_F(BreakdownSheetsTest, PagesFollowTheCopiesAndCollation)
{
    // A sheet of two pages.
    int told = 0;
    const SheetMaker twoPages = [&](const QString&, const QString&, std::int32_t, std::int32_t,
                                    const PrintProgress& progress) {
        // Pages are told and go on while nobody cancels.
        EXPECT_TRUE(progress.pageStarted && progress.pageStarted(1));
        ++told;
        auto document = std::make_unique<ReportDocument>();
        // A new ReportDocument already has one page, so a single addPage() makes two.
        document->addPage();
        return std::unique_ptr<PageDocument>(std::move(document));
    };
    struct Case {
        bool collate;
        std::vector<int> pages;
    } cases[] = {{true, {0, 1, 0, 1}}, {false, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        log = PrintJobLog();
        // Pages 1 to 2 in two copies: collated, the whole set is printed twice; otherwise each
        // page is printed twice before the next.
        log.choice = {1, 2, 2, c.collate};
        PrintSheet(twoPages, 0, QStringLiteral("frmH75"), folder, report, 12, nullptr);
        EXPECT_EQ(log.pages, c.pages) << c.collate;
    }
    // One call for each of the two cases: the sheet is made once per job and its pages are reused
    // for the copies.
    EXPECT_EQ(told, 2);
}
