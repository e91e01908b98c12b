#pragma once

#include "db/TableRecord.h"

// One row of T_HYODAI: the heading of a report (cover, case, dates, print settings).
class ClsTHyodai : public TableRecord {
public:
    ClsTHyodai();
    static const schema::TableDef& tableDef();

    // The defaults, then the appraiser's font (ＭＳ 明朝, 16, not bold), the
    // base-price title style 1, the correction-text size 0 and the punctuation option 1.
    void Clear() override;
};
