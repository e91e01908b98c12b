#pragma once

#include <cstdint>

class clsPrintRpt;

// The unit price table of the condominium formats: the base floor's price
// carried to each unit. `priceColumn` prints the price column (every format
// but the one-piece comparison format); `basicPrice` captions it 基本価格.
void PrintKihonKakaku(clsPrintRpt& run, std::int32_t group, bool priceColumn, bool basicPrice);
void PrintKihonKakakuStd(clsPrintRpt& run, std::int32_t group, bool priceColumn, bool basicPrice);
