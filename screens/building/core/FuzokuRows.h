#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}
struct FuzokuRow;

// The building's evaluated annexes (T_TREE kind 4, F_HYOKA_CHK 1, in F_ROW
// order) with the values of their T_TATE rows; an annex without a row shows
// zeros. A database failure shows the shared error box once and gives false
// with the rows read so far. A condominium unit lists its evaluated children
// of any kind (`anyKind`).
bool LoadFuzokuRows(dao::Database& db, std::int32_t report, std::int32_t building, std::vector<FuzokuRow>& rows,
                    bool anyKind = false);

// The first row sign of an annex's present-value sentence: "ア" when the
// heading's F_FUZOKU_KIGO_CHK is 1, else the sign after the parent building's
// lines and those of every evaluated annex before it. Database failures reach
// the caller.
QString SetStartKigo(dao::Database& db, std::int32_t report, std::int32_t annex);
// Moves `sign` past the lines of the node's sentence (nothing when the node
// has no detail row). `annexFormat` is the report format of the annex's group.
void SkipKigo(dao::Database& db, std::int32_t report, std::int32_t node, std::int32_t annexFormat, QString& sign);
