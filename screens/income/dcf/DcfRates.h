#pragma once

#include <QString>
#include <QStringList>

class DcfSheet;
class frmH74Model;
namespace dao {
class Database;
}

// The rate pages without widgets: the discount rate r built up from a
// standard yield, the region-and-use table (sheet 21), use and market
// corrections and observed yields; the terminal rate Rt from r, α1, the
// building's sinking-fund share and α2; the tables T_RATE and T_RATET.
// A division by 0 gives 0; a value a field refuses leaves the field as it was.
class DcfRates {
public:
    static constexpr int kTableGrid = 21;
    static constexpr int kTableRows = 20;
    static constexpr int kTableCols = 10;
    static constexpr int kUseCombo = 4;
    static constexpr int kRegionCombo = 5;
    // The names of the table and the two lists stay within the record's text columns.
    static constexpr int kNameLength = 60;

    // The boxes the computations name.
    enum Field {
        kHyojun = 67, kKikan = 68, kYotoHosei = 74, kYoinHosei = 75, kR1 = 79, kSijoHosei = 81, kKobetu = 82,
        kR2 = 83, kSeiyaku = 84, kRate = 85, kTosiRate = 97, kKoseiWari = 90, kKeizaiNen = 91, kShokyaku = 92,
        kGeraku = 93, kWari = 94, kR1Hiju = 95, kR2Hiju = 96, kKutai = 98, kChiku = 99, kChosei = 100,
        kA1 = 102, kSn = 103, kV1 = 104, kV2 = 105, kTenWari = 106, kV2Hiju = 107, kChoseiKakaku = 108,
        kAlpha2Calc = 109, kTenNen = 110, kTenRitu = 111, kKikin = 112, kGerakuRitu = 113, kSnCalc = 114,
        kA2r = 115, kA2 = 116, kV1Hiju = 117, kTr = 122,
    };
    // The source boxes of the copies: 建築年数 and 駆体耐用年数 of the first pages.
    static constexpr int kTikuNen = 4;
    static constexpr int kKutaiNen = 52;

    // Sheet 21: names in row 1 (uses) and column 1 (regions), the corner
    // "地域＼用途", factors elsewhere; cells that still fit kept.
    static void Layout(frmH74Model& m);
    // The looks of the boxes: computed ones locked and red, inputs typed.
    static void Style(frmH74Model& m);
    static bool Computed(int field);

    // The factor of a region and use (first match of each); 0 when either is not found.
    static double Factor(const DcfSheet& table, const QString& region, const QString& use);
    // The list of Combo1(5) (regions) or Combo1(4) (uses): the table's non-empty names.
    static QStringList Names(const DcfSheet& table, int combo);

    static void CalcGoingRate(frmH74Model& m);
    static void CalcTerminalRate(frmH74Model& m);

    // The node's rows into the boxes; no row gives 0 and empty texts.
    // Database failures raise.
    static void Load(frmH74Model& m, dao::Database& db);
    // Each table's row of the node replaced by the boxes.
    static void Save(const frmH74Model& m, dao::Database& db);
};
