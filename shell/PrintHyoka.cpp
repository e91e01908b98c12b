/*
 * Prints or previews one report. PrintHyoka opens the report database, reads the print scale,
 * builds the document and hands it to the preview or, through the print dialog's choice, to
 * PrintPages. The database stays open until the document has been used, and errors raised as
 * VbError on the way end in one message there. Building and printing each have a progress window
 * whose cancel is seen only because events are processed between pages.
 */
#include "shell/PrintHyoka.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "document/BukkenRecord.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyodai.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PagePreview.h"
#include "shell/PrintTarget.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QRect>
#include <algorithm>

namespace {

// Runs the job; the database stays open around it.
void printDocument(PageDocument& document, double scale)
{
    // Laid out first, because the page count sets the range offered in the dialog.
    document.run();
    std::unique_ptr<PrintTarget> target = MakePrintTarget();
    target->setPortrait();
    PrintChoice choice;
    choice.toPage = document.pageCount();
    if (!target->askChoice(frmMain::instance(), document.pageCount(), choice))
        return;
    PrintPages(*target, document, PrintPageOrder(choice, document.pageCount()), scale, frmMain::instance());
}

}  // namespace

QString ReportJobName()
{
    return QStringLiteral("競売評価書");
}

void PrintPages(PrintTarget& target, PageDocument& document, const std::vector<int>& order, double scale,
                QWidget* parent)
{
    // Raised as an error, which PrintHyoka catches and shows.
    if (!target.startJob(ReportJobName()))
        throw vb::VbError(482, QStringLiteral("プリンタ エラーです。"));
    QProgressDialog progress(QStringLiteral("印刷しています..."), QStringLiteral("キャンセル"), 0,
                             int(order.size()), parent);
    progress.setWindowTitle(QStringLiteral("印刷"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int page = order[i];
        progress.setValue(int(i));
        // The window stays usable while the job runs, and its cancel is seen.
        QCoreApplication::processEvents();
        // Seen before the page is started, so the job is aborted between pages and never in the
        // middle of one.
        if (progress.wasCanceled()) {
            target.abortJob();
            return;
        }
        const QSizeF size = document.pageSize(page);
        // Orientation is set page by page: a page wider than high is landscape, a square one is
        // not.
        target.startPage(size.width() > size.height());
        if (target.cancelled())
            return;
        // The scale changes the rectangle, not the document: 11906 by 16838 twips at 0.9 is drawn
        // into 10715 by 15154.
        target.drawPage(document, page,
                        QRect(0, 0, vb::CLng(size.width() * scale), vb::CLng(size.height() * scale)));
        target.endPage();
    }
    target.endJob();
}

std::unique_ptr<PageDocument> BuildReportDocument(dao::Database& db, std::int32_t code, bool preview,
                                                  QWidget* parent)
{
    frmMain* main = frmMain::instance();
    // The range 0 to 0 shows a busy bar until the first group tells how many there are.
    QProgressDialog progress(preview ? QStringLiteral("プレビューしています...") : QStringLiteral("印刷しています..."),
                             QStringLiteral("キャンセル"), 0, 0, parent);
    progress.setWindowTitle(preview ? QStringLiteral("プレビュー") : QStringLiteral("印刷"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(1000);
    progress.setValue(0);
    // The callbacks hold references to locals of this function, so they are valid only during the
    // MakePageDocument call below.
    PrintProgress tell;
    tell.groupStarted = [&](int group, int count) {
        progress.setMaximum(count);
        // Groups count from 1 and the bar shows those finished: the start of group 3 of 8 sets it
        // to 2.
        progress.setValue(group - 1);
        if (main)
            main->Initialize_ProgressBar(0, count, group - 1);
    };
    tell.pageStarted = [&](int) {
        QCoreApplication::processEvents();
        // False tells the maker to stop; a cancelled build gives nullptr.
        return !progress.wasCanceled();
    };
    std::unique_ptr<PageDocument> document = MakePageDocument(db, code, tell);
    if (main)
        main->Initialize_ProgressBar(0, 0, 0);
    // Told before the document is printed or shown, with one file to a line.
    if (document && !document->notices().isEmpty())
        ui::msgBox(QStringLiteral("次の画像ファイルは読み込めないため、枠とファイル名だけを印刷します。") +
                       QStringLiteral("\r\n") + document->notices().join(QStringLiteral("\r\n")),
                   ui::MsgIcon::Exclamation);
    return document;
}

double PrintScaleRatio(double printScale)
{
    // A stored scale of 0 counts as not set and prints at full size; 90 gives 0.9.
    return printScale == 0 ? 1.0 : printScale / 100.0;
}

std::vector<int> PrintPageOrder(const PrintChoice& choice, int pageCount)
{
    std::vector<int> order;
    // The choice counts pages from 1, the result from 0. Pages outside the document are cut off,
    // and a range left empty gives no pages.
    const int first = std::max(choice.fromPage, 1) - 1;
    const int last = std::min(choice.toPage, pageCount) - 1;
    if (first > last)
        return order;
    const int copies = std::max(choice.copies, 1);
    // Pages 2 to 3 in two copies give 1, 2, 1, 2 when collated and 1, 1, 2, 2 when not.
    if (choice.collate) {
        for (int c = 0; c < copies; ++c)
            for (int p = first; p <= last; ++p)
                order.push_back(p);
    } else {
        for (int p = first; p <= last; ++p)
            for (int c = 0; c < copies; ++c)
                order.push_back(p);
    }
    return order;
}

bool OpenReportForOutput(dao::Database& db, const QString& folder)
{
    try {
        return OpenProjectDB(db, folder, QStringLiteral("H"), false);
    } catch (const vb::VbError&) {
        // The error goes no further: PrintHyoka just returns without output.
        return false;
    }
}

double ReportPrintScale(dao::Database& db, std::int32_t report)
{
    ClsTHyodai heading;
    ReadHyodai(db, report, heading);
    return PrintScaleRatio(CnvNumVal(heading.COLDATA(ClsTHyodai::col("F_PRINT_SCALE"))));
}

void PrintHyoka(int intPrintMode, const QString& strFolder, std::int32_t lngCode)
{
    dao::Database db;
    if (!OpenReportForOutput(db, strFolder))
        return;
    try {
        const double scale = ReportPrintScale(db, lngCode);
        std::unique_ptr<PageDocument> document = BuildReportDocument(db, lngCode, intPrintMode == 1,
                                                                     frmMain::instance());
        if (document) {
            // Mode 1 previews and mode 0 prints; the stored scale is used for printing only.
            if (intPrintMode == 1)
                ShowPagePreview(*document, frmMain::instance());
            else if (intPrintMode == 0)
                printDocument(*document, scale);
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    // Reached after a caught error too. The document, local to the try block, is already gone, so
    // it never outlives the open database.
    CloseDB(db);
    if (frmMain* main = frmMain::instance()) {
        main->Initialize_ProgressBar(0, 0, 0);
        main->Put_StatusBar(QStringLiteral("Status"), QString());
    }
}
