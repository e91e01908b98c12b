#pragma once

#include <cstdint>

class clsPrintRpt;

// Section ２ of the standard land-and-building income format: the land-use
// right tables, then the cost price of every evaluated property, with an
// occupancy column under the option "占有減価" 4, and the sum of the printed
// prices.
void PrintSekisanSateiStd(clsPrintRpt& run, std::int32_t group);
void PrintSekisanTableStd(clsPrintRpt& run, std::int32_t group);
void PrintSekisanHeadStd(clsPrintRpt& run);
void DrawSekisanRowStd(clsPrintRpt& run, double height, bool inner);
