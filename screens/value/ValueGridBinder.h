#pragma once

class ClaSpread;
class ValueGrid;

// A value screen's table on its grid: captions, widths, hidden columns and
// cell types from the table's columns; values, texts, locks and colours of
// the cells; a typed cell read back into the table. A number the table could
// not hold shows empty; the first grid to show one gives one error box.
class ValueGridBinder {
public:
    static void Setup(ClaSpread& spread, const ValueGrid& table);
    static void Show(ClaSpread& spread, const ValueGrid& table);
    static void ShowRow(ClaSpread& spread, const ValueGrid& table, int row);
    static void Read(const ClaSpread& spread, ValueGrid& table, int col, int row);
    // The row as high as its text needs; `minTwips` when it holds no text.
    static void FitRowHeight(ClaSpread& spread, int row, int minTwips);

private:
    static void showCells(ClaSpread& spread, const ValueGrid& table, int row);
    static void reportUnheld(ClaSpread& spread, const ValueGrid& table);
};
