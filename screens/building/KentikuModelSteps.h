#pragma once

#include "screens/building/core/BuildingEngine.h"
#include "screens/building/core/TateRecord.h"

#include <QString>
#include <cstdint>
#include <map>

class clsOption;
namespace dao {
class Database;
}

// The steps every screen model with construction rows takes alike, whatever
// record it keeps: the grid's lists and era dates from the master, the price
// date into the engine, a user's cell change, the construction-date text and
// the option that composes the texts.

// The grid's combo lists and the era conversion from `mst` (none without it).
void SetKentikuMasters(BuildingEngine& engine, dao::Database* mst);
// The report's price date, also into the engine's era and fields 2, 3 and 17.
HyokaDate LoadEngineDate(dao::Database& db, std::int32_t report, BuildingEngine& engine);
// A construction cell changed by the user: the engine's row and page, then
// the grid's layout that follows.
BuildingEngine::Layout KentikuCellChanged(BuildingEngine& engine, int column, int row);
// The construction-date text of the node's stored rows (a machine's wording
// with `machinery`) into the texts' 17 when not empty (true).
bool MakeKentikuBun(dao::Database& db, std::int32_t report, std::int32_t node, bool machinery,
                    std::map<int, QString>& texts);
// Whether the option set composes the texts in the recalculation.
bool AutoBun(const clsOption& option);
