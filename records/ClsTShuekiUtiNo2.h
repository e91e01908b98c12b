#pragma once

namespace schema { struct TableDef; }

// The table record of T_SHUEKIUTINO2.
class ClsTShuekiUtiNo2 {
public:
    static const schema::TableDef& tableDef();
};
