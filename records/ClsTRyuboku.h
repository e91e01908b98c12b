#pragma once

#include "db/TableRecord.h"

// One row of T_RYUBOKU: the summary or one sheet line of a standing-tree property.
class ClsTRyuboku : public TableRecord {
public:
    ClsTRyuboku();
    static const schema::TableDef& tableDef();
};
