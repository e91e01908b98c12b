#pragma once

namespace schema { struct TableDef; }

// The table record of T_SHUEKI.
class ClsTShueki {
public:
    static const schema::TableDef& tableDef();
};
