#pragma once

#include "platform/dao/FieldDef.h"
#include "platform/dao/IndexDef.h"

#include <QString>
#include <vector>

namespace dao {

// A table definition: created from it (Database::createTable) or read back
// from a file (Database::tableDef).
struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;

    // Lookups by name, case-insensitive as the engine's names are; nullptr when absent.
    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
};

}  // namespace dao
