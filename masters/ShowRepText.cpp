/*
 * Runs the marker picker modally, then writes its result into the control it was given. A grid's
 * editing state is read before the picker opens and restored afterwards if it was lost, so the
 * marker lands at the old caret; a text box needs no such step. An empty marker or a destroyed
 * control ends the call before anything is written.
 */
#include "masters/ShowRepText.h"

#include "common/widgets/FormLifetime.h"
#include "masters/frmDlgRepText.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImEdit.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"

#include <QPointer>

namespace {

// The active cell of the grid, when it takes a marker: unlocked and a multi-line edit cell.
bool repTextCellTakes(SpreadGrid& grid)
{
    const int col = grid.activeCol();
    const int row = grid.activeRow();
    if (col < 1 || row < 1 || grid.isCellLocked(col, row))
        return false;
    // cellType() and typeEditMultiLine() take no cell, so the grid's current column and row must
    // point at it first.
    grid.setCol(col);
    grid.setRow(row);
    return grid.cellType() == spread::TypeEdit && grid.typeEditMultiLine();
}

}  // namespace

void ShowRepText(QWidget* control)
{
    // Turns null if the control is destroyed while the picker is open; the raw pointers are used
    // only after that check.
    QPointer<QWidget> target = control;
    // The picker takes the focus, which ends a cell's editing: where the caret
    // was is kept so the marker still goes there.
    auto* grid = qobject_cast<SpreadGrid*>(control);
    const bool wasEditing = grid && grid->editMode();
    const int selStart = wasEditing ? grid->selStart() : 0;
    const int selLength = wasEditing ? grid->selLength() : 0;

    QWidget* picker = new frmDlgRepText;
    const QString marker = static_cast<frmDlgRepText*>(picker)->ShowForm();
    ReleaseForm(picker);
    if (marker.isEmpty() || !target)
        return;

    if (grid) {
        const bool replace = grid->editModeReplace();
        grid->setEditModeReplace(false);
        grid->setActiveCell(grid->activeCol(), grid->activeRow());
        if (repTextCellTakes(*grid)) {
            // Editing has to be on again before the selection is set, since the caret belongs to
            // the cell's editor.
            if (wasEditing && !grid->editMode()) {
                grid->setFocus(Qt::OtherFocusReason);
                grid->setEditMode(true);
                grid->setSelStart(selStart);
                grid->setSelLength(selLength);
            }
            if (grid->editMode()) {
                grid->setSelText(marker);
            } else {
                // Not being edited, the cell has no caret: "abc" becomes "abc$改ページ$".
                const int col = grid->activeCol();
                const int row = grid->activeRow();
                grid->setTextAt(col, row, grid->getTextAt(col, row) + marker);
            }
        }
        grid->setEditModeReplace(replace);
        return;
    }
    if (auto* box = qobject_cast<ctl::ImEdit*>(control)) {
        if (box->multiLine() && !ctl::isReadOnly(box))
            box->setSelText(marker);
    }
}
