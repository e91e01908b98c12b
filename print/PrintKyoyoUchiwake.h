#pragma once

#include <cstdint>

class clsPrintRpt;

// The section "機械器具等の内訳価格" of a group with shared-use items: the
// reason text, one row per valued item from its base price to its breakdown
// price (a total after each owner's items when the group asks for them), the
// closing text, then the lump-sum table. Nothing without items.
void PrintKyoyoUchiwake(clsPrintRpt& run, std::int32_t group);
// The 22 mm caption rows; the machinery list is stored back quoted and noted
// before the base price's sign.
void PrintKyoyoUchiwakeHead(clsPrintRpt& run);
