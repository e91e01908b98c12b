#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace dao {
class Database;
struct TableDef;
}  // namespace dao
class TableRecord;

// Schema versions and the routines with which upgrade steps change a schema.
// Failures raise vb::VbError unless a routine says otherwise.

// The three parts written with at least four digits each and joined: twelve
// digits for every version below 10000.10000.10000, ordered as texts.
QString MakeVersionKey(std::int32_t major, std::int32_t minor, std::int32_t revision);

// The version key of the database's stamp (the first row of T_VERSION, empty
// parts counting as 0); nullopt when the database has no T_VERSION or no row.
// A failed read raises: it is never taken for "no stamp".
std::optional<QString> ReadVersionKey(dao::Database& db);

// True when the database needs no step of this version: it is unset, its
// stamp is missing, or the stamp is not older than the step.
bool CheckDBVersion(dao::Database& db, std::int32_t major, std::int32_t minor, std::int32_t revision);

// Stamps the database with the running program's version; a failure shows the
// shared error box and leaves the old stamp.
void SetDBVersion(dao::Database& db);

// Adds the record's columns that the table lacks (with the record's types,
// sizes and defaults) and retypes those whose type differs (ChangeFieldType).
// A missing table shows the shared error box and gives false; failures while
// adding or retyping are passed over.
bool AddFieldFromCls(dao::Database& db, const TableRecord& rec);

// Retypes column `col` (1..N) of the record's table to the record's type
// through a work column "BAK_" + name: the values are converted explicitly (a
// text that is no number, or a number out of the new range, becomes Null), the
// column is dropped and added again, now last in the table, and the indexes on
// it are made again. False when the definition has no name or the column does
// not resolve.
bool ChangeFieldType(dao::Database& db, const dao::TableDef& def, const TableRecord& rec, int col);

// A new table `target` with the source's columns and "PrimaryKey" on F_CODE,
// holding the source's rows. False when a name is empty, the names are equal or
// the database is unset.
bool CopyTableWithKey(dao::Database& db, const QString& source, const QString& target);

// Replaces every occurrence of `find` (exact, case-sensitive) in the column of
// the record's table; Null values stay. Nothing happens for an empty column
// name or an unset database.
void ReplaceInColumn(dao::Database& db, const TableRecord& rec, const QString& column, const QString& find,
                     const QString& replacement);

// True when the table exists; any failure gives false.
bool TableExists(dao::Database& db, const QString& name);

// Drops a column (ALTER TABLE ... DROP COLUMN). Table and column must be plain
// names (error 5 otherwise); a column that an index uses cannot be dropped.
void DropField(dao::Database& db, const QString& table, const QString& field);
