#pragma once

namespace schema { struct TableDef; }

// The table record of T_CHINRYO.
class ClsTChinryo {
public:
    static const schema::TableDef& tableDef();
};
