#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class ValueGrid;
namespace dao {
class Database;
}

// The two lot tables of a value screen (one row per lot of the group's
// evaluated lands: the correction table and the land-use text table) and
// their T_KAKUTI rows. Shared by every value screen that shows lots; database
// errors reach the caller.
class KakutiRows {
public:
    // Both tables emptied, then one row per lot number with its lands' numbers
    // and the lot's stored texts (empty for a lot without row). Nothing is read
    // without report or group. `perLot` is called after each lot's rows with its
    // number and its lands' list.
    using LotRow = std::function<void(const QString& lotNo, const QString& list)>;
    static void Load(dao::Database& db, std::int32_t report, std::int32_t group, ValueGrid& hosei, ValueGrid& bun,
                     const LotRow& perLot = {});
    // Each lot row's texts into its T_KAKUTI row, added when missing; rows of
    // lots that no longer exist stay, and the standard lot's code is left.
    static void Save(dao::Database& db, std::int32_t report, std::int32_t group, const ValueGrid& hosei,
                     const ValueGrid& bun);
};
