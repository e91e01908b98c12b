#include "support/KeySend.h"
#include "support/MouseSend.h"
#include "support/PrintFixtures.h"
#include "support/TempDir.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/PageDocument.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/report/ReportDocument.h"
#include "print/ReportFrame.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PagePreview.h"
#include "shell/PrintHyoka.h"
#include "shell/frmArpTest.h"

#include <QProcess>
#include <QPushButton>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The report a fixture builds in a new report folder, previewed through the
// main window's command with the maker the program installs; `look` sees
// the document as the viewer gets it.
void previewFixture(const std::function<std::int32_t(dao::Database&)>& build,
                    const std::function<void(PageDocument&)>& look)
{
    TempDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    std::int32_t report = 0;
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
        report = build(db);
        CloseDB(db);
    }
    const PageDocumentMaker previousMaker = SetPageDocumentMaker(MakeReportPageDocument);
    const PagePreviewer previousViewer = SetPagePreviewer([&](PageDocument& document, QWidget*) {
        document.run();
        look(document);
    });
    PrintHyoka(1, folder, report);
    SetPagePreviewer(previousViewer);
    SetPageDocumentMaker(previousMaker);
}

}  // namespace

// The main window's preview shows the report's pages as the print run drew them.
TEST(PrintMakerTest, ThePreviewCommandShowsThePrintedReport)
{
    int pages = -1;
    previewFixture([](dao::Database& db) { return print_fixtures::buildSample(db).report; },
                   [&](PageDocument& document) { pages = document.pageCount(); });
    EXPECT_EQ(pages, 17);  // with the empty income part of group Ａ (no income property)
}

// Through the same entry: chapter 3 follows chapter 2 and the machinery
// catalogue's pages carry the report's page numbers.
TEST(PrintMakerTest, ThePreviewShowsChapterThreeAndTheNumberedCatalogue)
{
    QStringList pages;
    previewFixture([](dao::Database& db) { return print_fixtures::buildKikai(db).report; },
                   [&](PageDocument& document) {
                       auto* report = dynamic_cast<ReportDocument*>(&document);
                       ASSERT_NE(report, nullptr);
                       for (int p = 0; p < report->pageCount(); ++p) {
                           QStringList marks;
                           for (const ReportItem& item : report->page(p).items())
                               if (item.kind == ReportItem::Kind::Text &&
                                   (item.text.startsWith(QStringLiteral("第")) ||
                                    item.text.startsWith(QLatin1Char('-')) ||
                                    item.text == QStringLiteral("機械器具等目録")))
                                   marks << item.text;
                           pages << marks.join(QLatin1Char(' '));
                       }
                   });
    ASSERT_GE(pages.size(), 7);
    EXPECT_EQ(pages.mid(1, 6), QStringList({"-1- 第１　評価額 第２　評価の条件", "-2- 第３　目的物件",
                                            "-3- 機械器具等目録", "-4- 機械器具等目録", "-5- 機械器具等目録",
                                            "-6- 機械器具等目録"}));
}

// A unit in a machinery group (formats 0, 1, 12, 14) prints whole through
// the output window's PDF出力: chapter 1 gives the unit's real estate alone
// and then its machinery, the lump-sum table the unit's breakdown price, its
// machinery and its value, and both add up to the unit's 2,700,000.
TEST(PrintMakerTest, AUnitWithMachineryInAMachineryGroupPrintsWholeToPdf)
{
    for (std::int16_t format : {0, 1, 12, 14}) {
        SCOPED_TRACE(format);
        TempDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        std::int32_t report = 0;
        {
            dao::Database db;
            ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), true));
            report = print_fixtures::buildCondoMachinery(db, format).report;
            CloseDB(db);
        }
        const PageDocumentMaker previousMaker = SetPageDocumentMaker(MakeReportPageDocument);
        ui::MsgRecorder boxes;
        {
            frmArpTest w;
            ASSERT_TRUE(w.OpenReport(folder, report));
            ASSERT_TRUE(keys::showActive(&w));
            mouse::click(w.findChild<QPushButton*>(QStringLiteral("cmdPDF")));
        }
        SetPageDocumentMaker(previousMaker);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text.toStdString(),
                  (QStringLiteral("ＰＤＦ形式エクスポートが完了しました。\r\n") + folder + QStringLiteral("PDFExport.PDF"))
                      .toStdString());

        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), folder + QStringLiteral("PDFExport.PDF"),
                                                QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        QStringList lines;
        for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n')))
            lines << line.simplified();
        const auto linesWith = [&](const QString& what) {
            QStringList found;
            for (const QString& line : lines)
                if (line.contains(what))
                    found << line;
            return found.join(QLatin1Char('/')).toStdString();
        };
        // Chapter 1: the unit's real estate, then its machinery.
        EXPECT_EQ(linesWith(QStringLiteral("物件1 金")), "物件1 金 ２，５００，０００円/物件1 金 ２００，０００円");
        // The lump-sum table: ア + イ = ウ, and the total.
        EXPECT_NE(linesWith(QStringLiteral("2,500,000")).find("1 2,500,000 200,000 2,700,000"), std::string::npos)
            << linesWith(QStringLiteral("2,500,000"));
        EXPECT_EQ(linesWith(QStringLiteral("一括価格（合計）")), "一括価格（合計） 2,700,000");
        if (format == 0)  // the value decision's breakdown price
            EXPECT_EQ(linesWith(QStringLiteral("2,500,000")),
                      "1 2,500,000 0 1.00 1.00 1.00 1.00 2,500,000/1 2,500,000 200,000 2,700,000");
    }
}
