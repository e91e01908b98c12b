#pragma once

#include <cstdint>

class clsPrintRpt;

// The allocation of the adjusted price to each property, and the land price
// apportioned by area.
void PrintWariKakaku(clsPrintRpt& run, std::int32_t group);
void PrintTisekiAnbun(clsPrintRpt& run, std::int32_t group);
// The 9 mm caption row of the allocation and the rules of one of its rows.
void PrintWariKakakuHead(clsPrintRpt& run);
void DrawWariKakakuRow(clsPrintRpt& run, double height);
