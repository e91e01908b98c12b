#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// One lot's site-right (敷地権) table of the group's evaluated condominium
// sites (kind 12), 11 mm rows, then the lot's correction text; nothing for a
// lot without such a site. The share column follows the group's option
// "共有持分割合", the right-ratio column a site held by another right.
void PrintSikitikenTable(clsPrintRpt& run, std::int32_t group, const QString& lot);
// The 20 mm caption rows and the row rules. Each drawing, after a page break
// too, adds the result sign to the site-right list.
void PrintSikitikenHead(clsPrintRpt& run, bool share, bool rightRatio, bool increase);
void DrawSikitikenRow(clsPrintRpt& run, double height, bool share, bool rightRatio);
