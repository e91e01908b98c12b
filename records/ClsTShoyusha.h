#pragma once

#include "db/TableRecord.h"

// One row of T_SHOYUSHA: one owner of a property with the share (F_KBN 0 registered, 1 actual).
class ClsTShoyusha : public TableRecord {
public:
    ClsTShoyusha();
    static const schema::TableDef& tableDef();
};
