#pragma once

#include "document/UpgradeLadder.h"

#include <QString>
#include <vector>

namespace dao {
class Database;
}

// The upgrade ladders of the master database (kind "M") and the standard-lot
// master database (kind "K"), run by RunUpgradeLadder through ConvertMstDB and
// ConvertMstH01DB.

// The master ladder in its order: the earlier shared-use kinds dropped (every
// open), 1.5.5, 2018.12.3, the catalogue completion (every open), 1.3.0,
// 1.3.72, 2012.12.12, 2019.4.1.
std::vector<LadderStep> MstLadderSteps();
// The standard-lot ladder on T_HYOJUN: 1.1.2, 1.1.51, 1.2.3, 1.2.30, 1.3.6, 1.4.14.
std::vector<LadderStep> MstH01LadderSteps();

// Removes the shared-use kinds of an earlier release (registry rows 155 to 160
// and their six tables) when the registry row "供用型式" has the code 156; true
// when it did. A missing table raises, with the registry rows already gone.
bool DropOldKyoyoKinds(dao::Database& db);

// Gives every kind of the catalogue its registry row and its table: a missing
// table is made from the generic master row and filled with its factory rows,
// except the seven special-notes tables, which start as copies of
// T_BUN_TOKKI_JIKO. A missing registry T_PROPATY is made first. True when
// anything was added. One read of the table list and one of the registry.
bool CompleteMstCatalogue(dao::Database& db);

// The code tables that screens look names up in without a master kind of
// their own (T_HYOKAIN, T_BUNKAKAI, T_TOTI_YOTO): a missing one is made empty
// in the generic master-row layout. True when any was made.
bool AddLookupOnlyMstTables(dao::Database& db);

// A new master database "QsMST.mdb" in the folder, as the program's template:
// the version table, the registry T_PROPATY, then every kind with its factory
// rows from DefaultMst.ini (ConvertMstDB). An existing file is left as it is
// (true). False, with no file left behind, on a failure (shown).
bool CreateMstDB(const QString& folder);
