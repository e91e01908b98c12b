#pragma once

namespace schema { struct TableDef; }

// The table record of T_JIREI.
class ClsTJirei {
public:
    static const schema::TableDef& tableDef();
};
