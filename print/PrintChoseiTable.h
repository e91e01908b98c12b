#pragma once

#include <cstdint>

class clsPrintRpt;

// The reconciliation tables of a group: its trial prices and the adjusted
// price, stored totals of its T_GROUP row, one 9 mm row each under a caption
// row; a row that does not fit moves to a new page under the caption row
// again. The two-column table (formats 4, 5 and 18) runs from x 33 to 121;
// the occupancy tables (formats 8, 9, 15 and the standard 13, 16, 17, 20)
// show the price before the deduction, the deduction and the trial price.
void PrintChoseiTable(clsPrintRpt& run, std::int32_t group);
void PrintChoseiHead(clsPrintRpt& run);
void DrawChoseiRow(clsPrintRpt& run, double height, bool divider);
void PrintChoseiTableSenyu(clsPrintRpt& run, std::int32_t group);
void PrintChoseiHeadSenyu(clsPrintRpt& run);
void DrawChoseiRowSenyu(clsPrintRpt& run, double height, bool inner);
void PrintChoseiTableSenyuStd(clsPrintRpt& run, std::int32_t group);
void PrintChoseiHeadSenyuStd(clsPrintRpt& run);
void DrawChoseiRowSenyuStd(clsPrintRpt& run, double height, bool inner);
