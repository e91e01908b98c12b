#pragma once

#include "db/TableRecord.h"

// One row of T_KYOYO: one shared-use item (machinery and equipment).
class ClsTKyoyo : public TableRecord {
public:
    ClsTKyoyo();
    static const schema::TableDef& tableDef();
};
