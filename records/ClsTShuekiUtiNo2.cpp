/*
 * Describes T_SHUEKIUTINO2 with a link index over report and node, and computes formula columns
 * from plain arguments; the three percentages are rounded here, the price is not.
 */
#include "records/ClsTShuekiUtiNo2.h"

#include "common/Rounding.h"

namespace {

const schema::TableDef kShuekiUtiNo2Table = schema::makeTable("T_SHUEKIUTINO2", ClsTShuekiUtiNo2::kColumns, {
    {schema::kLinkIndex, ClsTShuekiUtiNo2::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTShuekiUtiNo2::ClsTShuekiUtiNo2() : TableRecordOf(kShuekiUtiNo2Table, GetKind::Converting)
{
}

const schema::TableDef& ClsTShuekiUtiNo2::tableDef()
{
    return kShuekiUtiNo2Table;
}

namespace {

// The position is a power of ten: 0 keeps whole numbers, -1 one decimal, -2 two decimals.
double roundHalfUp(double value, std::int16_t position)
{
    return HasuShori(value, 0, position);
}

}  // namespace

double ClsTShuekiUtiNo2::ChikuNen(double remainingYears, double totalYears)
{
    if (totalYears == 0)
        return 0;
    return roundHalfUp(100.0 - remainingYears / totalYears * 100.0, 0);
}

// A floor area of 150 on land of 100 at 200 percent has 200 permitted, which gives 75.0.
double ClsTShuekiUtiNo2::YousekiShiyou(double floorArea, double landArea, double standardRatioPercent)
{
    const double permitted = landArea * standardRatioPercent / 100.0;
    if (permitted == 0)
        return 0;
    return roundHalfUp(floorArea / permitted * 100.0, -1);
}

double ClsTShuekiUtiNo2::SouteiRitu(double assumedRent, double adoptedRent)
{
    // Only a zero adopted rent would break the division; a zero assumed rent yields 0 either way.
    if (assumedRent == 0 || adoptedRent == 0)
        return 0;
    return roundHalfUp(assumedRent / adoptedRent * 100.0, -2);
}

double ClsTShuekiUtiNo2::ShuekiKakaku1(double netIncome, double ratePercent)
{
    if (netIncome == 0 || ratePercent == 0)
        return 0;
    return netIncome / ratePercent * 100.0;
}
