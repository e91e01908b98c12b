#include "shell/SheetPrint.h"

#include "common/ErrorBoxes.h"
#include "db/MduDBCom.h"
#include "platform/dao/Database.h"
#include "platform/report/PageDocument.h"
#include "shell/PagePreview.h"
#include "shell/PrintHyoka.h"
#include "shell/PrintTarget.h"

#include <exception>

void PrintSheet(const SheetMaker& maker, int mode, const QString& form, const QString& folder, std::int32_t report,
                std::int32_t node, QWidget* parent)
{
    if (!maker || (mode != 0 && mode != 1))
        return;
    dao::Database db;
    if (!OpenReportForOutput(db, folder))
        return;
    try {
        const double scale = ReportPrintScale(db, report);
        std::unique_ptr<PageDocument> sheet = maker(db, form, report, node);
        if (sheet) {
            sheet->run();
            const int pages = sheet->pageCount();
            if (mode == 1) {
                ShowPagePreview(*sheet, parent);
            } else if (pages > 0) {
                std::unique_ptr<PrintTarget> target = MakePrintTarget();
                const QSizeF first = sheet->pageSize(0);
                if (first.width() <= first.height())
                    target->setPortrait();
                PrintChoice choice;
                choice.toPage = pages;
                if (target->askChoice(parent, pages, choice))
                    PrintPages(*target, *sheet, PrintPageOrder(choice, pages), scale, parent);
            }
        }
    } catch (const std::exception& e) {
        ShowErrMsg(e);
    }
    CloseDB(db);
}

std::function<void(int, const QString&, const QString&, std::int32_t, std::int32_t, QWidget*)> SheetPrinter(
    SheetMaker maker)
{
    return [maker = std::move(maker)](int mode, const QString& form, const QString& folder, std::int32_t report,
                                      std::int32_t node, QWidget* parent) {
        PrintSheet(maker, mode, form, folder, report, node, parent);
    };
}
