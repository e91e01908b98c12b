#include "print/ChapterStubs.h"

#include "print/PrintWariKakaku.h"

#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"

namespace {

void logStub(clsPrintRpt& run, const char* name, std::int32_t group, const QString& more = QString())
{
    if (run.StubLog)
        *run.StubLog << QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(group) +
                            (more.isEmpty() ? QString() : QLatin1Char(' ') + more);
}

// What every sequence prints first: a new page and the chapter heading.
void openChapter(clsPrintRpt& run, const char* name, std::int32_t group)
{
    logStub(run, name, group);
    OpenValuationChapter(run);
}

}  // namespace

#define QS_OPENING_STUB(name) \
    void name(clsPrintRpt& run, std::int32_t group) { openChapter(run, #name, group); }
#define QS_STEP_STUB(name) \
    void name(clsPrintRpt& run, std::int32_t group) { logStub(run, #name, group); }

QS_OPENING_STUB(PrintManIttaiKatei)
QS_OPENING_STUB(PrintManBunriKatei)
QS_OPENING_STUB(PrintManIttaiHijunKatei)
QS_OPENING_STUB(PrintManBunriHijunKatei)
QS_OPENING_STUB(PrintManIttaiJireiKatei)
QS_OPENING_STUB(PrintManBunriJireiKatei)
QS_OPENING_STUB(PrintManShinKatei)
QS_OPENING_STUB(PrintManHyojunKatei)
QS_OPENING_STUB(PrintManHyojunKateiKai)
QS_OPENING_STUB(PrintManBunriHyojunKatei)
QS_OPENING_STUB(PrintManHaiguKatei)


// Allocation tables.
QS_STEP_STUB(PrintWariKakaku)
QS_STEP_STUB(PrintTisekiAnbun)

