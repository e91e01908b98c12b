#pragma once

namespace dao {

// The collation every text column is declared with: texts compare by code
// point, except that ASCII and full-width Latin letters compare without regard
// to case ("abc" = "ABC" = "ＡＢＣ"... only within the same width).
inline constexpr const char* kTextCollation = "JETTEXT";

// Compares two UTF-8 texts by that rule (<0, 0, >0).
int jetTextCompare(const char* a, int lenA, const char* b, int lenB);

}  // namespace dao
