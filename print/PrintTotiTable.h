#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The land price tables of the valuation chapter, one lot of a group each,
// and the lot's land-price heading. Land kind of a table: 0 every row 建付地,
// 1 every row 更地, 2 a mixture, 3 every row 底地等.

// The lot's circled heading (none for formats 10 and 11) and reason text;
// adds the item to the base-price list and advances the heading counter.
void PrintTotiRiyuBun(clsPrintRpt& run, std::int32_t group, const QString& lot);
// Lands and sites (kinds 2 and 12) of the lot, no market column; with the
// site flag the result reads 敷地価格 (更地価格 when all are vacant).
void PrintTotiTable(clsPrintRpt& run, std::int32_t group, const QString& lot, bool site);
// Lands (kind 2) of the lot with the market column by option.
void PrintTotiTableSijo(clsPrintRpt& run, std::int32_t group, const QString& lot);

// Caption rows (15 and 17 mm) and row rules. A caption drawn again after a
// page break (`repeated`) adds nothing to the base-price list.
void PrintTotiTableHead(clsPrintRpt& run, int landKind, bool site, bool share, bool increase,
                        bool repeated = false);
void PrintTotiTableHeadSijo(clsPrintRpt& run, int landKind, bool share, bool increase, bool repeated = false);
void DrawTotiTableRow(clsPrintRpt& run, double height, int landKind, bool inner, bool share);
void DrawTotiTableRowSijo(clsPrintRpt& run, double height, int landKind, bool inner, bool share);
