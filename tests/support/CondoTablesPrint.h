#pragma once

// The condominium tables of chapter 5 printed straight, group by group, for
// the tests and for looking at them (print_fixture "condo-tables-straight"),
// apart from the format sequences that call them: each group on a page of its
// own under the chapter heading, with the tables its format prints. Needs the
// print library.

#include "support/ValuationTablesPrint.h"

#include "document/OptionRows.h"
#include "document/TreeQueries.h"
#include "print/PrintHijunhyo.h"
#include "print/PrintKihonKakaku.h"
#include "print/PrintSekisanKagen.h"
#include "print/PrintSikitikenTateKakaku.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"

#include <memory>

namespace print_fixtures {

// The run's state for the group, as the chapter's dispatch sets it.
inline void startCondoGroup(clsPrintRpt& run, std::int32_t group)
{
    ReadOptionList(run.Option, run.Db(), run.ReportCode(), group);
    run.ShosikiType = GetShosikiType(run.Db(), group);
    run.CountLandBuilding = 0;
    run.CountSite = 0;
    for (int kind : {2, 3, 5})
        run.CountLandBuilding += CountBukken(run.Db(), group, kind, QString(), run.ReportCode());
    for (int kind : {10, 12, 15})
        run.CountSite += CountBukken(run.Db(), group, kind, QString(), run.ReportCode());
}

inline void printCondoGroupTables(clsPrintRpt& run, std::int32_t group)
{
    startCondoGroup(run, group);
    OpenValuationChapter(run);
    switch (run.ShosikiType) {
    case 3: PrintSekisanKagen(run, group, false); break;
    case 5:
        PrintSekisanKagen(run, group, true);
        PrintGroupHijunhyo(run, group);
        PrintKihonKakaku(run, group, true, false);
        break;
    case 6:
        PrintGroupHijunhyo(run, group);
        PrintKihonKakaku(run, group, false, false);
        break;
    case 7:
        PrintKihonKakaku(run, group, true, true);
        PrintTotiKakakuSa(run, group);
        break;
    case 17:
        PrintGroupHijunhyo(run, group);
        PrintKihonKakakuStd(run, group, true, false);
        PrintSekisanKobetu(run, group);
        break;
    case 13: case 16: case 20:
        PrintGroupHijunhyo(run, group);
        PrintKihonKakakuStd(run, group, true, false);
        PrintSikitikenTateKakakuStd(run, group);
        break;
    default:  // 2, 4 and 8
        PrintGroupHijunhyo(run, group);
        PrintKihonKakaku(run, group, true, false);
        PrintSikitikenTateKakaku(run, group);
        break;
    }
}

inline std::unique_ptr<ReportDocument> printCondoTables(dao::Database& db, std::int32_t report)
{
    return printEachGroup(db, report, printCondoGroupTables);
}

}  // namespace print_fixtures
