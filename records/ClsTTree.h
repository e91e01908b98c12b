#pragma once

#include "db/TableRecord.h"

// One row of T_TREE: one node of a report's property tree.
class ClsTTree : public TableRecord {
public:
    ClsTTree();
    static const schema::TableDef& tableDef();
};
