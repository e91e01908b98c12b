#pragma once

#include "db/TableRecord.h"

class ClsTDList : public TableRecord {
public:
    ClsTDList();
    static const schema::TableDef& tableDef();
};
