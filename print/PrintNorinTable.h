#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The land table of the farmland and forest formats, one lot of a group:
// each land valued straight to its appraised value. The columns after the
// individual difference follow the group's options "占有減価" (0 to 3),
// "市場性修正率", "その他の控除減価" and the share column; the narrow layout
// (share column, or a market setting other than 0) keeps the occupancy and
// area columns within x 71 to 97.

// The lot's lands (kind 2, or sites of kind 12 with `site`), the caption block
// before the first row and again after a page break, the result column closed
// at a page's foot and after the last row, then the lot's correction text.
void PrintNorinTable(clsPrintRpt& run, std::int32_t group, const QString& lot, bool site = false);
// The 23 mm caption block; its result sign goes to the base-price list
// unless the list already ends with it.
void PrintNorinTableHead(clsPrintRpt& run, bool share);
// The rules of one row whose top is the current height; the height stays.
void DrawNorinTableRow(clsPrintRpt& run, double height, bool share);
