#pragma once

#include "db/TableRecord.h"

// One row of T_KANI: the answers of the quick-input dialogs of one property.
class ClsTKani : public TableRecord {
public:
    ClsTKani();
    static const schema::TableDef& tableDef();
};
