#pragma once

#include "db/TableRecord.h"

// One row of T_YUKAMEN: one floor line of a floor-area table (F_MEN_KBN 0 registered, 1 actual).
class ClsTYukaMen : public TableRecord {
public:
    ClsTYukaMen();
    static const schema::TableDef& tableDef();
};
