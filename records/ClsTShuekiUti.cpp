/*
 * Describes T_SHUEKIUTI with a link index over report and node, and computes formula columns from
 * plain arguments, giving 0 where a division is impossible.
 */
#include "records/ClsTShuekiUti.h"

#include "common/Rounding.h"

#include <cmath>

namespace {

const schema::TableDef kShuekiUtiTable = schema::makeTable("T_SHUEKIUTI", ClsTShuekiUti::kColumns, {
    {schema::kLinkIndex, ClsTShuekiUti::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTShuekiUti::ClsTShuekiUti() : TableRecordOf(kShuekiUtiTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTShuekiUti::tableDef()
{
    return kShuekiUtiTable;
}

// A yield of 5 percent over 10 years gives a divisor of about 0.6289, so the factor is 0.05 +
// 0.0795, rounded to 0.1295.
double ClsTShuekiUti::KenriRitu(double yieldPercent, double years)
{
    const double r = yieldPercent / 100.0;
    const double divisor = std::pow(1.0 + r, years) - 1.0;
    // A zero yield or zero years makes the divisor 0; a power that overflows or is undefined is
    // not finite.
    if (divisor == 0 || !std::isfinite(divisor))
        return 0;
    double factor = r + r / divisor;
    std::int16_t position = -4;
    return HasuShori(factor, 0, position);
}

double ClsTShuekiUti::AkiTtl(double grossIncome, double akiRitu)
{
    return akiRitu == 0 ? 0 : grossIncome / akiRitu;
}

// The result is a fraction, not a percentage: 300 over 1200 gives 0.25.
double ClsTShuekiUti::KeihiRitu(double totalExpenses, double grossIncome)
{
    return grossIncome == 0 ? 0 : totalExpenses / grossIncome;
}

double ClsTShuekiUti::ShuekiKakaku(double income, double ratePercent)
{
    return ratePercent == 0 ? 0 : income / (ratePercent / 100.0);
}
