#pragma once

#include <QString>
#include <QStringList>

namespace dao {

struct FieldDef;
struct IndexDef;
struct TableDef;

// Statements that define tables. Names are identifiers, quoted; DEFAULT
// literals are schema constants, never user data. Statement texts are joined
// from their pieces, never through QString::arg: a "%1" in a name stays itself.
class SchemaSql {
public:
    static QString quote(const QString& identifier);
    // The numbered parameter "?n".
    static QString placeholder(int index1);
    // The SQLite name of a table's index: names are global in SQLite, per table
    // for callers, so "F_LINK_CODE" of T_TOTI is stored as "T_TOTI.F_LINK_CODE".
    static QString physicalIndexName(const QString& table, const QString& index);
    // The per-table name of a stored index (the inverse of the above).
    static QString logicalIndexName(const QString& table, const QString& physical);

    static QString columnDefinition(const FieldDef& field, bool rowidKey);
    // CREATE TABLE plus one CREATE INDEX per index that is not the rowid key.
    static QStringList createTable(const TableDef& def);
    static QString createIndex(const QString& table, const IndexDef& index);
    // The field that becomes the INTEGER PRIMARY KEY, or -1.
    static int rowidKeyField(const TableDef& def);
};

}  // namespace dao
