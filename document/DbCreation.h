#pragma once

#include <QString>

namespace dao {
class Database;
}
namespace schema {
struct TableDef;
}

// Databases are built from the records' column lists (the schema registry),
// never from a stored script.

// Creates the table with its fields, "PrimaryKey" on F_CODE and the schema's
// further indexes. True; a failure (3010 when the table exists) raises.
bool CreateTableFromCls(dao::Database& db, const schema::TableDef& def);

// A new report database "QsHyoka.mdb" in the folder with every report table,
// stamped with the program's version. An existing file is never touched. A
// failure shows its box; the half-made file is removed, so that the next open
// does not find a current stamp on missing tables.
void CreateHyokaDB(const QString& folder);
// The same for the standard-lot master database "QsMSTH01.mdb".
void CreateMstH01DB(const QString& folder);
