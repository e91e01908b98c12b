#pragma once

#include "db/TableRecord.h"

// One row of T_KENTIKU: one line of a construction-date table.
class ClsTKentiku : public TableRecord {
public:
    ClsTKentiku();
    static const schema::TableDef& tableDef();
};
