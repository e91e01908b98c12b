/*
 * Defines the T_SHUEKI schema and computes the DCF summary figures as static functions that take
 * plain numbers and touch no record, so the caller stores the results.
 */
#include "records/ClsTShueki.h"

#include "common/Rounding.h"

#include <cmath>

namespace {

const schema::TableDef kShuekiTable = schema::makeTable("T_SHUEKI", ClsTShueki::kColumns, {
    {schema::kLinkIndex, ClsTShueki::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTShueki::ClsTShueki() : TableRecordOf(kShuekiTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTShueki::tableDef()
{
    return kShuekiTable;
}

// F_HYOKA_KBN is a Double column, so its value has to be converted to int before it gets here.
QString ClsTShueki::MethodCaption(int hyokaKbn)
{
    switch (hyokaKbn) {
    case 0:
        return QStringLiteral("手法①総収益から総収益に費用率を乗じた総費用を控除して求めた純収益を、還元利回りで還元する手法");
    case 1:
        return QStringLiteral("手法②：総収益を粗利回りで還元する手法");
    case 2:
        return QStringLiteral("手法③総収益から総費用を控除して求めた純収益を還元利回りで還元する手法");
    case 3:
        return QStringLiteral("手法④：ＤＣＦ法");
    default:
        return QString();
    }
}

double ClsTShueki::FukuriShuka(double discountRatePercent, double resaleYear)
{
    // The exponent is one less than the year: year 1 gives a factor of 1, and year 3 at 5 percent
    // gives 1 / 1.1025, about 0.907.
    const double divisor = std::pow(1.0 + discountRatePercent / 100.0, resaleYear - 1.0);
    if (divisor == 0 || !std::isfinite(divisor))
        return 0;
    return 1.0 / divisor;
}

double ClsTShueki::FukkiSisan(double netIncomeYearN, double terminalRatePercent)
{
    if (terminalRatePercent == 0)
        return 0;
    // An income of 5,000,000 at 5 percent gives 100,000,000.
    return netIncomeYearN / (terminalRatePercent / 100.0);
}

double ClsTShueki::GenkaWari(double presentValue, double incomePrice)
{
    if (incomePrice == 0)
        return 0;
    double share = presentValue / incomePrice * 100.0;
    // Position -1 stands for the first decimal place.
    std::int16_t position = -1;
    return HasuShori(share, 0, position);
}
