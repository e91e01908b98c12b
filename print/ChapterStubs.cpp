/*
 * Stands in for printers of the valuation chapter: a call draws nothing and only passes its own
 * name and arguments to logStub. That helper adds one entry to the run's StubLog, or does nothing
 * when no log is set. Entries therefore follow the order in which the steps were called.
 */
#include "print/ChapterStubs.h"

#include "print/CondoUtiwake.h"
#include "print/PrintHijunhyo.h"
#include "print/PrintHyokaTableIttaiJirei.h"
#include "print/PrintKihonKakaku.h"
#include "print/PrintSekisanKagen.h"
#include "print/PrintSikitikenTateKakaku.h"

#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"

namespace {

// An entry is the name, the number and any extra arguments, parted by single spaces, as in
// "PrintKihonKakaku 3 1 0".
void logStub(clsPrintRpt& run, const char* name, std::int32_t group, const QString& more = QString())
{
    if (run.StubLog)
        *run.StubLog << QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(group) +
                            (more.isEmpty() ? QString() : QLatin1Char(' ') + more);
}

}  // namespace

// The logged name is made from the function's own name, so the two cannot drift apart. It fits
// only the signature with run and group; steps with further arguments are written out below.
#define QS_STEP_STUB(name) \
    void name(clsPrintRpt& run, std::int32_t group) { logStub(run, #name, group); }

// Comparison, unit price, site-right building and separated cost tables.
QS_STEP_STUB(PrintGroupHijunhyo)
void PrintHijunhyo(clsPrintRpt& run, std::int32_t node) { logStub(run, "PrintHijunhyo", node); }
void PrintKihonKakaku(clsPrintRpt& run, std::int32_t group, bool priceColumn, bool basicPrice)
{
    // QString::number writes a bool as 1 or 0, in parameter order.
    logStub(run, "PrintKihonKakaku", group, QString::number(priceColumn) + QLatin1Char(' ') + QString::number(basicPrice));
}
void PrintKihonKakakuStd(clsPrintRpt& run, std::int32_t group, bool priceColumn, bool basicPrice)
{
    logStub(run, "PrintKihonKakakuStd", group,
            QString::number(priceColumn) + QLatin1Char(' ') + QString::number(basicPrice));
}
QS_STEP_STUB(PrintSikitikenTateKakaku)
QS_STEP_STUB(PrintSikitikenTateKakakuStd)
void PrintSekisanKagen(clsPrintRpt& run, std::int32_t group, bool ratioColumn)
{
    logStub(run, "PrintSekisanKagen", group, QString::number(ratioColumn));
}
QS_STEP_STUB(PrintSekisanKobetu)
QS_STEP_STUB(PrintTotiKakakuSa)

// Value-breakdown tables.
QS_STEP_STUB(PrintStdUtiwake)
QS_STEP_STUB(PrintAnbunUtiwake)
QS_STEP_STUB(PrintHaiguUtiwake)
QS_STEP_STUB(PrintShinUtiwake)
QS_STEP_STUB(PrintIttaiUtiwake)
QS_STEP_STUB(PrintBunriUtiwake)
void PrintChoseiUtiwake(clsPrintRpt& run, std::int32_t group, bool allocated)
{
    logStub(run, "PrintChoseiUtiwake", group, QString::number(allocated));
}
QS_STEP_STUB(PrintKagenUtiwake)
QS_STEP_STUB(PrintHyokaTableIttaiJirei)

