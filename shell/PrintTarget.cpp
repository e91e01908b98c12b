/*
 * Keeps one program-wide maker of print targets: while it is empty a job gets the system printer,
 * otherwise whatever the installed maker returns.
 */
#include "shell/PrintTarget.h"

#include "shell/PrinterTarget.h"

namespace {

PrintTargetMaker& targetMaker()
{
    static PrintTargetMaker maker;
    return maker;
}

}  // namespace

PrintTargetMaker SetPrintTargetMaker(PrintTargetMaker maker)
{
    PrintTargetMaker previous = std::move(targetMaker());
    targetMaker() = std::move(maker);
    return previous;
}

std::unique_ptr<PrintTarget> MakePrintTarget()
{
    if (targetMaker())
        return targetMaker()();
    return std::make_unique<PrinterTarget>();
}
