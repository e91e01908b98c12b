/*
 * Holds one replaceable print function for the process and forwards print requests to it.
 */
#include "screens/income/BreakdownPrint.h"

#include <utility>

namespace {

// The local static is built on first use, so installing does not depend on initialization order
// across sources.
BreakdownSheetPrinter& breakdownPrinter()
{
    static BreakdownSheetPrinter printer;
    return printer;
}

}  // namespace

BreakdownSheetPrinter SetBreakdownSheetPrinter(BreakdownSheetPrinter printer)
{
    return std::exchange(breakdownPrinter(), std::move(printer));
}

void PrintBreakdownSheet(int mode, const QString& form, const QString& folder, std::int32_t report,
                         std::int32_t node, QWidget* parent)
{
    if (const BreakdownSheetPrinter& printer = breakdownPrinter())
        printer(mode, form, folder, report, node, parent);
}
