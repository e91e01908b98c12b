#pragma once

namespace schema { struct TableDef; }

// The table record of T_KOBETU.
class ClsTKobetu {
public:
    static const schema::TableDef& tableDef();
};
