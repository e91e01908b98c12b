#pragma once

#include "db/TableRecord.h"

// One row of T_KAKUTI: one unified lot of a valuation group.
class ClsTKakuti : public TableRecord {
public:
    ClsTKakuti();
    static const schema::TableDef& tableDef();
};
