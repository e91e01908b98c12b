#pragma once

#include "common/ProgramVersion.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dao {
class Database;
class Recordset;
struct RepairReport;
}  // namespace dao

// The database module: the only place where databases are created, opened,
// repaired and compacted, where record sets and databases are closed quietly,
// and where new values of the primary key F_CODE are drawn. Failures that the
// functions do not handle themselves reach the caller as vb::VbError with the
// engine's numbers.


// Creates a new database file with its version table and hands it to db. On a
// failure shows the message for the error number (OK, the program's title) and
// gives false; no half-made file is left behind.
bool CreateDB(dao::Database& db, const QString& path);
// Creates T_VERSION and stamps it.
void CreateVersionTable(dao::Database& db);
// Writes the program's version into the one row of T_VERSION (added when missing).
void WriteVersion(dao::Database& db);

// Opens a database (not read-only). A file that does not open as a database
// (3343) or is damaged (3049) is repaired and compacted once and opened again;
// a failure of that (a file that is no database at all, say) reaches the
// caller as an error, with the file untouched.
// Any other failure shows the shared error box and gives false.
bool OpenDB(dao::Database& db, const QString& path, bool exclusive);
// The box OpenDB shows for a database file that is not there, naming the path:
// what a window that makes nothing where its report has gone says instead of
// opening.
void ShowMissingDBMsg(const QString& path);

// Compacts the file in place through the work file <path without extension>.000
// (.001, ... .999, .1000 when taken): the original is replaced only by a
// checked copy. A damaged file (3049) is repaired instead: rebuilt from every
// row its tables still give, its damaged original kept beside it
// ("<name>.damaged"); rows that could not be read are named in one box.
// Failures (the file held open here or by another process, not a database,
// its schema unreadable, disk full) reach the caller as an error with the file
// untouched. Always false.
bool RepairCompactDB(const QString& path);
// The text of the box that names what a repair could not read.
QString RepairLossText(const QString& path, const dao::RepairReport& report);
// The main window's entry to RepairCompactDB. Always false.
bool CompactDB(const QString& path);
// The work file RepairCompactDB would use for the path now.
QString CompactWorkFile(const QString& path);

// The lowest code above the table's largest that no row holds; after
// 2147483647 it wraps to 1. Nothing is reserved.
std::int32_t GetNewCode(dao::Database& db, const QString& table);
// The table's largest F_CODE below 2147483647 plus 1 (1 for an empty table),
// read in one query through the open table-type record set, whose index and
// position stay as they were. When no transaction is open
// one begins that the set's next Update commits, so the code and the row the
// caller adds next are one unit.
std::int32_t GetNextCode(dao::Recordset& rs);
// The table's largest F_CODE, 0 for an empty table.
std::int32_t GetMaxCode(dao::Database& db, const QString& table);
// The table's largest F_SEQUENCE, 0 for an empty table.
std::int32_t GetMaxSequence(dao::Database& db, const QString& table);
// Empties names, then gives the fields of the table's index in key order and their count.
std::int32_t GetIndexFields(dao::Database& db, const QString& table, const QString& index, QStringList& names);

// Close quietly and release; nothing is ever reported.
void CloseRs(dao::Recordset& rs);
void CloseRs(dao::Database& db);
void CloseDB(dao::Database& db);
