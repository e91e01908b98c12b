#pragma once

#include <cstdint>

class clsPrintRpt;

// Section "Ⅲ．評価額の判定" of format 1: the group's reconciled price broken
// down by each property's composition share and corrected into its value,
// with the assumed-debt column when "引受債務相当額" is 1 (Hikiuke). Lump sums
// are the group's stored one or, per lot, summed while printing (whole yen in
// 64 bits, each value as printed); none with shared-use items.
void PrintHyokaHanteiChosei(clsPrintRpt& run, std::int32_t group);
void PrintHyokaHanteiHikiuke(clsPrintRpt& run, std::int32_t group);
// The caption rows (20 mm, 24 mm with the debt column); the result reads
// "評価額", or "内訳価格" with shared-use items.
void PrintHyokaHanteiHeadShueki(clsPrintRpt& run, std::int32_t sharedUse);
void PrintHyokaHanteiHeadSaimu(clsPrintRpt& run, std::int32_t sharedUse);
// Rules of one row at the current height. `merged` leaves the top edge of
// the reconciled-price column open, so the column runs on from the row above.
void DrawHyokaHanteiRowShueki(clsPrintRpt& run, double height, bool lines, bool merged);
void DrawHyokaHanteiRowSaimu(clsPrintRpt& run, double height, bool lines, bool merged);
