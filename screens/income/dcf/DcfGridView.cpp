#include "screens/income/dcf/DcfGridView.h"

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbRuntime.h"

#include <QFontMetrics>
#include "screens/income/dcf/DcfSheet.h"

namespace {

int dcfCellType(DcfSheet::Kind kind)
{
    switch (kind) {
    case DcfSheet::Kind::Edit: return spread::TypeEdit;
    case DcfSheet::Kind::Combo: return spread::TypeComboBox;
    case DcfSheet::Kind::Static: return spread::TypeStaticText;
    case DcfSheet::Kind::Check: return spread::TypeCheckBox;
    case DcfSheet::Kind::Date: return spread::TypeDate;
    case DcfSheet::Kind::Time: return spread::TypeTime;
    case DcfSheet::Kind::Picture: return spread::TypePicture;
    case DcfSheet::Kind::Button: return spread::TypeButton;
    case DcfSheet::Kind::OwnerDrawn: return spread::TypeOwnerDrawn;
    case DcfSheet::Kind::Number: break;
    }
    return spread::TypeFloat;
}

// Headers, widths, hidden lines and rules of a laid-out sheet.
void dcfLines(const DcfSheet& sheet, SpreadGrid& grid)
{
    const QFontMetrics metrics = grid.fontMetrics();
    // A character of a width is a digit at least: amounts are what the columns hold.
    const int charPx = std::max({6, metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0'))});
    // A year's header in two lines, the year above its caption, each line within the column.
    grid.setRowHeight(0, (2 * metrics.lineSpacing() + 8) * 15);
    for (int c = 1; c <= sheet.Cols(); ++c) {
        const DcfSheet::Line& line = sheet.ColLine(c);
        QString header = line.header;
        const int space = int(header.indexOf(QLatin1Char(' ')));
        if (space > 0)
            header[space] = QLatin1Char('\n');
        grid.setTextAt(c, 0, header);
        int widest = 0;
        for (const QString& part : header.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(part));
        if (line.width > 0)
            grid.setColWidth(c, std::max(line.width * charPx, double(widest)) * 15 + 8 * 15);
        if (grid.isColHidden(c) != line.hidden)
            grid.setColHidden(c, line.hidden);
    }
    int headerPx = 0;
    for (int r = 1; r <= sheet.Rows(); ++r) {
        const DcfSheet::Line& line = sheet.RowLine(r);
        grid.setTextAt(0, r, line.header);
        headerPx = std::max(headerPx, metrics.horizontalAdvance(line.header));
        if (grid.isRowHidden(r) != line.hidden)
            grid.setRowHidden(r, line.hidden);
        // A height in points, never below the text's line.
        const double twips = line.height > 0 ? std::max(line.height * 20, (metrics.lineSpacing() + 4) * 15.0)
                                             : 20 * 15.0;
        if (grid.rowHeight(r) != twips)
            grid.setRowHeight(r, twips);
    }
    // Row headers as wide as the widest ("資本的支出").
    grid.setColWidth(0, std::max(3 * charPx, headerPx + 10) * 15);
    auto rule = [&grid](int col, int row, int col2, int row2, int side, int color = 0) {
        grid.setCol(col);
        grid.setRow(row);
        grid.setCol2(col2);
        grid.setRow2(row2);
        grid.setBlockMode(true);
        grid.setCellBorderType(side);
        grid.setCellBorderStyle(spread::BorderStyleSolid);
        grid.setCellBorderColor(color);
        grid.setAction(spread::ActionSetBorder);
        grid.setBlockMode(false);
    };
    for (int c = 1; c <= sheet.Cols(); ++c) {
        if (sheet.ColLine(c).rule && sheet.Rows() > 0)
            rule(c, 1, c, sheet.Rows(), spread::BorderLeft);
    }
    for (int r = 1; r <= sheet.Rows(); ++r) {
        if (sheet.RowLine(r).rule && sheet.Cols() > 0)
            rule(1, r, sheet.Cols(), r, spread::BorderBottom);
        if (sheet.RowLine(r).seam && sheet.Cols() > 0)
            rule(1, r, sheet.Cols(), r, spread::BorderTop, 16777215);
    }
}

}  // namespace

namespace {

// Whether a column grows to the cell's text: numbers and what the program
// writes (locked texts, the captions of the rows); typed texts keep their width.
bool dcfGrows(const DcfSheet::Cell& cell)
{
    return cell.kind == DcfSheet::Kind::Number || (cell.kind != DcfSheet::Kind::Check && cell.locked);
}

// The column widened to the cell's text where it is narrower: no amount or
// caption of the sheet is drawn cut or smaller than the grid's font.
void dcfFitCell(const DcfSheet& sheet, SpreadGrid& grid, int c, int r)
{
    if (!dcfGrows(sheet.At(c, r)) || grid.isColHidden(c))
        return;
    const double need = grid.maxTextCellWidth(c, r);
    if (need > grid.colWidth(c))
        grid.setColWidth(c, need);
}

void dcfShowCell(const DcfSheet& sheet, SpreadGrid& grid, ClaSpread* spread, int c, int r)
{
    const DcfSheet::Cell& cell = sheet.At(c, r);
    grid.setCol(c);
    grid.setRow(r);
    if (grid.cellType() != dcfCellType(cell.kind))
        grid.setCellType(dcfCellType(cell.kind));
    if (cell.kind == DcfSheet::Kind::Number) {
        grid.setTypeFloatSeparator(true);
        grid.setTypeFloatDecimalPlaces(cell.format.contains(QLatin1Char('.'))
                                           ? int(cell.format.size() - cell.format.indexOf(QLatin1Char('.')) - 1)
                                           : 0);
        grid.setTypeFloatMin(cell.minValue);
        grid.setTypeFloatMax(cell.maxValue);
    } else if (cell.kind == DcfSheet::Kind::Edit) {
        grid.setTypeMaxEditLen(cell.maxLength);
    }
    if (cell.hAlign >= 0 && grid.typeHAlign() != cell.hAlign)
        grid.setTypeHAlign(cell.hAlign);
    grid.setLock(cell.locked);
    grid.setForeColor(cell.color);
    // A number cell never given a value shows nothing, as the grid left it.
    if (cell.kind == DcfSheet::Kind::Number && cell.text.isEmpty() && cell.value == 0)
        grid.setTextAt(c, r, QString());
    else if (cell.kind == DcfSheet::Kind::Number || cell.kind == DcfSheet::Kind::Check)
        grid.setNumberAt(c, r, cell.value);
    else
        grid.setTextAt(c, r, cell.text);
    if (spread) {
        spread->setCellTag(c, r, cell.tag);
        // Sheets captioned by row (the cash flow) hint by row.
        const QString& hint = sheet.ColLine(c).hint;
        spread->setCellToolTipText(c, r, hint.isEmpty() ? sheet.RowLine(r).hint : hint);
    }
}

}  // namespace

void dcfgrid::Show(const DcfSheet& sheet, SpreadGrid& grid, ClaSpread* spread, const DcfSheet* last)
{
    if (last && last->SameFrame(sheet) && grid.maxRows() == sheet.Rows() && grid.maxCols() == sheet.Cols()) {
        for (int r = 1; r <= sheet.Rows(); ++r) {
            for (int c = 1; c <= sheet.Cols(); ++c) {
                if (!(sheet.At(c, r) == last->At(c, r))) {
                    dcfShowCell(sheet, grid, spread, c, r);
                    dcfFitCell(sheet, grid, c, r);
                }
            }
        }
        return;
    }
    if (spread) {
        spread->setMaxRows(sheet.Rows());
        spread->setMaxCols(sheet.Cols());
    } else {
        grid.setMaxRows(sheet.Rows());
        grid.setMaxCols(sheet.Cols());
    }
    // A sheet laid out by headers or by widths (the valuation table has no headers).
    bool laidOut = false;
    for (int c = 1; c <= sheet.Cols() && !laidOut; ++c)
        laidOut = !sheet.ColLine(c).header.isEmpty() || sheet.ColLine(c).width > 0;
    if (laidOut)
        dcfLines(sheet, grid);
    for (int r = 1; r <= sheet.Rows(); ++r) {
        for (int c = 1; c <= sheet.Cols(); ++c)
            dcfShowCell(sheet, grid, spread, c, r);
    }
    for (int r = 1; r <= sheet.Rows(); ++r) {
        for (int c = 1; c <= sheet.Cols(); ++c)
            dcfFitCell(sheet, grid, c, r);
    }
}

void dcfgrid::Read(const SpreadGrid& grid, DcfSheet& sheet)
{
    const int rows = std::min(grid.maxRows(), sheet.Rows());
    const int cols = std::min(grid.maxCols(), sheet.Cols());
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            DcfSheet::Cell& cell = sheet.At(c, r);
            const QString data = grid.getTextAt(c, r);
            if (cell.kind == DcfSheet::Kind::Number && data.isEmpty()) {
                // A cleared cell stays empty rather than showing 0.
                cell.value = 0;
                cell.text.clear();
            } else if (cell.kind == DcfSheet::Kind::Number || cell.kind == DcfSheet::Kind::Check) {
                const double v = vb::Val(data);
                if (v != cell.value)
                    sheet.SetNumber(c, r, v);
            } else if (cell.kind != DcfSheet::Kind::Static) {
                sheet.SetText(c, r, data);
            }
        }
    }
}
