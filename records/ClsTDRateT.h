#pragma once

#include "db/TableRecordOf.h"

#include <cstdint>
#include <vector>

// One row of T_RATET: the derivation of the terminal rate Rt of the DCF sheet of
// an income node (report, node). The record has no defaults and is not cleared
// when it is created: its values stay unset (read as 0 or "") until set.
class ClsTDRateT : public TableRecordOf<ClsTDRateT> {
public:
    // Columns of T_RATET in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_A1", "α1", "Double", 0, 0},
        {5, "F_A1_NAIYO", "α1内容", "String", 60, 255},
        {6, "F_SN", "Ｓn", "Double", 0, 0},
        {7, "F_TEN_WARI", "転売構成割合", "Double", 0, 0},
        {8, "F_TEN_NEN", "転売経済耐用年数", "Double", 0, 0},
        {9, "F_TEN_RITU", "転売年間償却率", "Double", 0, 0},
        {10, "F_SHOKYAKU_RITU", "償還基金率", "Double", 0, 0},
        {11, "F_GERAKU_RITU", "下落率", "Double", 0, 0},
        {12, "F_A2R", "α2ｒ", "Double", 0, 0},
        {13, "F_A2", "α2", "Double", 0, 0},
        {14, "F_YOSO1", "予想価格1", "Double", 0, 0},
        {15, "F_YOSO2", "予想価格2", "Double", 0, 0},
        {16, "F_V1_HIJU", "Ｖ1比重", "Double", 0, 0},
        {17, "F_V2_HIJU", "Ｖ2比重", "Double", 0, 0},
        {18, "F_CHOSEI_KAKAKU", "調整価格", "Double", 0, 0},
        {19, "F_TRATE", "ターミナルレート", "Double", 0, 0},
    };

    ClsTDRateT();
    static const schema::TableDef& tableDef();

    // Loads the node's row (seek of (report, node) on the index "F_LINK_CODE");
    // false, columns unchanged, when there is none.
    bool Load(dao::Database& db, std::int32_t report, std::int32_t node);
    // Replaces the node's row by the record in one transaction (delete, then add
    // with the next free F_CODE); the record is written as it stands, neither
    // cleared nor read first. The record's F_CODE takes the code written.
    void Save(dao::Database& db, std::int32_t report, std::int32_t node);

    // Formula columns; percentages as stored (5 for 5 %); a zero divisor gives 0.
    // F_TEN_WARI: ((1 - d t) s) / ((1 + g t)(1 - s) + (1 - d t) s) x 100, with
    // d the annual depreciation, g the annual land decline and s the building's
    // share as fractions, t the investment period in years.
    static double TenWari(double depreciationPercent, double years, double buildingSharePercent,
                          double landDeclinePercent);
    // F_SHOKYAKU_RITU: (r / ((1 + r)^life - 1)) x 100, r the rate as a fraction.
    static double ShokyakuRitu(double ratePercent, double remainingLife);
    // F_YOSO1: the net income at the sale / (F_A2R / 100).
    static double Yoso1(double netIncomeAtSale, double a2rPercent);
};
