#pragma once

#include "screens/land/LandMakeBun.h"

#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The frontage-road dialog's answers: the eight rows of T_SETUMEN of a
// valuation group, one per road-grid row.
inline constexpr int kSetumenRows = 8;

// The group's rows by F_ROW (1 to 8; rows outside are skipped), always eight
// entries; empty ones for rows not stored. Report or group 0 reads nothing.
// A failing read raises.
std::vector<SetumenRoad> LoadSetumenRows(dao::Database& db, std::int32_t report, std::int32_t group);
// Replaces the group's rows by the eight given (missing ones empty, extra ones
// dropped), F_ROW 1 to 8, and stamps the report's update time, in one
// transaction: on failure the old rows stay. Nothing when a code is 0.
void SaveSetumenRows(dao::Database& db, std::int32_t report, std::int32_t group, const std::vector<SetumenRoad>& rows);
