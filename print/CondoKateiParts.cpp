/*
 * Thin wrappers that give the shared heading, paragraph and tree-query routines the positions and
 * line widths of the condominium formats. They work on the state of the run: OpenCondoChapter
 * resets the heading counter, and PrintSectionHeading reads and advances the section number. The
 * helpers that print a group text look it up through CondoGroupText on each call.
 */
#include "print/CondoKateiParts.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "document/BukkenRecord.h"
#include "document/TreeQueries.h"
#include "platform/report/ReportPage.h"
#include "print/PrintStdShuekiKatei.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"
#include "records/ClsTHyodai.h"

namespace {

const QString kMinchoCondoKatei = QStringLiteral("ＭＳ 明朝");

}  // namespace

void OpenCondoChapter(clsPrintRpt& run, std::int32_t group, const QString& title)
{
    run.AddRptPage(12);
    run.HeadingNo = 1;
    PrintKateiHeading(run, 23, title, true);
    PrintCondoBknLine(run, group);
}

void PrintCondoBknLine(clsPrintRpt& run, std::int32_t group)
{
    if (run.HyodaiNum(ClsTHyodai::col("F_KISO_BKNNO_CHK")) != 0)
        return;
    // The arguments -1 and false are passed on to ListHyojunTiti unchanged; the list is built from
    // the group alone, not from a lot.
    PrintKateiHeading(run, 29, QStringLiteral("物件") + ListHyojunTiti(run.Db(), run.ReportCode(), group, -1, false, 0, 0),
                      false);
}

void PrintSectionHeading(clsPrintRpt& run, double x, const QString& words, bool bold)
{
    PrintKateiHeading(run, x, run.SectionNo + words, bold);
    // Advanced only after the heading is printed, so this heading carries the current number and
    // the next call gets its successor.
    run.SectionNo = NextChar(run.SectionNo);
}

QStringList ListCondoLots(clsPrintRpt& run, std::int32_t group, int kind)
{
    // ListGroupLots takes two kinds; giving the same one twice limits the list to it.
    return ListGroupLots(run, group, kind, kind);
}

void PrintCondoLotReason(clsPrintRpt& run, std::int32_t group, const QString& lot)
{
    PrintKakutiBun(run, group, lot, "F_TOTI_RIYU_BUN", 12, 76, 29);
    run.SetFont(12, false, kMinchoCondoKatei);
}

QString CondoGroupText(clsPrintRpt& run, std::int32_t group, const char* column)
{
    return NullToStr(GetBukkenField(run.Db(), run.ReportCode(), group, QString::fromLatin1(column))).toString();
}

void PrintCondoHoseiSizeBun(clsPrintRpt& run, std::int32_t group, const char* column, double x)
{
    run.PageCanvas->setAlignment(0);
    // 10.5 has an exact binary value, so comparing for equality works here; any other size takes
    // the 88-unit line.
    run.PrintBun(CondoGroupText(run, group, column), run.HoseiFontSize, run.HoseiFontSize == 10.5 ? 86 : 88, x, 6,
                 false, true);
    // The text was printed in the correction size, so 12 pt has to be set again for what follows.
    run.SetFont(12, false, kMinchoCondoKatei);
}

void PrintHijunHoseiBun(clsPrintRpt& run, std::int32_t group, double x)
{
    PrintCondoHoseiSizeBun(run, group, "F_HIJUN_HOSEI_BUN", x);
}

void PrintCondoHoseiBun(clsPrintRpt& run, std::int32_t group)
{
    PrintGroupHoseiText(run, CondoGroupText(run, group, "F_TOTI_HOSEI_BUN"));
}

void PrintCondoBun35(clsPrintRpt& run, std::int32_t group, const char* column)
{
    run.PageCanvas->setAlignment(0);
    run.PrintBun(CondoGroupText(run, group, column), 12, 74, 35, 6, false, true);
    run.SetFont(12, false, kMinchoCondoKatei);
}

std::int32_t CountCondoKind(clsPrintRpt& run, std::int32_t group, int kind)
{
    return CountBukken(run.Db(), group, kind, QString(), run.ReportCode());
}
