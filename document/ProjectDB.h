#pragma once

#include <QString>

namespace dao {
class Database;
}

// The one opener of the three kinds of database; every window, dialog and
// report operation opens its own connection through it and closes it (CloseDB)
// when done, also after a false result.
//
// kind "H": the report database "QsHyoka.mdb" of the folder;
// kind "K": the standard-lot master database "QsMSTH01.mdb" of the folder;
// kind "M": the master database "QsMST.mdb" of MstFolder(), whatever folder is
//           passed (that one is only required to exist or be creatable).
//
// With `create` a missing folder and database are made (kind "M": copied from
// the template). Every open runs the kind's upgrade ladder first; a database
// whose upgrade fails counts as not opened. `totenDefault` matters only for a
// report database brought across 2022.9.12 (the options dialog's templates).
bool OpenProjectDB(dao::Database& db, const QString& folder, const QString& kind, bool create,
                   bool totenDefault = false);

// Opens the file OpenProjectDB would open for the kind, as it is: nothing
// made, upgraded or shown. While it stays open, every OpenProjectDB of that
// file shares its connection instead of opening the file and reading its
// schema anew (a walk that opens many windows in turn). False when the file
// does not open.
bool HoldProjectDB(dao::Database& db, const QString& folder, const QString& kind);

// Copies KihonFolder()'s "QsMST.mdb" into the folder, writable, unless the
// folder or MstFolder() already holds one. A failed copy is shown by the copy.
void CopyMstDB(const QString& folder);

// Gives every report format NN = 00 to 20 its working copy OptionFolder()/NN/
// QsHyoka.mdb of KihonFolder()/Option/NN/QsHyoka.mdb; existing copies stay. A
// folder that cannot be made stops the loop with one message; a template that
// cannot be copied is named in one message and the next format follows.
void CreateOptionFolders();
