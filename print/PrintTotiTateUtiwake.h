#pragma once

#include <cstdint>

class clsPrintRpt;

// The value breakdown of format 18: per valued property its adjusted price,
// price share, the corrections that "市場性修正率" and "占有減価" put in the
// band from x 89 to 134 (eight layouts), the other deduction and 評価額, with
// the lump-sum rows the group's F_IKKATU_CHK asks for.
void PrintTotiTateUtiwake(clsPrintRpt& run, std::int32_t group);
// The 22 mm caption block at the current height.
void PrintHyokaHeadUtiwake(clsPrintRpt& run);
// The rules of one row; `inner` draws the column lines.
void DrawHyokaRowUtiwake(clsPrintRpt& run, double height, bool inner);
