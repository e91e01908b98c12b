#pragma once

#include "db/TableRecord.h"

// One row of T_MOKUROKU: one picture of the report's property catalogue.
class ClsTMokuroku : public TableRecord {
public:
    ClsTMokuroku();
    static const schema::TableDef& tableDef();
};
