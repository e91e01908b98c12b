#pragma once

#include "common/Rounding.h"
#include "platform/vb/VbRuntime.h"

#include <QStringList>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>

// The steps both income breakdowns compute with, without widgets.

// A step that cannot be computed (an overflow) leaves its value as it was
// and the computation goes on.
inline void BreakdownStep(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// HasuShori of a value that is not needed afterwards.
inline double BreakdownRound(double v, std::int32_t method, std::int16_t position)
{
    return HasuShori(v, method, position);
}

// A rent-roll cell as a number; empty or unreadable is 0.
inline double BreakdownCell(const QStringList& row, int col)
{
    return col < row.size() ? CnvNumVal(vb::Variant(row[col])) : 0.0;
}

// 階数倍 as a 16-bit whole number (halves to even); 0 or unreadable counts once.
inline double BreakdownMultiplier(const QStringList& row, int col)
{
    double m = 0;
    BreakdownStep([&] { m = vb::CInt(BreakdownCell(row, col)); });
    return m == 0 ? 1 : m;
}

// A number box's value by index; a box never set is 0.
inline double BreakdownNumber(const std::map<int, double>& num, int index)
{
    const auto it = num.find(index);
    return it == num.end() ? 0.0 : it->second;
}

// A unit row of a cleared grid: every cell empty, 階数倍 1.
inline QStringList BreakdownEmptyRow(int columnCount, int multiplierCol)
{
    QStringList row;
    for (int c = 0; c <= columnCount; ++c)
        row << QString();
    row[multiplierCol] = QStringLiteral("1");
    return row;
}

// The totals row from the sums of the rows other than parking: a cell with
// nothing summed, or a sum of 0, stays empty.
inline QStringList BreakdownTotals(const std::map<int, double>& sums, int columnCount)
{
    QStringList totals;
    for (int c = 0; c <= columnCount; ++c) {
        const auto it = sums.find(c);
        totals << (it != sums.end() && it->second != 0 ? vb::CStr(it->second) : QString());
    }
    return totals;
}
