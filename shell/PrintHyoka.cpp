#include "shell/PrintHyoka.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "document/BukkenRecord.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTHyodai.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PagePreview.h"
#include "shell/PrintTarget.h"
#include "shell/frmMain.h"

#include <QCoreApplication>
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
        std::unique_ptr<PageDocument> document = MakePageDocument(db, lngCode);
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
