#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// One unified lot (一体画地) of a valuation group as the land quick-input
// dialogs list it.
struct KakutiLot {
    QString no;      // F_KAKUTI_NO; "" for the lands without a number
    QString bukken;  // the lot's property numbers joined by ","
    double area = 0; // the calculated area of the lot's lands
};

// The group's lots: one per distinct F_KAKUTI_NO of its valued lands (kinds
// 2, 10, 15, 12; parent lands left out), in lot-number order; a missing number
// counts as "", so the lot without a number lists and sums the lands stored
// with an empty number and with none alike (and only them, not the whole
// group). Report 0 gives none; a failing read raises.
std::vector<KakutiLot> LoadKakutiLots(dao::Database& db, std::int32_t report, std::int32_t group);
