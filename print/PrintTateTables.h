#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The cost tables of the buildings and condominium units of a group in the
// valuation chapter: per building a caption row, its value row, its
// present-value text, the rows of its evaluated annexes and, when it has
// annexes or an annex amount, the totals table "建物の合計". The run's CurSign
// carries the row signs from a building through its annexes to its totals.

// The numbered heading of the building prices and the group's reason text
// (units: condominium units instead of buildings).
void PrintTateRiyu(clsPrintRpt& run, std::int32_t group, bool units = false);
// The tables of the group, with the market column when the group's option
// "市場性修正率" asks for it; `unitArea` prints the unit's exclusive area.
void PrintTateTables(clsPrintRpt& run, std::int32_t group, bool unitArea = false);
// The tables in one layout; `share` adds the co-ownership column.
void PrintTateTable(clsPrintRpt& run, std::int32_t group, bool unitArea, bool share, bool market);

// Caption rows (19 mm) and row rules; `word` is the main-building word or empty.
void PrintTateTableHead(clsPrintRpt& run, const QString& word, bool unitArea, int menKbn, bool share,
                        bool market);
void DrawTateTableRow(clsPrintRpt& run, double height, bool share, bool market);

// The evaluated annexes of a building; the heading "附属建物" when `titleFlag` is 0.
void PrintFuzokuRows(clsPrintRpt& run, std::int32_t building, int titleFlag, bool market);
// Caption rows (21 mm, with the market column 17 mm) and row rules.
void PrintFuzokuTableHead(clsPrintRpt& run, bool share, int titleFlag, bool market);
void DrawFuzokuTableRow(clsPrintRpt& run, double height, bool share, bool market);

// The present-value texts of the parent's buildings, units and annexes from
// `first` to `last` (0: from the first, to the end).
void PrintGenkaBun(clsPrintRpt& run, std::int32_t parent, std::int32_t first, std::int32_t last);
// The totals table of a building: building price and annex amount split
// when `titleFlag` is 0, the sum always.
void PrintTateTotal(clsPrintRpt& run, std::int32_t building, int titleFlag);
void PrintTateTotalHead(clsPrintRpt& run, int titleFlag);
void DrawTateTotalRow(clsPrintRpt& run, double height, bool split);
