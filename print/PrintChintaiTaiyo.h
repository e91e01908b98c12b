#pragma once

#include <QString>
#include <cstdint>

class clsPrintRpt;

// The lease terms of a farmland group, from its group row, as the table
// "賃貸借の態様（農地）" on a new page; rows with an empty value are left out, and
// nothing is printed without a group row or without any value.
void PrintChintaiTaiyo(clsPrintRpt& run, std::int32_t group);
// One row (caption at 30 mm, value at 71 mm, n × 5 mm high, at least
// `minHeight`); the table's heading first while `heading` is set. A value of
// 53 lines or more goes in pieces of what fits, then of 52 lines.
void PrintChintaiRow(clsPrintRpt& run, std::int32_t group, double minHeight, const QString& caption,
                     const QString& value, bool& heading);
