#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class clsPrintRpt;

// The table "不動産及び機械器具等の一括価格" of a group: per evaluated land and
// building its price as real estate alone, the price of its machinery not in
// the catalogue (a diagonal when it has none) and its appraised value, with
// the group's lump-sum rows by F_IKKATU_CHK (1 none, 2 one per integrated
// lot, else one for the group). The sums are whole yen in 64 bits, each
// value added as printed.
void PrintIkkatuKakaku(clsPrintRpt& run, std::int32_t group);
// The 20 mm caption rows; the item count is not used.
void PrintIkkatuKakakuHead(clsPrintRpt& run, std::int32_t items = 0);
// Row modes of the rules.
enum class IkkatuRowMode { Property = 0, Caption = 1, Total = 2 };
void DrawIkkatuKakakuRule(clsPrintRpt& run, double height, IkkatuRowMode mode);
