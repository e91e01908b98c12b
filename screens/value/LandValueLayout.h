#pragma once

#include "screens/value/ValueLayout.h"

#include <vector>

// What differs between the farmland (frmH293) and forest (frmH294) value
// screens, as data: the columns of their land valuation table (grid 3; the
// forest lacks the farmland's column 8 and every later column sits one place
// to the left), the forest's lot value table (grid 1) and the group texts
// each screen keeps.
namespace value {

bool isLandValueKind(ValueScreenKind kind);

// Columns of the land valuation table; 0 where the screen has none.
struct LandColumns {
    int hyojun = 4, kobetu = 5, senyu = 6, tiseki = 7;
    int senyuShusei = 8;  // farmland only
    int tate = 9, bunsi = 10, bunbo = 11, sijo = 12, quelbo = 13, senyuAfter = 14, senyuGaku = 15;
    int kojoRitu = 16, kojoGaku = 17, hyoka = 18;
    int count = 18;
};
LandColumns landColumns(ValueScreenKind kind);

// The forest's lot value table: the lot's land, its standing trees, their sum.
constexpr int kLotValue = kSikiti;
enum LotValueColumn { kLotToti = 5, kLotRyuboku = 6, kLotHyoka = 7 };

// The group texts of the screen: ImText1(7) on both, ImText1(1) on the forest.
const std::vector<GroupText>& landGroupTexts(ValueScreenKind kind);

}  // namespace value
