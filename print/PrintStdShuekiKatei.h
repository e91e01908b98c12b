#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// Chapter 5 of the standard land-and-building income format: Ⅰ the cost
// price (section １, then section ２ on a page of its own), Ⅱ the income
// price and, on a new page, Ⅲ the value decision with its texts.
void PrintStdShuekiKatei(clsPrintRpt& run, std::int32_t group);
// A heading line of the income formats' chapter: 12 pt, one 6 mm line, left-aligned.
void PrintKateiHeading(clsPrintRpt& run, double x, const QString& words, bool bold);
