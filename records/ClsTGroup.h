#pragma once

#include "db/TableRecord.h"

// One row of T_GROUP: the data of one valuation group of a report.
class ClsTGroup : public TableRecord {
public:
    ClsTGroup();
    static const schema::TableDef& tableDef();

    // The defaults, then the condominium title "マンション名" and the land kind 3.
    void Clear() override;
};
