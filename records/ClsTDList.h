#pragma once

#include "db/TableRecord.h"

#include <QString>
#include <cstdint>
#include <map>

class ClaSpread;

// One row of T_DLIST: one cell of one grid (F_SS_INDEX) of the DCF sheet of an
// income node (report, node), placed by F_ROW and F_COL, its content as text in
// F_DATA. The record has no defaults and is not cleared when it is created: its
// values stay unset (read as 0 or "") until set.
class ClsTDList : public TableRecord {
public:
    ClsTDList();
    static const schema::TableDef& tableDef();

    // The stored grids of the sheet are 2 to 21.
    static constexpr int kFirstGrid = 2;
    static constexpr int kLastGrid = 21;
    // The sheet's grid wrappers by grid number; numbers outside 2 to 21 and
    // null wrappers are passed over.
    using Grids = std::map<int, ClaSpread*>;

    // Replaces the node's cells by the grids' contents in one transaction:
    // every column of every data row (IsDataRow) of each grid, edit and combo
    // cells as their text, static-text cells not at all, any other cell as its
    // value written as a number (NumberText). Codes are drawn on the open table.
    // On failure the old cells stay and the error reaches the caller. Gives the
    // number of cells written.
    static int SaveGrids(dao::Database& db, std::int32_t report, std::int32_t node, const Grids& grids);
    // Puts the node's stored cells into the laid-out grids: edit and combo cells
    // take the text, static-text cells nothing, other cells the value; column 1
    // of grid 17 keeps the screen's labels, and a cell outside a grid's current
    // rows and columns is passed over. Gives the number of cells put.
    static int LoadGrids(dao::Database& db, std::int32_t report, std::int32_t node, const Grids& grids);

    // A numeric cell's value as F_DATA holds it: plain digits with "." and no
    // grouping, which the run time's Val reads back as the same double.
    static QString NumberText(double value);
};
