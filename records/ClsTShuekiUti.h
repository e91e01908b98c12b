#pragma once

#include "db/TableRecord.h"

// One row of T_SHUEKIUTI: the income and expense breakdown of an income node
// (report, node).
class ClsTShuekiUti : public TableRecord {
public:
    ClsTShuekiUti();
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's; false, columns unchanged, when none.
    using TableRecord::ReadPrimary;
    // Loads the first row whose listed columns (names separated by ",") equal the
    // record's own values; false, columns unchanged, when there is none.
    using TableRecord::ReadOtherKey;

    // Formula columns. Rates are in percent; a zero divisor gives 0.
    // F_KENRI_RITU: r + r / ((1 + r)^n - 1), r the yield as a fraction, four decimals.
    static double KenriRitu(double yieldPercent, double years);
    // F_AKI_TTL: the gross income divided by the divisor F_AKI_RITU.
    static double AkiTtl(double grossIncome, double akiRitu);
    // F_KEIHI_RITU before the option's rounding: total expenses / gross income.
    static double KeihiRitu(double totalExpenses, double grossIncome);
    // F_SHUEKI_KAKAKU1 to 3 before the option's rounding: an income capitalised
    // at a rate (net income at the capitalisation rate, gross income at the
    // gross yield).
    static double ShuekiKakaku(double income, double ratePercent);
};
