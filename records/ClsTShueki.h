#pragma once

#include "db/TableRecord.h"

#include <QString>

// One row of T_SHUEKI: the result of the income approach of an income node
// (report, node), with the summary figures of its DCF calculation.
class ClsTShueki : public TableRecord {
public:
    ClsTShueki();
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's; false, columns unchanged, when none.
    using TableRecord::ReadPrimary;
    // Loads the first row whose listed columns (names separated by ",") equal the
    // record's own values; false, columns unchanged, when there is none.
    using TableRecord::ReadOtherKey;

    // Caption of the income method F_HYOKA_KBN 0 to 3, as the method buttons
    // show it; the empty text for any other code.
    static QString MethodCaption(int hyokaKbn);

    // DCF figures. Rates are in percent; a zero divisor gives 0.
    // F_FUKURI_SHUKA: 1 / (1 + discount rate)^(n - 1).
    static double FukuriShuka(double discountRatePercent, double resaleYear);
    // F_FUKKI_SISAN: the year-n net income capitalised at the terminal rate.
    static double FukkiSisan(double netIncomeYearN, double terminalRatePercent);
    // F_JUNSHUEKI_GENKA_WARI, F_FUKKI_GENKA_WARI: a present value as a
    // percentage of the income price, one decimal.
    static double GenkaWari(double presentValue, double incomePrice);
};
