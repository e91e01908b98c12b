#pragma once

namespace schema { struct TableDef; }

// The table record of T_CHINTAI.
class ClsTChintai {
public:
    static const schema::TableDef& tableDef();
};
