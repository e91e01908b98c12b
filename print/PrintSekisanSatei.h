#pragma once

#include <cstdint>

class clsPrintRpt;

// Section ２ of part Ⅰ of formats 9 and 15: the site-use-right item and its
// tables, then the cost price of every valued property with a total row of
// the printed base prices and the group's cost price before the occupancy
// deduction. Worded 個別価格 and 内訳 while the group's F_KISO_TITLE_CHK is 0.
void PrintSekisanSatei(clsPrintRpt& run, std::int32_t group);
