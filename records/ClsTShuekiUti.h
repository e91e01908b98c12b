#pragma once

namespace schema { struct TableDef; }

// The table record of T_SHUEKIUTI.
class ClsTShuekiUti {
public:
    static const schema::TableDef& tableDef();
};
