#pragma once

#include <QString>
#include <functional>

class ClaSpread;

// A grid's cells as a sheet stores them: one text per cell, placed by column
// and row. Which grids and which cells a sheet keeps is the caller's.

// Gives `cell` every column of every data row (ClaSpread::IsDataRow), row by
// row: edit and combo cells as their text, static-text cells not at all, any
// other cell as its value written by `numberText`. Reading moves neither the
// grid's addressed cell (Col, Row) nor its active cell. A wrapper without a
// grid gives no cells.
void ReadGridCells(const ClaSpread& grid, const std::function<QString(double)>& numberText,
                   const std::function<void(int col, int row, const QString& data)>& cell);

// Puts one stored cell back: an edit or combo cell takes the text, any other
// cell the value (the text read as a number), a static-text cell nothing.
// A cell outside the grid's current rows and columns (a layout smaller than
// the saved one) and a wrapper without a grid are passed over. Gives whether
// the cell was put.
bool PutGridCell(ClaSpread& grid, int col, int row, const QString& data);
