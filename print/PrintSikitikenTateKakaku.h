#pragma once

#include <cstdint>

class clsPrintRpt;

// Building price plus site-right price per unit.
void PrintSikitikenTateKakaku(clsPrintRpt& run, std::int32_t group);
void PrintSikitikenTateKakakuStd(clsPrintRpt& run, std::int32_t group);
