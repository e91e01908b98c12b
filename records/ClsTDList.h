#pragma once

namespace schema { struct TableDef; }

// The table record of T_DLIST.
class ClsTDList {
public:
    static const schema::TableDef& tableDef();
};
