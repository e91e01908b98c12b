#pragma once

#include <cstdint>

class clsPrintRpt;

// Section "２　評価額の判定" of the land-and-building cost formats: the value
// text, the site-use-right section when the group has valued land that is not
// vacant, the breakdown title and text, the value table (one row per valued
// property, lump-sum rows unless the group holds shared-use items) and the
// group's land correction text. Format 19 prints the same with its spouse's
// right column in place of the share column. Only the lump sums are computed,
// whole yen in 64 bits, each value as printed.
void PrintHyokaHantei(clsPrintRpt& run, std::int32_t group);
void PrintHyokaHanteiHaigu(clsPrintRpt& run, std::int32_t group);
// The 22 mm caption rows (result "評価額", or "内訳価格" with shared-use
// items); the base-price and site-right lists are stored back quoted.
void PrintHyokaHanteiHead(clsPrintRpt& run, std::int32_t sharedUse);
void PrintHyokaHanteiHeadHaigu(clsPrintRpt& run, std::int32_t sharedUse);
// The box and column lines of one row at the current height; without
// `lines` the box and the bold sides of the value column only.
void DrawHyokaHanteiRow(clsPrintRpt& run, double height, bool lines);
void DrawHyokaHanteiRowHaigu(clsPrintRpt& run, double height, bool lines);
