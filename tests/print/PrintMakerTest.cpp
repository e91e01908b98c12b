#include "support/PrintFixtures.h"
#include "support/TempDir.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/PageDocument.h"
#include "print/ReportFrame.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PagePreview.h"
#include "shell/PrintHyoka.h"

#include <gtest/gtest.h>

// The maker the program installs: the main window's preview shows the
// report's pages as the print run drew them.
TEST(PrintMakerTest, ThePreviewCommandShowsThePrintedReport)
{
    TempDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    std::int32_t report = 0;
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
        report = print_fixtures::buildSample(db).report;
        CloseDB(db);
    }
    const PageDocumentMaker previousMaker = SetPageDocumentMaker(MakeReportPageDocument);
    int pages = -1;
    const PagePreviewer previousViewer = SetPagePreviewer([&](PageDocument& document, QWidget*) {
        document.run();
        pages = document.pageCount();
    });
    PrintHyoka(1, folder, report);
    SetPagePreviewer(previousViewer);
    SetPageDocumentMaker(previousMaker);
    EXPECT_EQ(pages, 10);
}
