#pragma once

#include "db/TableRecord.h"

// One row of T_MAN: the data of one condominium unit.
class ClsTMan : public TableRecord {
public:
    ClsTMan();
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's; false, columns unchanged, when none.
    using TableRecord::ReadPrimary;
    // Loads the first row whose listed columns (names separated by ",") equal the
    // record's own values; false, columns unchanged, when there is none.
    using TableRecord::ReadOtherKey;
};
