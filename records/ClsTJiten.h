#pragma once

namespace schema { struct TableDef; }

// The table record of T_JITEN.
class ClsTJiten {
public:
    static const schema::TableDef& tableDef();
};
