#pragma once

#include <cstdint>

class clsPrintRpt;

// The lease tables of a property or a condominium group: its let rooms, then
// its parking spaces, under one title line "【物件…　賃貸借の内容】". Rows of
// the rent roll with an empty name are left out; nothing, not even the title,
// without any.
void PrintChinshaku(clsPrintRpt& run, std::int32_t node);
// One of the two tables; the number of rows printed.
int PrintChinryoTable(clsPrintRpt& run, std::int32_t node, bool parking, bool title);
// The 11 mm caption row (on a new page when it and a row do not fit).
void PrintChinryoHead(clsPrintRpt& run, bool parking);
// The frame of one row at the current height (33 to 188 mm), with the column
// lines when asked.
void DrawChinryoRule(clsPrintRpt& run, double height, bool columnLines);
