#pragma once

#include "platform/report/PrintProgress.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class PageDocument;
class QWidget;
namespace dao {
class Database;
}

// Builds a screen's own sheet (by the screen's name) from the report database
// of the folder, which it opens itself, telling `progress` of each page (a
// cancel gives no sheet); nullptr when there is none.
using SheetMaker = std::function<std::unique_ptr<PageDocument>(const QString& form, const QString& folder,
                                                               std::int32_t report, std::int32_t node,
                                                               const PrintProgress& progress)>;

// Prints (mode 0) or previews (mode 1) the sheet of a screen of (folder,
// report, node): the sheet built by `maker` under a cancellable progress
// window and shown in the viewer, or printed through the print dialog as the
// job "競売評価書" at the heading's print scale, each page in its own
// orientation, in the order the dialog's copies and collation give. A
// database that does not open, no sheet or a cancelled dialog print nothing
// and say nothing; other failures show the error box.
void PrintSheet(const SheetMaker& maker, int mode, const QString& form, const QString& folder, std::int32_t report,
                std::int32_t node, QWidget* parent);

// PrintSheet over `maker` as one call, the form the screens' print hooks take.
std::function<void(int, const QString&, const QString&, std::int32_t, std::int32_t, QWidget*)> SheetPrinter(
    SheetMaker maker);
