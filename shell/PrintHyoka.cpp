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

const QString kJobName = QStringLiteral("競売評価書");

// Runs the job; the database stays open around it.
void printDocument(PageDocument& document, double scale)
{
    document.run();
    std::unique_ptr<PrintTarget> target = MakePrintTarget();
    target->setPortrait();
    PrintChoice choice;
    choice.toPage = document.pageCount();
    if (!target->askChoice(frmMain::instance(), document.pageCount(), choice))
        return;
    if (!target->startJob(kJobName))
        return;
    for (int page : PrintPageOrder(choice, document.pageCount())) {
        // The window stays usable while the job runs, and its cancel is seen.
        QCoreApplication::processEvents();
        target->startPage();
        if (target->cancelled())
            return;
        const QSizeF size = document.pageSize(page);
        target->drawPage(document, page,
                         QRect(0, 0, vb::CLng(size.width() * scale), vb::CLng(size.height() * scale)));
        target->endPage();
    }
    target->endJob();
}

// Builds the pages with the run's progress in a cancellable dialog and in the
// main window's bar; a cancelled build gives nullptr and nothing is printed.
std::unique_ptr<PageDocument> buildDocument(dao::Database& db, std::int32_t code, int mode)
{
    frmMain* main = frmMain::instance();
    const bool preview = mode == 1;
    QProgressDialog progress(preview ? QStringLiteral("プレビューしています...") : QStringLiteral("印刷しています..."),
                             QStringLiteral("キャンセル"), 0, 0, main);
    progress.setWindowTitle(preview ? QStringLiteral("プレビュー") : QStringLiteral("印刷"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(1000);
    progress.setValue(0);
    PrintProgress tell;
    tell.groupStarted = [&](int group, int count) {
        progress.setMaximum(count);
        progress.setValue(group - 1);
        if (main)
            main->Initialize_ProgressBar(0, count, group - 1);
    };
    tell.pageStarted = [&](int) {
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    return MakePageDocument(db, code, tell);
}

}  // namespace

double PrintScaleRatio(double printScale)
{
    return printScale == 0 ? 1.0 : printScale / 100.0;
}

std::vector<int> PrintPageOrder(const PrintChoice& choice, int pageCount)
{
    std::vector<int> order;
    const int first = std::max(choice.fromPage, 1) - 1;
    const int last = std::min(choice.toPage, pageCount) - 1;
    if (first > last)
        return order;
    const int copies = std::max(choice.copies, 1);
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

void PrintHyoka(int intPrintMode, const QString& strFolder, std::int32_t lngCode)
{
    dao::Database db;
    try {
        if (!OpenProjectDB(db, strFolder, QStringLiteral("H"), false))
            return;
    } catch (const vb::VbError&) {
        return;
    }
    try {
        ClsTHyodai heading;
        ReadHyodai(db, lngCode, heading);
        const double scale = PrintScaleRatio(CnvNumVal(heading.COLDATA(ClsTHyodai::col("F_PRINT_SCALE"))));
        std::unique_ptr<PageDocument> document = buildDocument(db, lngCode, intPrintMode);
        if (document && !document->notices().isEmpty())
            ui::msgBox(QStringLiteral("次の画像ファイルは読み込めないため、枠とファイル名だけを印刷します。") +
                           QStringLiteral("\r\n") + document->notices().join(QStringLiteral("\r\n")),
                       ui::MsgIcon::Exclamation);
        if (document) {
            if (intPrintMode == 1)
                ShowPagePreview(*document, frmMain::instance());
            else if (intPrintMode == 0)
                printDocument(*document, scale);
        }
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
    CloseDB(db);
    if (frmMain* main = frmMain::instance()) {
        main->Initialize_ProgressBar(0, 0, 0);
        main->Put_StatusBar(QStringLiteral("Status"), QString());
    }
}
