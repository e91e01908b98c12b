#pragma once

#include <cstdint>

class clsPrintRpt;

// The one-row value table of a group valued as a whole (formats 9 and 15):
// the adjusted price, the market, auction-market and other corrections and
// the group's appraised value, from x 33 to 188; nothing when the group node
// is not valued.
void PrintHyokaHanteiGroup(clsPrintRpt& run, std::int32_t group);
// Its caption rows (20 mm) and the rules of one row at the current height;
// formats 4 and 5 get the layout of their breakdown table (property number,
// occupancy column by "占有減価").
void PrintHyokaHeadChosei(clsPrintRpt& run, int format);
void DrawHyokaRowChosei(clsPrintRpt& run, double height, int format, bool inner);
