/*
 * Builds a sheet with the given SheetMaker, then previews it (mode 1) or prints it (mode 0). Both
 * modes share the cancellable build; printing goes on to read the scale, ask for the pages and
 * send them to the print target. SheetPrinter packs the same steps into a callback bound to one
 * maker.
 */
#include "shell/SheetPrint.h"

#include "common/ErrorBoxes.h"
#include "db/MduDBCom.h"
#include "platform/dao/Database.h"
#include "platform/report/PageDocument.h"
#include "shell/PagePreview.h"
#include "shell/PrintHyoka.h"
#include "shell/PrintTarget.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <exception>

void PrintSheet(const SheetMaker& maker, int mode, const QString& form, const QString& folder, std::int32_t report,
                std::int32_t node, QWidget* parent)
{
    // Calling an empty maker would throw, so it is turned away here along with unknown modes.
    if (!maker || (mode != 0 && mode != 1))
        return;
    try {
        // The range 0 to 0 gives a busy indicator instead of a percentage.
        QProgressDialog building(mode == 1 ? QStringLiteral("プレビューしています...") : QStringLiteral("印刷しています..."),
                                 QStringLiteral("キャンセル"), 0, 0, parent);
        building.setWindowTitle(mode == 1 ? QStringLiteral("プレビュー") : QStringLiteral("印刷"));
        building.setWindowModality(Qt::WindowModal);
        building.setMinimumDuration(1000);
        PrintProgress tell;
        // The page number is ignored; each call only lets the window take clicks and reports a
        // cancel as false.
        tell.pageStarted = [&](int) {
            QCoreApplication::processEvents();
            return !building.wasCanceled();
        };
        std::unique_ptr<PageDocument> sheet = maker(form, folder, report, node, tell);
        // Takes the progress window away before the preview or print dialog appears.
        building.reset();
        if (!sheet)
            return;
        sheet->run();
        const int pages = sheet->pageCount();
        if (mode == 1) {
            ShowPagePreview(*sheet, parent);
            return;
        }
        if (pages <= 0)
            return;
        // The print scale is the heading's; a database gone since the sheet was built prints nothing.
        double scale = 1;
        {
            dao::Database db;
            if (!OpenReportForOutput(db, folder))
                return;
            try {
                scale = ReportPrintScale(db, report);
            } catch (...) {
                // Closes the database first, then lets the outer handler show the error.
                CloseDB(db);
                throw;
            }
            CloseDB(db);
        }
        std::unique_ptr<PrintTarget> target = MakePrintTarget();
        // Page 0 exists, as an empty sheet has returned above. It decides for the whole job: 210
        // by 297 gives portrait, and so does a square page.
        const QSizeF first = sheet->pageSize(0);
        if (first.width() <= first.height())
            target->setPortrait();
        PrintChoice choice;
        choice.toPage = pages;
        if (target->askChoice(parent, pages, choice))
            PrintPages(*target, *sheet, PrintPageOrder(choice, pages), scale, parent);
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
}

std::function<void(int, const QString&, const QString&, std::int32_t, std::int32_t, QWidget*)> SheetPrinter(
    SheetMaker maker)
{
    // The callback owns its maker, so it stays usable after SheetPrinter returns.
    return [maker = std::move(maker)](int mode, const QString& form, const QString& folder, std::int32_t report,
                                      std::int32_t node, QWidget* parent) {
        PrintSheet(maker, mode, form, folder, report, node, parent);
    };
}
