#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The unified lots (一体画地) a report's standard lot is assigned to, and the
// standard price written into their lands. Without widgets; failures raise.

struct HyojunLot {
    QString no;          // F_KAKUTI_NO
    QString bukken;      // the lot's land numbers joined by ","
    bool checked = false;
};

// The lots of the standard lot's group, in lot-number order (standing trees
// count for the list); a lot is checked when its T_KAKUTI row names this
// standard lot. Report 0 gives none.
std::vector<HyojunLot> LoadHyojunKakutiRows(dao::Database& db, std::int32_t report, std::int32_t node);

// Stores the assignment in one transaction: the lots that named this
// standard lot and are no longer checked give it up, and so do their lands
// (code and price); each checked lot names it (its T_KAKUTI row added when
// missing) and its lands take code and price; a land that took it on its own
// screen keeps it at the current price. A failure rolls everything back and
// raises.
void SaveHyojunKakutiRows(dao::Database& db, std::int32_t report, std::int32_t node,
                          const std::vector<HyojunLot>& lots, double price);

// The lands (kinds 2, 10, 15, 12) of the group's lot take the standard lot's
// code and price into T_TOTI (a missing row is added), and the site-use-right
// rows referring to them the price.
void ApplyHyojunToToti(dao::Database& db, std::int32_t report, std::int32_t node, std::int32_t group,
                       const QString& lotNo, double price);

// The land codes of the lots, as "12,15", for the land pick list's preselection.
QString HyojunLotLands(dao::Database& db, std::int32_t report, std::int32_t group, const std::vector<HyojunLot>& lots);
