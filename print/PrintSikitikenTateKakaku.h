#pragma once

#include <cstdint>

class clsPrintRpt;

// Building price plus site-right price per unit.
void PrintSikitikenTateKakaku(clsPrintRpt& run, std::int32_t group);
void PrintSikitikenTateKakakuStd(clsPrintRpt& run, std::int32_t group);
// The 20 mm caption rows (a new page when they and one row do not fit) and
// the rules of one row; the number column follows the group's property
// count, the share column the option "共有持分割合".
void PrintSikitikenTateTableHead(clsPrintRpt& run);
void DrawSikitikenTateTableRow(clsPrintRpt& run, double height, bool inner);
void PrintSikitikenTateTableHeadStd(clsPrintRpt& run);
void DrawSikitikenTateTableRowStd(clsPrintRpt& run, double height, bool inner);
