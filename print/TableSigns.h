#pragma once

#include <QString>

class clsPrintRpt;

// The row signs of one caption block and the formula of its result column.
// Signs run ア, イ, ウ … from the block's first value column; the formula joins
// the signs of the factor columns with "×" ("－" before an amount that is
// subtracted). A block drawn again on a new page starts a new TableSigns, so
// its signs start at ア again.
class TableSigns {
public:
    // The next sign, for a column that shows it without entering the formula.
    QString Take();
    // The next sign, entered in the formula with "×" (or `op`).
    QString Factor(const QString& op = QStringLiteral("×"));
    // The sign the next column (or the result) would take.
    const QString& Current() const { return sign_; }
    const QString& Formula() const { return formula_; }
    // The formula with the report's equals mark and the result sign, narrowed
    // to half-width forms as printed (ｱ×ｲ×ｳ=ｴ).
    QString Caption(const clsPrintRpt& run) const;

private:
    QString sign_ = QStringLiteral("ア");
    QString formula_;
};
