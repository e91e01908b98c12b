#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class ValueGrid;

// What differs between the cost-approach value screens of land and
// buildings, as data: the screen (frmH21 the model, frmH295 the standard
// formats 12 and 14, frmH217 the spouse's residence right), its grids and
// their captions, the valuation table's columns, the texts of its labels,
// tool tips and address bar.
// frmH211 and frmH298 are frmH21 and frmH295 of a group holding shared-use
// machinery (KyoyoLayout). frmH22 is the income approach's (IncomeLayout).
enum class ValueScreenKind { H21, H295, H217, H293, H294, H211, H298, H22, H292, H297, H216, H221 };

namespace value {

// Grid indices (vaSpread1(n)); the screens have no grids 5 and 6.
enum Grid { kSikiti = 1, kHyoka = 2, kToti = 3, kTate = 4, kHosei = 7, kKakutiBun = 8 };
constexpr int kGrids[] = {kSikiti, kHyoka, kToti, kTate, kHosei, kKakutiBun};

// Columns of the valuation table; frmH217 has the spouse's correction in
// column 8 and every later column one place to the right.
struct HyokaColumns {
    int kiso = 4, sikiti = 5, bunsi = 6, bunbo = 7;
    int haigu = 0;  // none
    int senyuBefore = 8, button = 9, sijo = 10, quelbo = 11, senyuAfter = 12, senyuGaku = 13;
    int kojoRitu = 14, kojoGaku = 15, sisan = 16, hyoka = 17;
    int count = 17;
};
HyokaColumns hyokaColumns(ValueScreenKind kind);

// Columns of the lot tables.
enum LotColumn { kLotBukken = 3, kLotNo = 4, kHoseiHyojun = 5, kHoseiBun = 6, kHoseiButton = 7, kLotBun = 5,
                 kLotBunButton = 6 };

// The group record's fields: ImText1 index, T_GROUP column, master kind of
// the field ("" none).
struct GroupText {
    int index;
    const char* column;
    const char* master;
};
const std::vector<GroupText>& groupTexts();
constexpr int kIkkatuBox = 11;  // ImNumber1(11), F_IKKATU_KAKAKU

// The empty tables of the screen with their captions, kinds, cell formats
// (prices, rates, share parts, areas) and the columns hidden at start (1 and
// 2 of every grid, the standard lot's code, the options' columns that the
// set-up shows). The farmland and forest screens' grid 3 is their land
// valuation table, the forest's grid 1 its lot value table.
void setupGrid(ValueScreenKind kind, int grid, ValueGrid& table);

// The window's form name, the title's format number and the address text;
// `format` is the group's report format (frmH295: 14 is "12", else "10").
QString formName(ValueScreenKind kind);
QString formatNumber(ValueScreenKind kind, std::int32_t format);
QString address(ValueScreenKind kind, std::int32_t format);

// Texts of the window that differ between the screens.
struct ScreenTexts {
    QString hanteiTip;       // ImText1(3)
    QString sikitiLabel;     // Label1(3)
    QString sikitiTextLabel; // Label1(7)
    QString sikitiTip;       // ImText1(25)
    QString utiwakeTip;      // ImText1(30)
    QString senyuNote;       // Label1(28)
    bool riyokenButton = false;  // cmdBun(1)
};
ScreenTexts screenTexts(ValueScreenKind kind);

}  // namespace value
