#pragma once

#include <QString>
#include <functional>

class ValueScreenModel;
namespace dao {
class Database;
}

// Fills the tables of a land-and-building value screen from the group's tree
// and the properties' records, copying stored values only. Each does nothing
// without report or group and raises database errors (the rows read so far
// stay).
class CostTableLoader {
public:
    // The land table (kind 2) and the site-use right table (kinds 2, 10, 15
    // that are not vacant land), by lot and tree order.
    static void LoadToti(ValueScreenModel& m, dao::Database& db);
    // Buildings and condominium units; annexes are not listed. `children`:
    // only those directly under the group node (the income screens).
    static void LoadTate(ValueScreenModel& m, dao::Database& db, bool children = false);
    // Every valued leaf land, building and unit, with the property's option
    // set read for its row.
    static void LoadHyoka(ValueScreenModel& m, dao::Database& db);
    // One row per lot in both lot tables, with the lot's stored texts;
    // `perLot` (lot number, property list) after each lot's rows.
    using LotRow = std::function<void(const QString& lotNo, const QString& list)>;
    static void LoadKakuti(ValueScreenModel& m, dao::Database& db, const LotRow& perLot = {});
    // The farmland and forest land valuation table: every valued leaf land of
    // kind 2 with its stored rates and value; the occupancy rate into every
    // shown rate column (the forest's: the later one unless the first shows).
    static void LoadLandValues(ValueScreenModel& m, dao::Database& db);
};
