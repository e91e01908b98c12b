#pragma once

#include "screens/value/IncomeLayout.h"

#include <QString>
#include <vector>

class ValueGrid;

// What the H27 standard land-and-building screen frmH216 (format 18) has of
// its own, as data: its nine grids (the site-use right table in grid 9, no
// grids 5 and 6), the cost-price table with the signed land-use right term,
// the occupancy rate and the price share, the valuation table of 19
// columns, the reconciliation's number boxes, the group's texts and the
// area-basis list.
namespace value {

enum H216Grid { kH216Sikiti = 9 };
constexpr int kH216Grids[] = {kCost, kHyoka, kToti, kTate, kHosei, kKakutiBun, kH216Sikiti};

// Columns of the cost-price table vaSpread1(1).
enum H216CostColumn {
    kScKind = 2, kScKiso = 4, kScSikiti = 5, kScKobetu = 7, kScBunsi = 8, kScBunbo = 9, kScSijo = 11,
    kScSenyu = 12, kScSeki = 13, kScShare = 14
};
// Columns of the valuation table vaSpread1(2).
enum H216HyokaColumn {
    kHvChosei = 4, kHvShare = 5, kHvSenyuBefore = 6, kHvSijoButton = 7, kHvSijo = 8, kHvQuelbo = 9,
    kHvSenyuAfter = 10, kHvSenyuGaku = 11, kHvTaino = 13, kHvKojoButton = 14, kHvKojoRitu = 15, kHvKojoGaku = 16,
    kHvHikiuke = 17, kHvSisan = 18, kHvHyoka = 19
};
// The land table's price, the building table's, the site-use right table's.
constexpr int kH216TotiPrice = 11, kH216TatePrice = 10, kH216SikitiPrice = 7;

// Number boxes ImNumber1(n) of the reconciliation (the lump sum is kIkkatuBox).
enum H216Box {
    kH216ShuekiBox = 0,       // F_SHUEKI_TOTAL
    kH216ShuekiKajuBox = 1,   // F_SHUEKI_KAJU
    kH216SekisanBox = 17,     // F_SEKISAN_TOTAL
    kH216SekisanKajuBox = 28, // F_SEKISAN_KAJU
    kH216ChoseiBox = 32,      // F_CHOSEI_SISAN_KAKAKU
    kH216HyokaBox = 33,       // F_CHOSEI_KAKAKU
};
const std::vector<IncomeNumber>& h216Numbers();
const std::vector<GroupText>& h216GroupTexts();

// The area basis Combo1(1) and its items, by position the group's F_MEN_KBN.
constexpr int kMenKbnCombo = 1;
QStringList menKbnItems();

HyokaColumns h216HyokaColumns();
void setupH216Grid(int grid, ValueGrid& table);
IncomeTexts h216Texts();

}  // namespace value
