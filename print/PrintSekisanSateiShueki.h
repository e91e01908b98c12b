#pragma once

#include <cstdint>

class clsPrintRpt;

// Section ２ of the land-and-building income format: the site-use-right
// tables, then the cost price of every evaluated property with its
// site-use-right price deducted from land and added to buildings, and the
// group's total.
void PrintSekisanSateiShueki(clsPrintRpt& run, std::int32_t group);
// The 20 mm caption row of the cost-price table; rewrites the base-price and
// site-right lists as their bracketed notes.
void PrintSekisanSateiHead(clsPrintRpt& run);
void DrawSekisanSateiRow(clsPrintRpt& run, double height, bool inner);
