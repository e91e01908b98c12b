#pragma once

namespace ctl {

// A control made of cells that the Enter order walks cell by cell: the
// spreadsheet grid implements it beside its widget base class, so the focus
// order finds it with a dynamic_cast on the widget. Columns and rows count
// from 1 (0 is the header).
class FocusCellWalker {
public:
    virtual ~FocusCellWalker() = default;

    virtual int maxCols() const = 0;
    virtual int maxRows() const = 0;
    virtual int activeCol() const = 0;
    virtual int activeRow() const = 0;
    virtual bool isColHidden(int col) const = 0;
    virtual bool isRowHidden(int row) const = 0;
    // Makes the cell the active one (the grid's action 0).
    virtual void setActiveCell(int col, int row) = 0;
    // Enter's move to the cell, as a person's move: the control may refuse it
    // or go elsewhere instead (whether it went there).
    virtual bool enterCell(int col, int row)
    {
        setActiveCell(col, row);
        return true;
    }
};

}  // namespace ctl
