#pragma once

#include "print/UtiwakeLayout.h"

#include <cstdint>

class clsPrintRpt;

// The value table of the integrated comparison format (x 91 to 188): the
// auction-market and occupancy columns ウ and エ (swapped by "占有減価" 1),
// the other deduction オ and 評価額, after the unit table that shows ア and イ.
void PrintHyokaTableIttaiJirei(clsPrintRpt& run, std::int32_t group);
// Its 20 mm caption row and the rules of one row.
void PrintHyokaHeadIttaiJirei(clsPrintRpt& run);
void DrawHyokaRowIttaiJirei(clsPrintRpt& run, double height, bool inner);
UtiwakeLayout IttaiJireiLayout(const clsPrintRpt& run);
