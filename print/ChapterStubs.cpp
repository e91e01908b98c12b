#include "print/ChapterStubs.h"

#include "print/clsPrintRpt.h"

namespace {

void logStub(clsPrintRpt& run, const QString& call)
{
    if (run.StubLog)
        *run.StubLog << call;
}

QString withArgs(const char* name, std::initializer_list<QString> args)
{
    QStringList parts;
    for (const QString& a : args)
        parts << a;
    return QString::fromLatin1(name) + QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

}  // namespace

void PrintSanshutuKatei(clsPrintRpt& run, std::int32_t group)
{
    logStub(run, withArgs("PrintSanshutuKatei", {QString::number(group)}));
}
