#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include <memory>

class PageDocument;
class PrintTarget;
class QWidget;
struct PrintChoice;
namespace dao {
class Database;
}

// Prints (mode 0) or previews (mode 1) the report of the folder through the
// installed page document, at the heading's print scale; any other mode does
// nothing. A database that does not open, a missing document maker and a
// cancelled print dialog print nothing and say nothing.
void PrintHyoka(int intPrintMode, const QString& strFolder, std::int32_t lngCode);

// The document pages (from 0) of a job in printing order: uncollated each page
// of the range as many times as copies in a row, collated the range once per
// copy. The range is kept within the document.
std::vector<int> PrintPageOrder(const PrintChoice& choice, int pageCount);

// The name of a printed report's job, and the title of its PDF: "競売評価書".
QString ReportJobName();

// Prints the pages (from 0) in order on the target as one job "競売評価書",
// each from the paper's corner at `scale` and in its own orientation, with a
// modal progress window whose Cancel drops the job before the next page.
// Raises vb::VbError when the printer cannot take the job.
void PrintPages(PrintTarget& target, PageDocument& document, const std::vector<int>& order, double scale,
                QWidget* parent);

// The installed maker's document of the report, built with a cancellable
// progress window over `parent` and the main window's bar; pictures no reader
// takes are told in one box. nullptr when cancelled or nothing prints.
std::unique_ptr<PageDocument> BuildReportDocument(dao::Database& db, std::int32_t code, bool preview,
                                                  QWidget* parent);

// Opens the report database of the folder for printing or export. False when
// it does not open; the reason has been told by the opening, or not at all.
bool OpenReportForOutput(dao::Database& db, const QString& folder);

// The print scale ratio of a stored F_PRINT_SCALE: 0 means full size.
double PrintScaleRatio(double printScale);

// The print scale ratio of the report's heading; a heading that cannot be
// read gives the default's.
double ReportPrintScale(dao::Database& db, std::int32_t report);
