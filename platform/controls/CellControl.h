#pragma once

#include "platform/controls/FocusCellWalker.h"

class QColor;
class QString;

namespace ctl {

// What the edit commands, the form initialisation, the editable switch and
// the input-method helper ask of a spreadsheet grid. The grid widget
// implements it; -1 stands for all columns or all rows where noted.
class CellControl : public FocusCellWalker {
public:
    // Cell types by the grid's own numbers.
    enum CellType : int {
        TypeDate = 0,
        TypeEdit = 1,
        TypeFloat = 2,
        TypeInteger = 3,
        TypePic = 4,
        TypeStaticText = 5,
        TypeTime = 6,
        TypeButton = 7,
        TypeComboBox = 8,
        TypePicture = 9,
        TypeCheckBox = 10,
        TypeOwnerDrawn = 11,
    };

    virtual int cellType(int col, int row) const = 0;
    // A combo-box cell into which the user may type.
    virtual bool isComboEditable(int col, int row) const = 0;
    virtual bool isCellLocked(int col, int row) const = 0;
    virtual void setCellLocked(int col, int row, bool locked) = 0;
    virtual void setCellForeColor(int col, int row, const QColor& color) = 0;
    // Clears the text of the cell, or of all cells with -1 (the grid's action 12).
    virtual void clearCellText(int col, int row) = 0;

    // True while a cell editor is open.
    virtual bool isEditing() const = 0;
    // The selected text of the open editor, and replacing it.
    virtual QString editSelText() const = 0;
    virtual void setEditSelText(const QString& text) = 0;
    // The length of the open editor's text, and selecting in it; nothing
    // without an open editor.
    virtual int editTextLength() const = 0;
    virtual void setEditSelection(int start, int length) = 0;

    // The selected block as the grid reports it: -1 for a bound of a
    // selection that covers whole columns or rows.
    virtual void selectedBlock(int& col, int& row, int& col2, int& row2) const = 0;
    // Selects the block and copies its text to the clipboard (actions 2 and 22).
    virtual void copyBlock(int col, int row, int col2, int row2) = 0;
    // Selects the block and pastes the text into it (actions 2 and 24).
    virtual void pasteBlock(int col, int row, int col2, int row2, const QString& text) = 0;

    // Whether the block selection stays shown when the grid loses the focus.
    virtual void setRetainSelBlock(bool retain) = 0;
    // The action of Enter while a cell is edited (1, 2, 3 or 5).
    virtual void setEditEnterAction(int code) = 0;
};

}  // namespace ctl
