#pragma once

#include "db/TableRecord.h"

#include <cstdint>
#include <vector>

// One row of T_SONOTA_KOJO: one line of a deduction grid of a property (report,
// node), told apart by the grid kind F_KBN (0 other deductions, 1 arrears of
// management fees, 2 future additional management fees) and numbered by F_ROW.
class ClsTSonotaKojo : public TableRecord {
public:
    ClsTSonotaKojo();
    static const schema::TableDef& tableDef();

    // Replaces the rows of the grid (report, node, kind) by `lines` in grid
    // order, in one transaction: each is written with the next free F_CODE, the
    // keys and F_ROW 1, 2, ... On failure the old rows stay and the error reaches
    // the caller.
    static void SaveLines(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind,
                          std::vector<ClsTSonotaKojo> lines);
    // A snapshot of the rows of the grid (report, node, kind) ordered by F_ROW.
    static dao::Recordset SelectLines(dao::Database& db, std::int32_t report, std::int32_t node,
                                      std::int16_t kind);
};
