#pragma once

#include "db/TableRecordOf.h"

#include <QString>
#include <cstdint>
#include <vector>

// One row of T_DLIST: one cell of one grid (F_SS_INDEX) of the DCF sheet of an
// income node (report, node), placed by F_ROW and F_COL, its content as text in
// F_DATA. The record has no defaults and is not cleared when it is created: its
// values stay unset (read as 0 or "") until set.
class ClsTDList : public TableRecordOf<ClsTDList> {
public:
    // Columns of T_DLIST in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_SS_INDEX", "表番号", "Integer", 0, 0},
        {5, "F_ROW", "行番号", "Long", 0, 0},
        {6, "F_COL", "列番号", "Long", 0, 0},
        {7, "F_DATA", "値", "String", 255, 255},
    };

    ClsTDList();
    static const schema::TableDef& tableDef();

    // The stored grids of the sheet are 2 to 21.
    static constexpr int kFirstGrid = 2;
    static constexpr int kLastGrid = 21;
    // The cash-flow grid, whose column 1 holds the screen's own labels.
    static constexpr int kCashFlowGrid = 17;

    // One stored cell: the grid's number, the cell's place and its text (an
    // edit or combo cell's text, any other cell's value as NumberText writes it).
    struct Cell {
        int grid = 0;
        int col = 0;
        int row = 0;
        QString data;
        bool operator==(const Cell&) const = default;
    };
    using Cells = std::vector<Cell>;

    // Replaces the node's cells by `cells` in one transaction, in their order;
    // cells of grids outside 2 to 21 are passed over. Codes are drawn on the
    // open table. On failure the old cells stay and the error reaches the
    // caller. Gives the number of cells written.
    static int SaveCells(dao::Database& db, std::int32_t report, std::int32_t node, const Cells& cells);
    // The node's stored cells by grid, row and column.
    static Cells LoadCells(dao::Database& db, std::int32_t report, std::int32_t node);
    // Cells a load leaves as the screen laid them out: the cash-flow grid's labels.
    static bool IsScreenLabel(const Cell& cell) { return cell.grid == kCashFlowGrid && cell.col == 1; }

    // A numeric cell's value as F_DATA holds it: plain digits with "." and no
    // grouping, which the run time's Val reads back as the same double.
    static QString NumberText(double value);
};
