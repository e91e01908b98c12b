#pragma once

#include <cstdint>

namespace dao {
class Database;
}
class KentikuGrid;

// The construction rows of a node in T_KENTIKU, to and from the grid model.
// Both need the report and the node code (else they do nothing and give
// true). A database failure shows the shared error box once and gives false.

// The node's rows ordered by F_ROW into their grid rows: the building grids
// start at one row and grow to hold each stored row; the shared-use grid
// keeps its two rows and takes rows 1 and 2 only.
bool LoadKentikuRows(dao::Database& db, std::int32_t report, std::int32_t node, KentikuGrid& grid);
// Replaces the node's rows by grid rows 1 .. the last that holds data, in one
// transaction: on failure the old rows stay. The shared-use grid writes no 約
// columns.
bool SaveKentikuRows(dao::Database& db, std::int32_t report, std::int32_t node, const KentikuGrid& grid);
// The same write raising its failure, for a caller whose transaction holds
// more than the rows.
void WriteKentikuRows(dao::Database& db, std::int32_t report, std::int32_t node, const KentikuGrid& grid);
// The lists of the 日付種類 and 和暦 combo cells from the master database
// (T_DATE_TYPE and T_WAREKI, category 0, F_COL1 in the table's order). A
// failing read raises to the caller.
void SetKentikuCombos(dao::Database& mst, KentikuGrid& grid);
