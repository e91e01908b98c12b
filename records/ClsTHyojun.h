#pragma once

namespace schema { struct TableDef; }

// The table record of T_HYOJUN.
class ClsTHyojun {
public:
    static const schema::TableDef& tableDef();
};
