#pragma once

#include <cstdint>

class clsPrintRpt;

// Section １ of the land-and-building formats' chapter 5: a new page, the
// chapter heading, the base prices of every lot of land, of the buildings and
// of the shared-use machinery, then the group's added text. The four forms
// differ only in what stands between the chapter heading and the section, the
// section title, the lot's land-table form and whether machinery is printed.

// Formats 0, 12, 14, 19 and any format outside 1 to 20.
void PrintKisoKakaku(clsPrintRpt& run, std::int32_t group);
// Format 1.
void PrintKisoKakakuShueki(clsPrintRpt& run, std::int32_t group);
// Formats 9 and 15.
void PrintKisoKakakuShin(clsPrintRpt& run, std::int32_t group);
// Format 18.
void PrintKisoKakakuSanshutu(clsPrintRpt& run, std::int32_t group);
