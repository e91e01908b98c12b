#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// One lot's site-right (敷地権) table of the group's evaluated condominium
// sites (kind 12), 11 mm rows, then the lot's correction text; nothing for a
// lot without such a site. The table has no share and no market column.
void PrintSikitikenTable(clsPrintRpt& run, std::int32_t group, const QString& lot);
// The 20 mm caption rows and the row rules. A caption drawn again after a
// page break (`repeated`) adds nothing to the site-right list.
void PrintSikitikenHead(clsPrintRpt& run, bool rightRatio, bool increase, bool repeated = false);
void DrawSikitikenRow(clsPrintRpt& run, double height, bool rightRatio);
