#pragma once

#include "db/TableRecord.h"

// One row of T_SIKITI: one line of the site-use-right grid of a building or unit.
class ClsTSikiti : public TableRecord {
public:
    ClsTSikiti();
    static const schema::TableDef& tableDef();
};
