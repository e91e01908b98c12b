/*
 * Stands in for a real grid so that tests can run the grid helpers and then see what they did.
 * Tests seed the public maps, sets and flags directly, and the overrides that answer a helper's
 * questions read those same members. Calls that change state update the members, while block and
 * edit-selection calls only add a line to the log and move no text. Columns and rows count from 1,
 * with the column first in every key.
 */
#pragma once

#include "platform/controls/CellControl.h"

#include <QColor>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

// A grid for the tests of the Enter order and the edit commands: cells held
// in maps, every call the helpers make recorded.
class FakeGrid : public QWidget, public ctl::CellControl {
public:
    using Cell = QPair<int, int>;

    FakeGrid(int cols, int rows, QWidget* parent = nullptr) : QWidget(parent), cols_(cols), rows_(rows)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

    int maxCols() const override { return cols_; }
    int maxRows() const override { return rows_; }
    int activeCol() const override { return col_; }
    int activeRow() const override { return row_; }
    bool isColHidden(int col) const override { return hiddenCols.contains(col); }
    bool isRowHidden(int row) const override { return hiddenRows.contains(row); }
    void setActiveCell(int col, int row) override
    {
        col_ = col;
        row_ = row;
    }

    // A cell without an entry counts as an edit cell, so a test lists only the cells of other
    // kinds.
    int cellType(int col, int row) const override { return types.value({col, row}, TypeEdit); }
    bool isComboEditable(int col, int row) const override { return editableCombos.contains({col, row}); }
    bool isCellLocked(int col, int row) const override { return locked.contains({col, row}); }
    void setCellLocked(int col, int row, bool on) override
    {
        if (on)
            locked.insert({col, row});
        else
            locked.remove({col, row});
    }
    void setCellForeColor(int col, int row, const QColor& c) override { foreColors[{col, row}] = c; }
    void clearCellText(int col, int row) override
    {
        calls << QStringLiteral("clear %1,%2").arg(col).arg(row);
        // Only the pair -1,-1 empties the whole grid. A single -1, as in column 2 with row -1, is
        // looked up as an ordinary key and removes nothing unless that very key was stored.
        if (col == -1 && row == -1)
            texts.clear();
        else
            texts.remove({col, row});
    }

    bool isEditing() const override { return editing; }
    QString editSelText() const override { return editSel; }
    void setEditSelText(const QString& t) override { calls << QStringLiteral("editSel ") + t; }
    // The length is 3 during editing whatever editSel holds, so a test that expects "select all"
    // must expect 3.
    int editTextLength() const override { return editing ? 3 : 0; }
    void setEditSelection(int start, int length) override
    {
        calls << QStringLiteral("editSelect %1 %2").arg(start).arg(length);
    }

    void selectedBlock(int& c, int& r, int& c2, int& r2) const override
    {
        c = sel[0];
        r = sel[1];
        c2 = sel[2];
        r2 = sel[3];
    }
    void copyBlock(int c, int r, int c2, int r2) override
    {
        calls << QStringLiteral("copy %1,%2,%3,%4").arg(c).arg(r).arg(c2).arg(r2);
    }
    void pasteBlock(int c, int r, int c2, int r2, const QString& t) override
    {
        // The text is appended after the numbers are filled in, so a "%1" inside pasted text is
        // not taken for a placeholder.
        calls << QStringLiteral("paste %1,%2,%3,%4 ").arg(c).arg(r).arg(c2).arg(r2) + t;
    }
    void setRetainSelBlock(bool on) override { retainSelBlock = on; }
    void setEditEnterAction(int code) override { enterAction = code; }

    QSet<int> hiddenCols, hiddenRows;
    QSet<Cell> locked, editableCombos;
    QMap<Cell, int> types;
    QMap<Cell, QString> texts;
    QMap<Cell, QColor> foreColors;
    bool editing = false;
    QString editSel;
    // Holds first column, first row, last column, last row as selectedBlock hands them out; the
    // default is the single cell 1,1.
    int sel[4] = {1, 1, 1, 1};
    // Starts true, so a test that finds it false knows that a call turned it off.
    bool retainSelBlock = true;
    int enterAction = 0;
    QStringList calls;

private:
    int cols_, rows_;
    int col_ = 1, row_ = 1;
};
