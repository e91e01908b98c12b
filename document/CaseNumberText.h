#pragma once

#include <QString>
#include <cstdint>

// The case number of a report heading as the lists show it: era, the year
// right-aligned in 2, "年", the symbol, "第", the number right-aligned in 6
// (a longer one as it is) and "号"; empty when all four parts are empty or 0.
QString CaseNumberText(const QString& era, std::int32_t year, const QString& symbol, const QString& number);
