#pragma once

#include <cstdint>

class clsPrintRpt;

// The allocation of the adjusted price to each property, and the land price
// apportioned by area.
void PrintWariKakaku(clsPrintRpt& run, std::int32_t group);
void PrintTisekiAnbun(clsPrintRpt& run, std::int32_t group);
