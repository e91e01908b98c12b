#pragma once

namespace schema { struct TableDef; }

// The table record of T_RATE_ROW.
class ClsTRate {
public:
    static const schema::TableDef& tableDef();
};
