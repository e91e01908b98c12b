/*
 * Offers access to cells by explicit position, without touching the col_ and row_ members that the
 * property-style calls use. Readers check the position and then look at the cell's format; writers
 * turn the position into a target and let the model change it. The block calls work through the
 * view's selection: selectBlock sets it, and copying or pasting then reads it back. Callers
 * therefore find the selection changed afterwards.
 */
#include "platform/controls/SpreadGrid.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadGridImpl.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadTypes.h"

#include <algorithm>

using namespace spread;
using namespace spread::gridimpl;

// ---------------------------------------------------------------- ctl::CellControl

int SpreadGrid::cellType(int col, int row) const
{
    checkCell(col, row);
    return model_->format(col, row).cellType;
}

bool SpreadGrid::isComboEditable(int col, int row) const
{
    checkCell(col, row);
    const SpreadCellFormat& f = model_->format(col, row);
    return f.cellType == TypeComboBox && f.comboEditable;
}

bool SpreadGrid::isCellLocked(int col, int row) const
{
    checkCell(col, row);
    return model_->format(col, row).lock;
}

void SpreadGrid::setCellLocked(int col, int row, bool locked)
{
    model_->modifyFormat(resolveTarget(col, row, col, row, maxCols(), maxRows()),
                         [locked](SpreadCellFormat& f) { f.lock = locked; });
}

void SpreadGrid::setCellForeColor(int col, int row, const QColor& color)
{
    // The colour is converted once, outside the change that the model applies to the formats.
    const int number = static_cast<int>(ctl::toVbColor(color));
    model_->modifyFormat(resolveTarget(col, row, col, row, maxCols(), maxRows()), [number](SpreadCellFormat& f) {
        f.foreColor = number;
        // Without this flag foreColor() would ignore the number and report the window text colour.
        f.hasForeColor = true;
    });
}

void SpreadGrid::clearCellText(int col, int row)
{
    model_->clearText(resolveTarget(col, row, col, row, maxCols(), maxRows()));
}

// Starts from block() and replaces full spans by -1. On a sheet of 5 columns and 20 rows, columns
// 1-5 of rows 2-3 come back as columns -1, -1 and rows 2, 3. On a sheet with a single column, the
// columns are therefore -1 for any selected cell.
void SpreadGrid::selectedBlock(int& col, int& row, int& col2, int& row2) const
{
    block(&col, &row, &col2, &row2);
    // Whole rows (columns) selected: -1 for both bounds.
    if (maxCols() > 0 && col == 1 && col2 == maxCols())
        col = col2 = -1;
    if (maxRows() > 0 && row == 1 && row2 == maxRows())
        row = row2 = -1;
}

void SpreadGrid::selectBlock(int col, int row, int col2, int row2)
{
    attachView();
    const SpreadTarget t = resolveTarget(col, row, col2, row2, maxCols(), maxRows());
    // Header positions cannot be selected, so a start of 0 moves to 1. If that leaves no cell, as
    // with a target of column 0 alone, the selection is cleared instead.
    const int c1 = std::max(t.col1, 1), r1 = std::max(t.row1, 1);
    if (c1 > t.col2 || r1 > t.row2) {
        clearSelection();
        return;
    }
    // ClearAndSelect replaces the earlier selection. select() leaves the current index alone, so
    // the active cell stays where it was.
    selectionModel()->select(QItemSelection(model_->index(r1 - 1, c1 - 1), model_->index(t.row2 - 1, t.col2 - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

void SpreadGrid::copyBlock(int col, int row, int col2, int row2)
{
    selectBlock(col, row, col2, row2);
    copySelection(false);
}

// The text goes in through the selection just made: pasteText() asks block() for the rectangle, so
// the order of the two calls matters.
void SpreadGrid::pasteBlock(int col, int row, int col2, int row2, const QString& text)
{
    selectBlock(col, row, col2, row2);
    pasteText(text);
}
