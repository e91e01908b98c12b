#include "ReportOutputFixture.h"
#include "support/FileContents.h"
#include "support/RecordingPrintTarget.h"

#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/DialogRecorder.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PrintHyoka.h"
#include "shell/PrintTarget.h"
#include "shell/PagePreviewWindow.h"
#include "shell/PrinterTarget.h"
#include "shell/ReportExport.h"
#include "shell/frmArpTest.h"

#include <QPushButton>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Three A4 pages "P1" to "P3"; the third lies landscape.
std::unique_ptr<ReportDocument> threePages()
{
    auto doc = std::make_unique<ReportDocument>();
    for (int p = 1; p <= 3; ++p) {
        ReportPage& page = p == 1 ? doc->page(0) : doc->addPage();
        if (p == 3)
            page.setPaper(QSizeF(11906, 16838), QPageLayout::Landscape);
        page.setFont(ReportFont{QStringLiteral("ＭＳ 明朝"), 24});
        page.drawText(QStringLiteral("P%1").arg(p), 1440, 1440, 2880, 720);
    }
    return doc;
}

class ReportOutputTest : public ReportOutputFixture {
protected:
    ReportOutputTest() : ReportOutputFixture(QStringLiteral("競売第9号"), threePages) {}
};

}  // namespace

// 印刷 prints every page once in one job, from the corner at the report's
// scale (0 is full size), each page in its own orientation, without a dialog.
TEST_F(ReportOutputTest, PrintSendsEveryPageOnceAtTheReportsScale)
{
    for (double scale : {0.0, 50.0}) {
        SCOPED_TRACE(scale);
        setPrintScale(scale);
        job = PrintJobLog();
        job.mayAsk = false;
        frmArpTest w;
        ASSERT_TRUE(w.OpenReport(folder, report));
        w.Command2_Click();
        EXPECT_EQ(job.jobs, QStringList{QStringLiteral("競売評価書")});
        EXPECT_EQ(job.pages, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(job.landscape, (std::vector<bool>{false, false, true}));
        const double s = scale == 0 ? 1 : 0.5;
        EXPECT_EQ(job.rects[0], QRect(0, 0, qRound(11906 * s), qRound(16838 * s)));
        EXPECT_EQ(job.rects[2], QRect(0, 0, qRound(16838 * s), qRound(11906 * s)));
        EXPECT_TRUE(job.ended);
    }
}

// PDF出力 writes the folder's fixed file without asking, twice the same, and
// says where; a folder that cannot be written shows the error box and the
// window goes on.
TEST_F(ReportOutputTest, PdfOutputGoesToTheFolderUnderItsFixedName)
{
    ui::DialogRecorder dialogs;
    frmArpTest w;
    ASSERT_TRUE(w.OpenReport(folder, report));
    w.cmdPDF_Click();
    const QByteArray first = fileContents(folder + QStringLiteral("PDFExport.PDF"));
    ASSERT_TRUE(first.startsWith("%PDF"));
    w.cmdPDF_Click();
    EXPECT_EQ(dialogs.count(), 0);
    ASSERT_EQ(boxes.count(), 2);
    const QString text = QStringLiteral("ＰＤＦ形式エクスポートが完了しました。\r\n") + folder + QStringLiteral("PDFExport.PDF");
    EXPECT_EQ(boxes.requests()[0].text, text);
    EXPECT_EQ(boxes.requests()[1].text, text);
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Information);
    EXPECT_EQ(built, 2);  // a fresh build per press

    // A folder in the file's place cannot be written over (also for root).
    QFile::remove(folder + QStringLiteral("PDFExport.PDF"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("PDFExport.PDF/x")));
    w.cmdPDF_Click();
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_NE(boxes.last().icon, ui::MsgIcon::Information);
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("cmdPDF"))->isEnabled());
}

// Excel出力 writes the workbook beside it and RTF through the command's writer.
TEST_F(ReportOutputTest, ExcelOutputAndTheRtfCommand)
{
    frmArpTest w;
    ASSERT_TRUE(w.OpenReport(folder, report));
    w.cmdExport_Click();
    EXPECT_TRUE(fileContents(folder + QStringLiteral("EXLExport.xlsx")).startsWith("PK"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("エクセル形式エクスポートが完了しました。\r\n") + folder + QStringLiteral("EXLExport.xlsx"));

    ui::DialogRecorder dialogs;
    const QString path = dir.file("out.rtf");
    dialogs.acceptPath(path);
    ExportReportFile(ReportExportKind::Rtf, folder, report, nullptr);
    EXPECT_EQ(dialogs.last().filter, QStringLiteral("RTFﾌｧｲﾙ|*.RTF"));
    EXPECT_TRUE(fileContents(path).startsWith("{\\rtf1"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("RTF形式エクスポートが完了しました。\r\n") + path);
}

// A folder without a report database opens no window.
TEST_F(ReportOutputTest, AFolderWithoutItsDatabaseOpensNothing)
{
    frmArpTest w;
    EXPECT_FALSE(w.OpenReport(dir.file("nothing") + QLatin1Char('/'), report));
    EXPECT_FALSE(QDir(dir.file("nothing")).exists());
}

// The main window's export asks for the file with the report's name, writes
// it and says where; a cancelled dialog writes nothing.
TEST_F(ReportOutputTest, TheExportCommandAsksForTheFileAndSaysWhere)
{
    ui::DialogRecorder dialogs;
    ExportReportFile(ReportExportKind::Pdf, folder, report, nullptr);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().fileName, QStringLiteral("競売第9号"));
    EXPECT_EQ(built, 0);
    EXPECT_EQ(boxes.count(), 0);

    const QString path = dir.file("out.pdf");
    dialogs.acceptPath(path);
    ExportReportFile(ReportExportKind::Pdf, folder, report, nullptr);
    EXPECT_TRUE(fileContents(path).startsWith("%PDF"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ＰＤＦ形式エクスポートが完了しました。\r\n") + path);

    ExportReportFile(ReportExportKind::Pdf, dir.file("none") + QLatin1Char('/'), report, nullptr);
    EXPECT_EQ(dialogs.count(), 2);  // no database: nothing asked
}

// A report name may hold "/", which no file name here can: the proposed file
// name shows it as "／", the export writes there, and the name stays as it was.
TEST_F(ReportOutputTest, AReportNameWithASlashProposesAFileNameThatCanBeWritten)
{
    const QString name = QStringLiteral("令和6年(ケ)第123号/東京");
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), false));
        db.execute(QStringLiteral("UPDATE T_PROPATY SET F_KEY = ? WHERE F_CODE = ?"),
                   {vb::Variant(name), vb::Variant(report)});
        CloseDB(db);
    }
    const QString proposed = QStringLiteral("令和6年(ケ)第123号／東京");
    const struct {
        ReportExportKind kind;
        const char* suffix;
        const char* head;
    } kinds[] = {{ReportExportKind::Pdf, ".pdf", "%PDF"},
                 {ReportExportKind::Excel, ".xlsx", "PK"},
                 {ReportExportKind::Rtf, ".RTF", "{\\rtf1"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.suffix);
        ui::DialogRecorder dialogs;
        // The file dialog takes the proposal in the folder it shows.
        const QString path = folder + proposed + QString::fromLatin1(k.suffix);
        dialogs.acceptPath(path);
        boxes.clear();
        ExportReportFile(k.kind, folder, report, nullptr);
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().fileName, proposed);
        EXPECT_TRUE(fileContents(path).startsWith(k.head));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Information) << boxes.last().text.toStdString();
    }
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, folder, QStringLiteral("H"), false));
    EXPECT_EQ(GetPropKey(db, report), name);
    CloseDB(db);
}

// The system printer writing PDF: a range with copies in both collations, a
// landscape page kept landscape.
TEST_F(ReportOutputTest, ThePrinterTargetKeepsOrderAndOrientation)
{
    const struct {
        bool collate;
        QStringList pages;
    } cases[] = {{true, {"P2", "P3", "P2", "P3"}}, {false, {"P2", "P2", "P3", "P3"}}};
    for (const auto& c : cases) {
        const QString pdf = dir.file(c.collate ? "collated.pdf" : "uncollated.pdf");
        PrinterTarget target;
        target.printer().setOutputFormat(QPrinter::PdfFormat);
        target.printer().setOutputFileName(pdf);
        std::unique_ptr<ReportDocument> doc = threePages();
        PrintPages(target, *doc, PrintPageOrder({2, 3, 2, c.collate}, 3), 1.0, nullptr);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished());
        const QStringList pages = QString::fromUtf8(text.readAllStandardOutput())
                                      .split(QLatin1Char('\f'), Qt::SkipEmptyParts)
                                      .replaceInStrings(QRegularExpression(QStringLiteral("\\s")), QString());
        EXPECT_EQ(pages, c.pages);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                QStringLiteral("4"), pdf});
        ASSERT_TRUE(info.waitForFinished());
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        QStringList shapes;
        QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"));
        for (auto it = size.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            shapes << (m.captured(1).toDouble() > m.captured(2).toDouble() ? QStringLiteral("L") : QStringLiteral("P"));
        }
        const QStringList expected = c.collate ? QStringList{"P", "L", "P", "L"} : QStringList{"P", "P", "L", "L"};
        EXPECT_EQ(shapes, expected);
    }
}

// The preview shows one page at a time with its number, in its own
// orientation, and zooms by steps or to fit.
TEST(PagePreviewWindowTest, PagesZoomAndOrientation)
{
    std::unique_ptr<ReportDocument> doc = threePages();
    PagePreviewWindow w(*doc);
    w.resize(800, 900);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.pageText(), QStringLiteral("1 / 3"));
    const QSize whole = w.pageImageSize();
    EXPECT_LT(whole.width(), whole.height());
    w.showPage(5);
    EXPECT_EQ(w.pageText(), QStringLiteral("3 / 3"));
    EXPECT_GT(w.pageImageSize().width(), w.pageImageSize().height());
    w.setPercent(100);
    EXPECT_NEAR(w.pageImageSize().width(), 16838 / 15, 2);  // 96 dpi
    w.zoomIn();
    EXPECT_EQ(w.percent(), 125);
    w.zoomOut();
    w.zoomOut();
    EXPECT_EQ(w.percent(), 75);
    w.showPage(0);
    w.setFit(PagePreviewWindow::Fit::PageWidth);
    EXPECT_GT(w.pageImageSize().width(), whole.width());
    if (!qEnvironmentVariableIsEmpty("QS_GRAB"))
        w.grab().save(qEnvironmentVariable("QS_GRAB"));
}
