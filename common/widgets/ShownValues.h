#pragma once

#include <QString>

#include <vector>

class QWidget;

// What a window's input fields show, field by field and its grids cell by
// cell, in one order (the order of its children): compared with what it
// showed right after its read, it tells whether the user typed anything.
// Taken once the window shows all it read and computed from it, and again
// after every read.
struct ShownValue {
    QWidget* field = nullptr;  // the field, or the grid the cell is of
    QString value;
    int col = 0;  // a grid's cell (0: a field, or a cell being edited)
    int row = 0;
};
using ShownValues = std::vector<ShownValue>;

ShownValues ListShownValues(const QWidget* window);

// The value one field shows, as ListShownValues gives it.
QString ShownValueText(const QWidget* field);
// The value put back into its field or cell as ListShownValues gave it, as
// the user's typing would leave it: the window follows the change (a grid
// reports its cell changed).
void PutShownValue(const ShownValue& v);
// Whether the user can type in it (a grid's unlocked cell, a field not read-only).
bool TypedIn(const ShownValue& v);

// Whether the values are the same, field by field (a grid's cell, or a field
// the user can type in).
bool SameShownValues(const ShownValues& a, const ShownValues& b);
