#pragma once

#include <cstdint>

class clsPrintRpt;

// The unit price table of the condominium formats: the base floor's price
// carried to each unit. `priceColumn` prints the price column (every format
// but the one-piece comparison format); `basicPrice` captions it 基本価格.
void PrintKihonKakaku(clsPrintRpt& run, std::int32_t group, bool priceColumn, bool basicPrice);
void PrintKihonKakakuStd(clsPrintRpt& run, std::int32_t group, bool priceColumn, bool basicPrice);
// The 24 mm caption rows (a new page when they and one row do not fit) and the
// rules of one row. `hyokiKbn` is the comparison node's base-floor notation (1
// 基準階, else 標準階); the share column follows the option "共有持分割合".
void PrintKihonTableHead(clsPrintRpt& run, int hyokiKbn, bool priceColumn, bool basicPrice);
void DrawKihonTableRow(clsPrintRpt& run, double height, bool priceColumn, bool inner);
void PrintKihonTableHeadStd(clsPrintRpt& run, int hyokiKbn, bool priceColumn, bool basicPrice);
void DrawKihonTableRowStd(clsPrintRpt& run, double height, bool priceColumn, bool inner);
