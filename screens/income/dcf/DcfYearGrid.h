#pragma once

#include "screens/income/dcf/DcfSheet.h"

#include <QString>

// What the year grids of the income and expense pages share, without
// widgets: the cell kinds they lay out, the looks a cell takes, formula texts
// of plain decimal numbers, rounding to the yen and reading a cell that may
// lie outside the grid.
class DcfYearGrid {
public:
    static constexpr double kAmount = 99999999999.0;

    // Kinds.
    static void Amount(DcfSheet::Cell& cell, double limit = kAmount);
    static void Rate(DcfSheet::Cell& cell, int decimals, double limit);
    static void Text(DcfSheet::Cell& cell, int maxLength = DcfSheet::kMaxText);
    // Looks: locked or typed, in a colour (BGR).
    static void Look(DcfSheet::Cell& cell, bool locked, int color);
    static void Column(DcfSheet& sheet, int col, const QString& header, const QString& hint, double width);

    // A value as formula texts quote it: plain decimals, no separators.
    static QString Num(double v);
    // Half away from zero to the yen.
    static double Yen(double v);
    // A cell as a number; outside the grid 0.
    static double Read(const DcfSheet& sheet, int col, int row);
    // A computed value and its formula into a cell inside the grid.
    static void Put(DcfSheet& sheet, int col, int row, double value, const QString& tag);
    // The year row header: the number right-aligned in two characters, "年".
    static QString YearRow(int y);
};
