#pragma once

#include "screens/value/ValueLayout.h"

#include <QString>
#include <cstdint>
#include <vector>

class ValueGrid;

// What the value screens of a group holding shared-use machinery (frmH211 of
// format 0, frmH298 of the standard formats) have beyond frmH21, as data: the
// valuation table without share columns ending in the breakdown price, the
// machinery table of page 1, the machinery valuation table and the combined
// table of page 2, the group's further texts and the wording of frmH298.
namespace value {

bool isKyoyo(ValueScreenKind kind);
// The machinery tables of the income-approach screen frmH221 (grids 0, 6, 9).
bool isKyoyoIncomeGrid(ValueScreenKind kind, int grid);

// Grid indices of the machinery screens beyond the family's.
enum KyoyoGrid { kKyoyo = 5, kKyoyoHyoka = 6, kIkkatu = 9 };
constexpr int kKyoyoGrids[] = {kKyoyo, kKyoyoHyoka, kIkkatu};

// Columns of the machinery table vaSpread1(5).
enum KyoyoColumn { kKyMokuroku = 4, kKyKbn = 5, kKyShutoku = 6, kKyGenka = 7, kKySijo = 8, kKyKiso = 9 };
// Columns of the machinery valuation table vaSpread1(6).
enum KyoyoHyokaColumn {
    kKhParent = 4, kKhMokuroku = 5, kKhShurui = 6, kKhKiso = 7, kKhSenyuBefore = 8, kKhButton = 9, kKhSijo = 10,
    kKhQuelbo = 11, kKhSenyuAfter = 12, kKhSenyuGaku = 13, kKhKojoRitu = 14, kKhKojoGaku = 15, kKhSisan = 16,
    kKhHyoka = 17
};
// Columns of the combined table vaSpread1(9).
enum IkkatuColumn { kIkUtiwake = 4, kIkAri = 5, kIkNashi = 6, kIkHyoka = 7 };
constexpr int kKyoyoIkkatuBox = 0;  // ImNumber1(0), F_KYOYO_IKKATU_KAKAKU
constexpr int kKyoyoTotal = 0;      // ImNTotal(0), F_KYOYO_KEI

// The valuation table's columns: the family's without the two share columns.
HyokaColumns kyoyoHyokaColumns();
// The empty table `grid` of the screen: the family's tables in frmH21's
// wording (frmH298: its own captions), the four tables above.
void setupKyoyoGrid(ValueScreenKind kind, int grid, ValueGrid& table);
QString kyoyoAddress(ValueScreenKind kind, std::int32_t format);
// The group record's texts: the family's and the five machinery texts
// (which offer no master kind beside the field).
const std::vector<GroupText>& kyoyoGroupTexts();

// Labels of the window that differ between the two screens.
struct KyoyoTexts {
    QString sikitiLabel;      // above the site-use right table
    QString sikitiTextLabel;  // above ImText1(25)
    QString senyuNote;        // beside both valuation tables
};
KyoyoTexts kyoyoTexts(ValueScreenKind kind);

}  // namespace value

namespace value {

// The labels of a correction-rate sentence, by the column they describe.
struct KyoyoRateLabels {
    const char* senyuBefore;
    const char* sijo;
    const char* quelbo;
    const char* senyuAfter;
    const char* senyuGaku;
    const char* kojoRitu;
    const char* kojoGaku;
};

// The machinery pages as each screen has them (frmH211, frmH298, frmH221):
// one model of the three tables with the differences as data.
struct KyoyoPages {
    int kyoyo = kKyoyo;          // the machinery table
    int hyoka = kKyoyoHyoka;     // the machinery breakdown table
    int ikkatu = kIkkatu;        // the lump-sum table
    int utiwake = 15;            // the valuation table's breakdown price column
    const char* shuruiField = "F_SHURUI";  // breakdown column 6
    const char* senyuFormat = "占有減価";  // number format of breakdown column 12
    bool split = true;           // items told apart by the article-3 catalogue
    bool senyuOption = false;    // "供用占有減価" decides the occupancy columns
    bool touten = true;          // the sentences pass through ConvTouten
    KyoyoRateLabels estateLabels{};   // the valuation table's rate sentence
    KyoyoRateLabels kyoyoLabels{};    // the machinery breakdown table's
    const char* shutokuLabel = "　取　得　価　格　等：";
    const char* genkaSijoLabel = "　市 場 性 修 正 率 ：";
    int genkaText = 1;           // ImText1 of the present-value sentence
    int kyoyoRituText = 4;       // ImText1 of the machinery rate sentence
};
const KyoyoPages& kyoyoPages(ValueScreenKind kind);

}  // namespace value
