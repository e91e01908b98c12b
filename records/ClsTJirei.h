#pragma once

#include "db/TableRecord.h"

#include <cstdint>
#include <vector>

// One row of T_JIREI: one comparable sale of a comparison node (report, node),
// numbered by F_ROW from 1 in the order of the case grid.
class ClsTJirei : public TableRecord {
public:
    ClsTJirei();
    static const schema::TableDef& tableDef();

    // Replaces the rows of the node (report, node) by `lines` in grid
    // order, in one transaction: each is written with the next free F_CODE, the
    // keys and F_ROW 1, 2, ... On failure the old rows stay and the error reaches
    // the caller.
    static void SaveLines(dao::Database& db, std::int32_t report, std::int32_t node,
                          std::vector<ClsTJirei> lines);
    // A snapshot of the rows of the node (report, node) ordered by F_ROW.
    static dao::Recordset SelectLines(dao::Database& db, std::int32_t report, std::int32_t node);
};
