#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// One lot's table of the group's evaluated sites outside the case (kind 10)
// or outside the petition (kind 15), then the lot's correction text, which
// prints (6 mm down) even when the lot has no such site.
void PrintKengaiSikitiTable(clsPrintRpt& run, std::int32_t group, const QString& lot, int kind);
// The 24 mm caption rows and the row rules. Each drawing, after a page break
// too, adds the result sign to the site-right list.
void PrintKengaiSikitiHead(clsPrintRpt& run, bool share, bool increase);
void DrawKengaiSikitiRow(clsPrintRpt& run, double height, bool share);
