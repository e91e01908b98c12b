#pragma once

#include "db/TableRecord.h"

// One row of the item registry T_PROPATY: one report, standard lot or master kind.
class ClsTProp : public TableRecord {
public:
    ClsTProp();
    static const schema::TableDef& tableDef();
};
