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

void PrintItiKankyo(clsPrintRpt& run, std::int32_t group)
{
    logStub(run, withArgs("PrintItiKankyo", {QString::number(group)}));
}

void PrintIttouGaikyo(clsPrintRpt& run, std::int32_t group, const QString& unitNumbers)
{
    logStub(run, withArgs("PrintIttouGaikyo", {QString::number(group), unitNumbers}));
}

void PrintChinshaku(clsPrintRpt& run, std::int32_t node)
{
    logStub(run, withArgs("PrintChinshaku", {QString::number(node)}));
}

void PrintTateGaikyo(clsPrintRpt& run, std::int32_t node, const QString& bukkenNo, bool first,
                     std::int32_t fuzokuTitlePrn)
{
    logStub(run, withArgs("PrintTateGaikyo", {QString::number(node), bukkenNo, QString::number(first ? 1 : 0),
                                              QString::number(fuzokuTitlePrn)}));
}

void PrintSenyuGaikyo(clsPrintRpt& run, std::int32_t node, const QString& bukkenNo, bool first)
{
    logStub(run, withArgs("PrintSenyuGaikyo", {QString::number(node), bukkenNo, QString::number(first ? 1 : 0)}));
}

void PrintKikaiGaikyo(clsPrintRpt& run, std::int32_t group)
{
    logStub(run, withArgs("PrintKikaiGaikyo", {QString::number(group)}));
}

void PrintSanshutuKatei(clsPrintRpt& run, std::int32_t group)
{
    logStub(run, withArgs("PrintSanshutuKatei", {QString::number(group)}));
}

void PrintChintaiTaiyo(clsPrintRpt& run, std::int32_t group)
{
    logStub(run, withArgs("PrintChintaiTaiyo", {QString::number(group)}));
}
