#pragma once

namespace schema { struct TableDef; }

// The table record of T_HIJUN.
class ClsTHijun {
public:
    static const schema::TableDef& tableDef();
};
