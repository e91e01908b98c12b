#pragma once

#include <cstdint>

class clsPrintRpt;

// Chapters 6 (reference prices) and 7 (supplementary material), the closing
// line and the catalogue pictures. Group 0 asks the emptiness tests about
// every group of the report, evaluated or not.
bool IsSankoKakakuEmpty(clsPrintRpt& run, std::int32_t group);
bool IsFuzokuShiryoEmpty(clsPrintRpt& run, std::int32_t group);
void PrintSankoKakaku(clsPrintRpt& run, std::int32_t group);
void PrintKoteiKakaku(clsPrintRpt& run, std::int32_t group);
void PrintFuzokuShiryo(clsPrintRpt& run, std::int32_t group);
void PrintIjo(clsPrintRpt& run);
// One page per picture of the root's catalogue rows; a missing file, or a
// name that leaves the report's folder, leaves its page empty.
void PrintMokurokuPic(clsPrintRpt& run);
