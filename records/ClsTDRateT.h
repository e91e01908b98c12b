#pragma once

namespace schema { struct TableDef; }

// The table record of T_RATET.
class ClsTDRateT {
public:
    static const schema::TableDef& tableDef();
};
