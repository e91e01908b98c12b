#pragma once

#include <cstdint>

class clsPrintRpt;

// The shared-use machinery of a group in section １ of the land-and-building
// formats: the numbered heading with the group's reason text, then one price
// table per evaluated item (cost × present-value rate, with the market
// correction when the group's "供用市場性修正率" is 1 or 2), each followed by
// its present-value text. The run's KikaiSign is the machinery row sign; the
// heading's item and the tables' result sign go to the third row-number list
// (KyoyoSignList), read by the machinery breakdown table.

// Nothing for a group without machinery.
void PrintKyoyoRiyu(clsPrintRpt& run, std::int32_t group);
void PrintKyoyoKakaku(clsPrintRpt& run, std::int32_t group);
void PrintKyoyoKakakuTable(clsPrintRpt& run, std::int32_t group);
// The 17 mm caption rows; leaves KikaiSign at the result sign.
void PrintKyoyoKakakuHead(clsPrintRpt& run);
// The box and column lines of one row at the current height; the price
// column is always framed bold.
void DrawKyoyoKakakuRule(clsPrintRpt& run, double height, bool lines);
