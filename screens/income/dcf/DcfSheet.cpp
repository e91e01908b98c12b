/*
 * Keeps a table of cells in one flat vector, row after row, beside vectors of column and row lines
 * whose entry 0 is the corner. A cell's place follows from the column count, so a change of size
 * has to bring cells, lines and counts into step together. SetNumber and SetText set a cell's
 * value and shown text as a pair, while StoreText and TakeStored carry it to and from stored text
 * according to its kind.
 */
#include "screens/income/dcf/DcfSheet.h"

#include "common/Rounding.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTDList.h"

#include <stdexcept>

void DcfSheet::Resize(int rows, int cols, Kind kind)
{
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (Cell& c : cells)
        c.kind = kind;
    // At still reads with the old column count while the target index uses the new one. That is
    // why rows_ and cols_ change only after this copy.
    for (int r = 1; r <= std::min(rows, rows_); ++r) {
        for (int c = 1; c <= std::min(cols, cols_); ++c)
            cells[static_cast<std::size_t>((r - 1) * cols + (c - 1))] = At(c, r);
    }
    rows_ = rows;
    cols_ = cols;
    cells_ = std::move(cells);
    colLines_.resize(static_cast<std::size_t>(cols) + 1);
    rowLines_.resize(static_cast<std::size_t>(rows) + 1);
}

void DcfSheet::InsertRow(int before)
{
    // A position past the end becomes rows_ + 1, which appends the row.
    before = std::clamp(before, 1, rows_ + 1);
    std::vector<Cell> blank(static_cast<std::size_t>(cols_));
    // The new row takes the kinds and looks of the row it pushes down (or the one above).
    const int model = before <= rows_ ? before : rows_;
    // In a sheet without rows the model is 0, the loop does not run and the new cells keep their
    // defaults. Value, text, tag, lock, colour and alignment are not copied.
    for (int c = 1; c <= cols_ && model >= 1; ++c) {
        const Cell& m = At(c, model);
        Cell& b = blank[static_cast<std::size_t>(c - 1)];
        b.kind = m.kind;
        b.format = m.format;
        b.maxLength = m.maxLength;
        b.minValue = m.minValue;
        b.maxValue = m.maxValue;
    }
    cells_.insert(cells_.begin() + (before - 1) * cols_, blank.begin(), blank.end());
    // The row lines need no minus one, since their entry 0 is the corner: row 3 is entry 3 here,
    // but starts at 2 * cols_ among the cells.
    rowLines_.insert(rowLines_.begin() + before, Line());
    ++rows_;
}

void DcfSheet::DeleteRow(int row)
{
    if (row < 1 || row > rows_)
        return;
    cells_.erase(cells_.begin() + (row - 1) * cols_, cells_.begin() + row * cols_);
    rowLines_.erase(rowLines_.begin() + row);
    --rows_;
}

DcfSheet::Line& DcfSheet::ColLine(int col)
{
    // Column 0 is accepted; a column outside the sheet throws.
    return colLines_.at(static_cast<std::size_t>(col));
}

const DcfSheet::Line& DcfSheet::ColLine(int col) const
{
    return colLines_.at(static_cast<std::size_t>(col));
}

DcfSheet::Line& DcfSheet::RowLine(int row)
{
    return rowLines_.at(static_cast<std::size_t>(row));
}

const DcfSheet::Line& DcfSheet::RowLine(int row) const
{
    return rowLines_.at(static_cast<std::size_t>(row));
}

DcfSheet::Cell& DcfSheet::At(int col, int row)
{
    if (!Contains(col, row))
        throw std::out_of_range("cell outside the grid");
    return cells_[static_cast<std::size_t>(index(col, row))];
}

const DcfSheet::Cell& DcfSheet::At(int col, int row) const
{
    if (!Contains(col, row))
        throw std::out_of_range("cell outside the grid");
    return cells_[static_cast<std::size_t>(index(col, row))];
}

void DcfSheet::SetNumber(int col, int row, double value)
{
    Cell& c = At(col, row);
    c.value = value;
    c.text = vb::Format(value, c.format);
}

void DcfSheet::SetText(int col, int row, const QString& text)
{
    Cell& c = At(col, row);
    // The text is cut first, so that the value is read from what the cell really keeps.
    c.text = text.left(c.maxLength);
    c.value = CnvNumVal(vb::Variant(c.text));
}

double DcfSheet::Number(int col, int row) const
{
    const Cell& c = At(col, row);
    if (c.kind == Kind::Edit || c.kind == Kind::Combo || c.kind == Kind::Static)
        return CnvNumVal(vb::Variant(c.text));
    // The value is returned in full, whatever the format hides: 12.34 shown as 12 still counts as
    // 12.34.
    return c.value;
}

QString DcfSheet::Text(int col, int row) const
{
    return At(col, row).text;
}

bool DcfSheet::Stored(const Cell& cell)
{
    return cell.kind != Kind::Static;
}

bool DcfSheet::RowHoldsData(int row) const
{
    for (int c = 1; c <= cols_; ++c) {
        const Cell& cell = At(c, row);
        switch (cell.kind) {
        case Kind::Edit:
            if (!cell.text.isEmpty())
                return true;
            break;
        case Kind::Number: case Kind::Check: case Kind::Combo: case Kind::Date: case Kind::Time:
            // The test runs on the text that would be stored, so a cleared check box, stored as 0,
            // does not keep a row. A list entry counts only if it reads as a number other than 0.
            if (CnvNumVal(vb::Variant(StoreText(cell))) != 0)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

QString DcfSheet::StoreText(const Cell& cell)
{
    switch (cell.kind) {
    case Kind::Edit:
    case Kind::Combo:
        return cell.text;
    case Kind::Check:
        return cell.value != 0 ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Number:
        // The value the cell holds, whatever its format shows.
        return ClsTDList::NumberText(cell.value);
    default:
        // The shown text read as a number: separators go, a point stays.
        return ClsTDList::NumberText(CnvNumVal(vb::Variant(cell.text)));
    }
}

void DcfSheet::TakeStored(Cell& cell, const QString& data)
{
    switch (cell.kind) {
    case Kind::Static:
        // A static cell keeps its caption, whatever was stored.
        return;
    case Kind::Edit:
    case Kind::Combo:
        cell.text = data.left(cell.maxLength);
        cell.value = CnvNumVal(vb::Variant(cell.text));
        return;
    case Kind::Check:
        cell.value = vb::Val(data) != 0 ? 1 : 0;
        cell.text = cell.value != 0 ? QStringLiteral("1") : QStringLiteral("0");
        return;
    default:
        cell.value = vb::Val(data);
        cell.text = vb::Format(cell.value, cell.format);
        return;
    }
}

void DcfSheet::ClearCells()
{
    for (Cell& c : cells_) {
        c.value = 0;
        c.text.clear();
        c.tag.clear();
    }
}
