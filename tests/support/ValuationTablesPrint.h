#pragma once

// The land tables of chapter 5 printed straight, group by group, for the
// tests and for looking at them (print_fixture "valuation-tables"), while the
// format sequences that call them are not all built: after each group's
// chapter opening (whose section １ prints every lot's heading and one land
// table form), the land-and-building groups get the other land table form of
// every lot and the site-use-right section (printed by the value decision of
// formats 0, 12, 14 and 19; format 13 groups print their own chapter); a
// group with machinery of another format its lump-sum table and the frames of
// a breakdown table (a caption row and two item rows). Needs the print library.

#include "common/Rounding.h"
#include "document/TreeQueries.h"
#include "document/OptionRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "print/DrawKyoyoUtiwakeRule.h"
#include "print/PrintIkkatuKakaku.h"
#include "print/PrintSanshutuKatei.h"
#include "print/PrintSikitiRiyokenSection.h"
#include "print/PrintSikitikenTable.h"
#include "print/PrintTotiTable.h"
#include "print/ValuationConventions.h"
#include "print/clsPrintRpt.h"

#include <memory>

namespace print_fixtures {

inline void printGroupTables(clsPrintRpt& run, std::int32_t group)
{
    ReadOptionList(run.Option, run.Db(), run.ReportCode(), group);
    PrintSanshutuKatei(run, group);
    run.HeadingNo = 1;
    if (run.ShosikiType == 13)  // its sequence prints every lot's site-right table
        return;
    // Section １ of the land-and-building formats already printed each lot's
    // heading and one table form; the other form follows here.
    const int format = run.ShosikiType;
    const bool marketFormPrinted = format == 0 || format == 12 || format == 14 || format == 19 || format < 1 ||
                                   format > 20;
    const bool plainFormPrinted = format == 1;
    for (const QString& lot : ListGroupLots(run, group, 2, 2)) {
        if (!marketFormPrinted && !plainFormPrinted) {
            PrintTotiRiyuBun(run, group, lot);
            PrintTotiTableSijo(run, group, lot);
        }
        if (plainFormPrinted)
            PrintTotiTableSijo(run, group, lot);
        else
            PrintTotiTable(run, group, lot, false);
    }
    // The value decision of these formats prints the site-use-right section,
    // and the machinery breakdown of these and format 1 the lump-sum table.
    if (!marketFormPrinted)
        PrintSikitiRiyokenSection(run, group);
    if (marketFormPrinted || plainFormPrinted || CountBukken(run.Db(), group, 14, QString(), run.ReportCode()) == 0)
        return;
    PrintIkkatuKakaku(run, group);
    for (double height : {17.0, 9.0, 9.0}) {
        DrawKyoyoUtiwakeRule(run, height, true);
        run.CurY += height;
    }
}

// A document of the report's evaluated groups, each printed by `printGroup`
// on one run, in tree order.
inline std::unique_ptr<ReportDocument> printEachGroup(dao::Database& db, std::int32_t report,
                                                      void (*printGroup)(clsPrintRpt&, std::int32_t))
{
    auto doc = std::make_unique<ReportDocument>();
    clsPrintRpt run(*doc);
    run.ReadReportState(db, report);
    dao::Recordset rs = db.openSnapshot(
        QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 1 AND F_HYOKA_CHK = 1 "
                       "ORDER BY F_ROW"),
        {vb::Variant(report)});
    std::vector<std::int32_t> groups;
    for (; !rs.eof(); rs.moveNext())
        groups.push_back(CnvLngVal(rs.value(0)));
    for (std::int32_t g : groups)
        printGroup(run, g);
    return doc;
}

inline std::unique_ptr<ReportDocument> printValuationTables(dao::Database& db, std::int32_t report)
{
    return printEachGroup(db, report, printGroupTables);
}

}  // namespace print_fixtures
