#pragma once

#include "db/TableRecord.h"

// One row of T_TATE: the building data of one building or annex.
class ClsTTate : public TableRecord {
public:
    ClsTTate();
    static const schema::TableDef& tableDef();

    // Loads the first row whose listed columns (names separated by ",") equal the
    // record's own values; false, columns unchanged, when there is none.
    using TableRecord::ReadOtherKey;
};
