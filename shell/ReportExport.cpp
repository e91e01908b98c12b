/*
 * Exports a report to an RTF, PDF or Excel file chosen by the user. ExportReportFile looks up the
 * report's name for the file dialog, builds the document and hands it to WriteReportExport, which
 * picks the writer and shows the progress. The database stays open through building and writing.
 */
#include "shell/ReportExport.h"

#include "common/ErrorBoxes.h"
#include "common/FileOps.h"
#include "common/Rounding.h"
#include "common/widgets/FileDialogs.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MessageBox.h"
#include "platform/report/ReportExports.h"
#include "platform/ui/CommonDialog.h"
#include "platform/vb/VbError.h"
#include "shell/PrintHyoka.h"

#include <QCoreApplication>
#include <QProgressDialog>

QString ReportExportDoneText(ReportExportKind kind)
{
    switch (kind) {
    case ReportExportKind::Rtf:
        return QStringLiteral("RTF形式エクスポートが完了しました。");
    case ReportExportKind::Pdf:
        return QStringLiteral("ＰＤＦ形式エクスポートが完了しました。");
    case ReportExportKind::Excel:
        // Excel leaves the switch for the return below it, so the function ends with a text
        // whatever the kind.
        break;
    }
    return QStringLiteral("エクセル形式エクスポートが完了しました。");
}

bool WriteReportExport(PageDocument& document, ReportExportKind kind, const QString& path, QWidget* parent)
{
    // The writers work on a ReportDocument; another kind of PageDocument raises the invalid-call
    // error before a progress window exists.
    auto* report = dynamic_cast<ReportDocument*>(&document);
    if (!report)
        throw vb::VbError(vb::ErrInvalidCall, vb::errorDescription(vb::ErrInvalidCall));
    QProgressDialog progress(QStringLiteral("エクスポートしています..."), QStringLiteral("キャンセル"), 0,
                             report->pageCount(), parent);
    progress.setWindowTitle(QStringLiteral("エクスポート"));
    progress.setWindowModality(Qt::WindowModal);
    // An export expected to finish within half a second shows no window.
    progress.setMinimumDuration(500);
    // Hands the writer false once the user has cancelled. It holds the local window by reference,
    // so it must not outlive this call.
    const ReportDocument::Progress tell = [&](int page, int count) {
        progress.setMaximum(count);
        progress.setValue(page);
        // The export occupies this thread, so without this the click on the cancel button would
        // not arrive.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    switch (kind) {
    case ReportExportKind::Rtf:
        return WriteReportRtf(*report, path, tell);
    case ReportExportKind::Pdf:
        // Titled as a printed job's PDF is.
        return report->writePdf(path, tell, ReportJobName());
    case ReportExportKind::Excel:
        break;
    }
    return WriteReportXlsx(*report, path, tell);
}

void ExportReportFile(ReportExportKind kind, const QString& folder, std::int32_t report, QWidget* parent)
{
    dao::Database db;
    if (!OpenReportForOutput(db, folder))
        return;
    try {
        // Stays empty when the report has no row in T_PROPATY.
        QString name;
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_KEY FROM T_PROPATY WHERE F_CODE = ?"),
                                            {vb::Variant(report)});
        if (!rs.eof())
            name = NullToStr(rs.value(0)).toString();
        rs.close();
        const QString filter = kind == ReportExportKind::Rtf   ? QStringLiteral("RTFﾌｧｲﾙ|*.RTF")
                               : kind == ReportExportKind::Pdf ? QStringLiteral("PDFﾌｧｲﾙ|*.pdf")
                                                               : QStringLiteral("Excelﾌｧｲﾙ|*.xlsx");
        ui::CommonDialog dialog(parent);
        const QString path = ShowSaveDlg(dialog, filter, FileNameOfItem(name));
        // No file chosen ends quietly; this return bypasses the CloseDB at the end, hence its own.
        if (path.isEmpty()) {
            CloseDB(db);
            return;
        }
        // No document, or a cancelled write, skips the completion box.
        std::unique_ptr<PageDocument> document = BuildReportDocument(db, report, false, parent);
        if (document && WriteReportExport(*document, kind, path, parent))
            ui::msgBox(ReportExportDoneText(kind) + QStringLiteral("\r\n") + path, ui::MsgIcon::Information);
    } catch (const vb::VbError& e) {
        // The error stops here, so control still reaches CloseDB below.
        ShowErrMsg(e);
    }
    CloseDB(db);
}
