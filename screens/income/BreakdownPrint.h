#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

// Prints (mode 0) or previews (mode 1) the sheet of a breakdown sub-screen
// ("frmH75", "frmH76") of (folder, report, node). The program installs the
// printer at start-up, as the screens reach neither the print run nor the
// shell; without one nothing prints.
using BreakdownSheetPrinter = std::function<void(int mode, const QString& form, const QString& folder,
                                                 std::int32_t report, std::int32_t node, QWidget* parent)>;
// Installs the printer; returns the previous one.
BreakdownSheetPrinter SetBreakdownSheetPrinter(BreakdownSheetPrinter printer);
void PrintBreakdownSheet(int mode, const QString& form, const QString& folder, std::int32_t report,
                         std::int32_t node, QWidget* parent);
