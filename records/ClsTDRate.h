#pragma once

#include "db/TableRecord.h"

#include <cstdint>
#include <vector>

// One row of T_RATE: the build-up of the discount rate r of the DCF sheet of an
// income node (report, node). The record has no defaults and is not cleared when
// it is created: its values stay unset (read as 0 or "") until set.
class ClsTDRate : public TableRecord {
public:
    ClsTDRate();
    static const schema::TableDef& tableDef();

    // Loads the node's row (seek of (report, node) on the index "F_LINK_CODE");
    // false, columns unchanged, when there is none.
    bool Load(dao::Database& db, std::int32_t report, std::int32_t node);
    // Replaces the node's row by the record in one transaction (delete, then add
    // with the next free F_CODE); the record is written as it stands, neither
    // cleared nor read first. The record's F_CODE takes the code written.
    void Save(dao::Database& db, std::int32_t report, std::int32_t node);

    // F_NEN_SHOKYAKU: (1 / structure life) x 100; 0 for a life of 0.
    static double NenShokyaku(double structureLife);
};
