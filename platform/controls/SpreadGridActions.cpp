/*
 * Carries out numbered sheet actions on the position and border settings held in the grid's
 * members, and moves text between the selection and the clipboard. setAction is the entry point:
 * it reads col_, row_, col2_ and row2_, so these must be set before the action is. Column and row
 * changes go to the model first, and the view's lines and current cell are brought into step
 * afterwards. Copy, cut and paste all take their rectangle from block(), which reads the live
 * selection and falls back to the active cell. Cells count from 1 here, while Qt indexes count
 * from 0.
 */
#include "platform/controls/SpreadGrid.h"

#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadGridImpl.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/notice/Beep.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QClipboard>

#include <algorithm>
#include <climits>

using namespace spread;
using namespace spread::gridimpl;

// ---------------------------------------------------------------- actions

void SpreadGrid::setAction(int action)
{
    switch (action) {
    case ActionActiveCell:
        checkCell(col_, row_);
        setActiveCell(col_, row_);
        break;
    case ActionGotoCell:
        checkCell(col_, row_);
        // Positions below 1 have no model index to scroll to. Column 3, row 5 becomes index(4, 2).
        if (col_ >= 1 && row_ >= 1) {
            attachView();
            scrollTo(model_->index(row_ - 1, col_ - 1));
        }
        break;
    case ActionSelectBlock:
        selectBlock(col_, row_, col2_, row2_);
        break;
    case ActionDeleteCol:
    case ActionInsertCol: {
        // Only the columns count: a Row left beyond a shrunken sheet is no error here.
        const SpreadTarget t = resolveTarget(col_, 0, blockMode_ ? col2_ : col_, 0, maxCols(), maxRows());
        if (t.isEmpty())
            break;
        // Column 0 is not a data column, so a target that starts there is cut to start at 1. With
        // t.col1 = 0 and t.col2 = 3, first is 1 and three columns are deleted or inserted.
        const int first = std::max(t.col1, 1);
        {
            // The inner block limits the Counter on programmatic_ to the model call; it is gone
            // again before the lines and the current cell are synchronised.
            Counter c(programmatic_);
            if (action == ActionDeleteCol)
                model_->deleteColsAt(first, t.col2 - first + 1);
            else
                model_->insertColsAt(first, t.col2 - first + 1);
        }
        // maxCols() is read again because the model call may have changed it, and the range starts
        // at 1 because columns behind the change have shifted.
        syncLines(Qt::Horizontal, 1, maxCols());
        syncCurrent();
        break;
    }
    case ActionDeleteRow:
    case ActionInsertRow: {
        const SpreadTarget t = resolveTarget(0, row_, 0, blockMode_ ? row2_ : row_, maxCols(), maxRows());
        if (t.isEmpty())
            break;
        // The same cut as for columns. Rows 4 to 6 give first = 4 and a count of 6 - 4 + 1 = 3.
        const int first = std::max(t.row1, 1);
        {
            Counter c(programmatic_);
            if (action == ActionDeleteRow)
                model_->deleteRowsAt(first, t.row2 - first + 1);
            else
                model_->insertRowsAt(first, t.row2 - first + 1);
        }
        syncLines(Qt::Vertical, 1, maxRows());
        syncCurrent();
        break;
    }
    case ActionClearText:
        model_->clearText(target());
        break;
    case ActionDeselectBlock:
        clearSelection();
        break;
    case ActionSetBorder:
        applyBorders(target());
        break;
    case ActionClipboardCopy:
        copySelection(false);
        break;
    case ActionClipboardCut:
        copySelection(true);
        break;
    case ActionClipboardPaste:
        pasteText(QApplication::clipboard()->text());
        break;
    default:
        vb::raise(vb::ErrInvalidProperty);
    }
}

// Draws with the current borderStyle_ and borderColor_. The four side bits set that edge on the
// cells of the target, while BorderOutline sets just the outer edges; both kinds may be combined
// in one call.
void SpreadGrid::applyBorders(const SpreadTarget& t)
{
    if (t.isEmpty())
        return;
    const SpreadBorder b{borderStyle_, borderColor_};
    const int bits = borderType_;
    // One pass over the formats covers whichever side bits are set. Edges whose bit is clear keep
    // the border they had.
    if (bits & (BorderLeft | BorderRight | BorderTop | BorderBottom)) {
        model_->modifyFormat(t, [&](SpreadCellFormat& f) {
            if (bits & BorderLeft)
                f.borderLeft = b;
            if (bits & BorderRight)
                f.borderRight = b;
            if (bits & BorderTop)
                f.borderTop = b;
            if (bits & BorderBottom)
                f.borderBottom = b;
        });
    }
    // The outline is four strips, each one cell thick. For columns 2 to 4 and rows 3 to 6, the
    // left edge goes to column 2 of rows 3 to 6 and the top edge to row 3 of columns 2 to 4. A
    // single cell is its own strip four times and gets all four edges.
    if (bits & BorderOutline) {
        SpreadTarget e = t;
        // A strip no longer spans what the whole target did, so the whole-row and whole-column
        // marks are dropped and its bounds alone describe it.
        e.allRows = e.allCols = false;
        e.col2 = t.col1;
        model_->modifyFormat(e, [&](SpreadCellFormat& f) { f.borderLeft = b; });
        e = t;
        e.allRows = e.allCols = false;
        e.col1 = t.col2;
        model_->modifyFormat(e, [&](SpreadCellFormat& f) { f.borderRight = b; });
        e = t;
        e.allRows = e.allCols = false;
        e.row2 = t.row1;
        model_->modifyFormat(e, [&](SpreadCellFormat& f) { f.borderTop = b; });
        e = t;
        e.allRows = e.allCols = false;
        e.row1 = t.row2;
        model_->modifyFormat(e, [&](SpreadCellFormat& f) { f.borderBottom = b; });
    }
}

// Gives the smallest rectangle around the whole selection, in cells counted from 1. Separate
// ranges are merged, so it can contain cells that are not selected.
void SpreadGrid::block(int* c1, int* r1, int* c2, int* r2) const
{
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty()) {
        *c1 = *c2 = activeCol();
        *r1 = *r2 = activeRow();
        return;
    }
    // The starting values lose to any real range, and the selection is known not to be empty here.
    // Ranges at rows 2-3, columns 0-1 and at row 6, column 4 give columns 1 to 5 and rows 3 to 7.
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QItemSelectionRange& range : sel) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    *c1 = left + 1;
    *r1 = top + 1;
    *c2 = right + 1;
    *r2 = bottom + 1;
}

// Like its three siblings, reads one bound from selectedBlock(), so the answer is -1 when the
// selection spans the full width of the sheet.
int SpreadGrid::selBlockCol() const
{
    int c1, r1, c2, r2;
    selectedBlock(c1, r1, c2, r2);
    return c1;
}

int SpreadGrid::selBlockCol2() const
{
    int c1, r1, c2, r2;
    selectedBlock(c1, r1, c2, r2);
    return c2;
}

int SpreadGrid::selBlockRow() const
{
    int c1, r1, c2, r2;
    selectedBlock(c1, r1, c2, r2);
    return r1;
}

int SpreadGrid::selBlockRow2() const
{
    int c1, r1, c2, r2;
    selectedBlock(c1, r1, c2, r2);
    return r2;
}

void SpreadGrid::copySelection(bool cut)
{
    int c1, r1, c2, r2;
    block(&c1, &r1, &c2, &r2);
    if (c1 < 1 || r1 < 1)
        return;
    // A block that shows no cell has nothing to copy: what the user has on
    // the clipboard stays, and a cut clears nothing.
    const QString text = model_->blockText(c1, r1, c2, r2);
    if (text.isEmpty())
        return;
    // The text reaches the clipboard before a cut clears anything, so the cells' contents are
    // already kept elsewhere.
    QApplication::clipboard()->setText(text);
    if (!cut)
        return;
    // Only what was copied is cleared: a hidden cell keeps what the screen
    // keeps there.
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (!model_->isShown(c, r) || !model_->takesInput(c, r))
                continue;
            // A cell whose value did not change, according to the model, sends no change signal.
            if (model_->setValue(c, r, QString()))
                emit change(c, r);
        }
    }
}

void SpreadGrid::pasteText(const QString& text)
{
    if (text.isEmpty())
        return;
    int c1, r1, c2, r2;
    block(&c1, &r1, &c2, &r2);
    if (c1 < 1 || r1 < 1)
        return;
    int refused = 0;
    // The model finishes the whole paste before the first signal goes out, so a handler sees the
    // final contents. A point holds the column in x and the row in y.
    for (const QPoint& p : model_->pasteText(c1, r1, text, &refused))
        emit change(p.x(), p.y());
    // One beep stands for the whole paste, however many cells refused their text.
    if (refused > 0)
        ui::beep();
}
