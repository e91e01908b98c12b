#pragma once

#include "db/TableSchema.h"

#include <QString>
#include <vector>

namespace dao {
struct TableDef;
}

// The schemas of every table per database kind, from which databases are
// created and upgraded and a report's rows are copied or deleted. A table name
// may stand for different schemas in different kinds (T_SONOTA_KOJO is a report
// table and, with the master-row columns, a master table).
namespace schema {

// The tables created from record column lists, in the order of creation:
// report database: T_PROPATY and the report tables; standard-lot database:
// T_PROPATY, T_HYOJUN, T_KOBETU; master database: T_PROPATY (its master tables
// follow the catalogue of master kinds, see masterTable()). T_VERSION, made by
// the database creator itself, is not listed.
std::vector<const TableDef*> tables(DbKind kind);

// The schema of a table in a database kind, nullptr when the kind has no such
// table. T_VERSION is found in every kind; in the master database every other
// plain table name is a master table (masterTable()).
const TableDef* findTable(DbKind kind, const QString& name);

// The version table T_VERSION (F_ID a counter with the primary index on it).
const TableDef& versionTable();
// A master table of the given name with the columns of the generic master row.
// The definition lives as long as the program.
const TableDef& masterTable(const QString& name);

// The database layer's definition of a table: each column's field type and
// size (a text column's database size), the default 0 on "Integer", "Long",
// "Single", "Double" and "Currency" fields, "PrimaryKey" on F_CODE (or as the
// schema declares it) and the named indexes with their fields in order.
dao::TableDef toDaoTableDef(const TableDef& def);

}  // namespace schema
