#pragma once

#include "db/TableRecord.h"

#include <cstdint>
#include <vector>

// One row of T_RATET: the derivation of the terminal rate Rt of the DCF sheet of
// an income node (report, node). The record has no defaults and is not cleared
// when it is created: its values stay unset (read as 0 or "") until set.
class ClsTDRateT : public TableRecord {
public:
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
