#pragma once

namespace schema { struct TableDef; }

// The table record of T_SONOTA_KOJO.
class ClsTSonotaKojo {
public:
    static const schema::TableDef& tableDef();
};
