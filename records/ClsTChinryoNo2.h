#pragma once

namespace schema { struct TableDef; }

// The table record of T_CHINRYONO2.
class ClsTChinryoNo2 {
public:
    static const schema::TableDef& tableDef();
};
