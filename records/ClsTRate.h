#pragma once

#include "db/TableRecord.h"

#include <cstdint>
#include <vector>

// One row of T_RATE_ROW: one item of a yield build-up list of a node (report,
// node), per kind F_KBN (0 capitalisation rate, 1 gross yield, 2 terminal
// capitalisation rate), numbered by F_ROW from 1.
class ClsTRate : public TableRecord {
public:
    ClsTRate();
    static const schema::TableDef& tableDef();

    // Replaces the rows of the list (report, node, kind) by `lines` in grid
    // order, in one transaction: each is written with the next free F_CODE, the
    // keys and F_ROW 1, 2, ... On failure the old rows stay and the error reaches
    // the caller.
    static void SaveLines(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind,
                          std::vector<ClsTRate> lines);
    // A snapshot of the rows of the list (report, node, kind) ordered by F_ROW.
    static dao::Recordset SelectLines(dao::Database& db, std::int32_t report, std::int32_t node,
                                      std::int16_t kind);
};
