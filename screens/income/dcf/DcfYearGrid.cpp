/*
 * Sets up and fills cells of the year grids through static helpers without state of their own.
 * Layout helpers change kinds and looks but not contents; Put and Read tolerate positions outside
 * the grid.
 */
#include "screens/income/dcf/DcfYearGrid.h"

#include "common/Rounding.h"
#include "platform/vb/VbRuntime.h"

void DcfYearGrid::Amount(DcfSheet::Cell& cell, double limit)
{
    cell.kind = DcfSheet::Kind::Number;
    cell.format = QStringLiteral("#,##0");
    cell.minValue = -limit;
    cell.maxValue = limit;
}

void DcfYearGrid::Rate(DcfSheet::Cell& cell, int decimals, double limit)
{
    cell.kind = DcfSheet::Kind::Number;
    // Two decimals give the format #,##0.00.
    cell.format = QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'));
    cell.minValue = -limit;
    cell.maxValue = limit;
}

void DcfYearGrid::Text(DcfSheet::Cell& cell, int maxLength)
{
    cell.kind = DcfSheet::Kind::Edit;
    cell.maxLength = maxLength;
}

void DcfYearGrid::Look(DcfSheet::Cell& cell, bool locked, int color)
{
    cell.locked = locked;
    cell.color = color;
}

void DcfYearGrid::Column(DcfSheet& sheet, int col, const QString& header, const QString& hint, double width)
{
    DcfSheet::Line& line = sheet.ColLine(col);
    line.header = header;
    line.hint = hint;
    line.width = width;
}

QString DcfYearGrid::Num(double v)
{
    return vb::CStr(v);
}

double DcfYearGrid::Yen(double v)
{
    std::int16_t position = 0;
    return HasuShori(v, 0, position);
}

double DcfYearGrid::Read(const DcfSheet& sheet, int col, int row)
{
    // The test has to come first, because Number throws for a cell outside the grid.
    return sheet.Contains(col, row) ? sheet.Number(col, row) : 0.0;
}

void DcfYearGrid::Put(DcfSheet& sheet, int col, int row, double value, const QString& tag)
{
    if (!sheet.Contains(col, row))
        return;
    // SetNumber does not touch the tag, so the formula is set beside it; otherwise the cell would
    // keep an older one.
    sheet.SetNumber(col, row, value);
    sheet.At(col, row).tag = tag;
}

QString DcfYearGrid::YearRow(int y)
{
    // Year 5 gives a space, 5 and the suffix, as wide as year 12.
    return QStringLiteral("%1年").arg(y, 2);
}
