#pragma once

#include "db/TableRecord.h"

#include <cstdint>
#include <vector>

// One row of T_CHINRYO: one row of the rent roll of a node (report, node): data
// rows F_ROW 1, 2, ... and the totals row F_ROW 0.
class ClsTChinryo : public TableRecord {
public:
    ClsTChinryo();
    static const schema::TableDef& tableDef();

    // Replaces the rent roll of the node (report, node) in one transaction: the
    // data rows in grid order with F_ROW 1, 2, ..., then the totals row (the
    // grid's last row) with F_ROW 0, each with the next free F_CODE. On failure
    // the old rows stay and the error reaches the caller.
    static void SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node,
                             std::vector<ClsTChinryo> dataRows, ClsTChinryo totals);
    // A snapshot of the rent roll's rows ordered by F_ROW (the totals row, 0, first).
    static dao::Recordset SelectLines(dao::Database& db, std::int32_t report, std::int32_t node);
};
