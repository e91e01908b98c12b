#pragma once

namespace schema { struct TableDef; }

// The table record of T_RATE.
class ClsTDRate {
public:
    static const schema::TableDef& tableDef();
};
