#pragma once

#include "db/TableRecord.h"

// One row of T_SETUMEN: one frontage road of a valuation group.
class ClsTSetumen : public TableRecord {
public:
    ClsTSetumen();
    static const schema::TableDef& tableDef();
};
