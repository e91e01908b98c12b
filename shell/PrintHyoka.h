#pragma once

#include <QString>
#include <cstdint>
#include <vector>

struct PrintChoice;

// Prints (mode 0) or previews (mode 1) the report of the folder through the
// installed page document, at the heading's print scale; any other mode does
// nothing. A database that does not open, a missing document maker and a
// cancelled print dialog print nothing and say nothing.
void PrintHyoka(int intPrintMode, const QString& strFolder, std::int32_t lngCode);

// The document pages (from 0) of a job in printing order: uncollated each page
// of the range as many times as copies in a row, collated the range once per
// copy. The range is kept within the document.
std::vector<int> PrintPageOrder(const PrintChoice& choice, int pageCount);

// The print scale ratio of a stored F_PRINT_SCALE: 0 means full size.
double PrintScaleRatio(double printScale);
