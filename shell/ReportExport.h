#pragma once

#include <QString>
#include <cstdint>

class PageDocument;
class QWidget;

enum class ReportExportKind { Rtf, Pdf, Excel };

// The box text after an export: "RTF形式エクスポートが完了しました。" and so on.
QString ReportExportDoneText(ReportExportKind kind);

// Writes the built report to `path` with a cancellable progress window over
// `parent`; false when cancelled (no new file, an older one kept). Raises
// vb::VbError when the file cannot be written.
bool WriteReportExport(PageDocument& document, ReportExportKind kind, const QString& path, QWidget* parent);

// The main window's and the tree window's export of a report: opens the
// folder's report database without creating anything (failure ends quietly),
// asks for the file with the report's name as default, builds the report,
// writes it and tells where. Errors are shown in the shared error box.
void ExportReportFile(ReportExportKind kind, const QString& folder, std::int32_t report, QWidget* parent);
