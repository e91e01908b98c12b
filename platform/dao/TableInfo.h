#pragma once

#include "platform/dao/FieldDef.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace dao {

class Connection;
struct TableDef;

// What the layer knows of one table of a file: its fields in order and its
// indexes under their per-table names, read back from the file's schema.
struct TableInfo {
    struct Field {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
        vb::Variant defaultValue;   // already coerced to the type; unset when none
        bool rowidAlias = false;    // the INTEGER PRIMARY KEY column
        bool autoIncrement = false;
    };
    struct Index {
        QString name;               // per table: "PrimaryKey", "F_LINK_CODE"
        QString physical;           // the SQLite name; empty for the rowid key
        std::vector<int> fields;    // field ordinals in key order
        bool primary = false;
        bool unique = false;
        bool rowid = false;         // the key is the rowid itself
    };

    QString name;                   // as stored
    std::vector<Field> fields;
    std::vector<Index> indexes;
    QHash<QString, int> ordinals;   // upper-case name -> ordinal
    int rowidField = -1;

    int fieldIndex(const QString& fieldName) const;   // -1 when absent
    const Index* index(const QString& indexName) const;
    TableDef toDef() const;

    // Reads the table's definition; nullptr when the file has no such table.
    static std::shared_ptr<const TableInfo> read(Connection& conn, const QString& table);
};

}  // namespace dao
