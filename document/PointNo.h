#pragma once

#include <QString>
#include <cstdint>

// Point-number texts of standard lots and public land prices, from the place
// text (F_JIREI_NAME1), the use-district number (F_JIREI_NAME2), the serial
// number (F_JIREI_NAME3) and the prefecture code (F_KEN_CODE). Callers choose
// by F_JIREI_KBN: 0 MakeKojiPointNo, 1 MakeChosaPointNo, other MakePointNo.

// The place, the number unless 0, "-" and the branch unless 0.
QString MakePointNo(const QString& place, std::int32_t number, std::int32_t branch);
// Published land prices: forest uses (13, 20) are marked "(林)" instead of
// their number, unless the place already ends with the mark.
QString MakeKojiPointNo(const QString& place, double use, double serial, double prefecture = 0);
// Prefectural survey prices: as above, but other uses first get the
// prefecture's mark ("(道)" 1, "(都)" 13, "(府)" 26 and 27, "(県)" others)
// unless the place already ends with a prefecture or forest mark.
QString MakeChosaPointNo(const QString& place, double use, double serial, double prefecture);
