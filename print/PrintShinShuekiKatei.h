#pragma once

#include <cstdint>

class clsPrintRpt;

// Chapter 5 of the land-and-building formats 9 and 15: Ⅰ the cost price, Ⅱ
// the income price, Ⅲ the reconciliation, the group's value and its breakdown.
void PrintShinShuekiKatei(clsPrintRpt& run, std::int32_t group);
