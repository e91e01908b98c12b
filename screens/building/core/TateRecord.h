#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class ClsTTate;
namespace dao {
class Database;
}

// The building's T_TATE row. Load gives false, with the record cleared to its
// defaults, when the node has no row yet. Save re-reads the row and lets
// `write` set the screen's columns over it, so every other column keeps its
// stored value; a new row starts as every first row of a building does
// (StartBukkenRow: the four rates 市場性, 競売, 占有, 控除 1).
// Database failures reach the caller.
bool LoadTateRecord(dao::Database& db, std::int32_t report, std::int32_t node, ClsTTate& rec);
void SaveTateRecord(dao::Database& db, std::int32_t report, std::int32_t node,
                    const std::function<void(ClsTTate&)>& write);

// The price date of the building screens from the report heading: the survey
// date when the heading says so (F_KAKAKU_JITEN_KBN 1), else the valuation date.
struct HyokaDate {
    QString label;  // "評価日" or "現調日"
    QString era;
    double year = 0, month = 0, day = 0;
};
HyokaDate LoadHyokaDate(dao::Database& db, std::int32_t report);
