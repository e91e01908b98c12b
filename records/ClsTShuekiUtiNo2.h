#pragma once

#include "db/TableRecord.h"

// One row of T_SHUEKIUTINO2: the second income sheet (direct capitalisation
// over the effective gross income) of an income node (report, node).
class ClsTShuekiUtiNo2 : public TableRecord {
public:
    ClsTShuekiUtiNo2();
    static const schema::TableDef& tableDef();

    // Formula columns; a zero divisor gives 0.
    // F_CHIKU_NEN: 100 - remaining life / total life x 100, whole.
    static double ChikuNen(double remainingYears, double totalYears);
    // F_YOUSEKISHIYOU: floor area / (land area x standard ratio / 100) x 100, one decimal.
    static double YousekiShiyou(double floorArea, double landArea, double standardRatioPercent);
    // F_SOUTEIRITU: assumed rents / adopted rent x 100, two decimals.
    static double SouteiRitu(double assumedRent, double adoptedRent);
    // F_SHUEKI_KAKAKU1: net income / rate x 100, before the option's rounding.
    static double ShuekiKakaku1(double netIncome, double ratePercent);
};
