#pragma once

namespace schema { struct TableDef; }

// The table record of T_SHYODAI.
class ClsTSHyodai {
public:
    static const schema::TableDef& tableDef();
};
