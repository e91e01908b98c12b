#pragma once

// Cells a grid operation acts on (inclusive, grid numbering). allRows: the
// columns were addressed as whole columns, so their templates for rows added
// later change too; allCols likewise for whole rows.
struct SpreadTarget {
    int col1 = 1, row1 = 1, col2 = 0, row2 = 0;
    bool allRows = false;
    bool allCols = false;
    bool isEmpty() const { return col1 > col2 || row1 > row2; }
};
