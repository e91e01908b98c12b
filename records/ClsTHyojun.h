#pragma once

#include "db/TableRecord.h"

// One row of T_HYOJUN: one standard lot and the derivation of its standard
// price. In the report database one row per standard-lot node (report, node);
// in the standard-lot master database one row per item (item, 1).
class ClsTHyojun : public TableRecord {
public:
    ClsTHyojun();
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's; false, columns unchanged, when none.
    using TableRecord::ReadPrimary;
    // Loads the first row whose listed columns (names separated by ",") equal the
    // record's own values; false, columns unchanged, when there is none.
    using TableRecord::ReadOtherKey;
};
