/*
 * Reads and replaces a node's single T_RATET row and offers three calculations that use nothing
 * but their arguments. Rates come in as percentages and are divided by 100 first; a zero divisor
 * gives 0.
 */
#include "records/ClsTDRateT.h"

#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace {

const schema::TableDef kDRateTTable = schema::makeTable("T_RATET", ClsTDRateT::kColumns, {
    {schema::kLinkIndex, ClsTDRateT::names("F_LINK_CODE", "F_BUKKEN_CODE")},
}, /*hasDefaults=*/false);

}  // namespace

ClsTDRateT::ClsTDRateT() : TableRecordOf(kDRateTTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTDRateT::tableDef()
{
    return kDRateTTable;
}

bool ClsTDRateT::Load(dao::Database& db, std::int32_t report, std::int32_t node)
{
    return ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
}

void ClsTDRateT::Save(dao::Database& db, std::int32_t report, std::int32_t node)
{
    replaceOwnerRow(db, ownerKey(report, node));
}

double ClsTDRateT::TenWari(double depreciationPercent, double years, double buildingSharePercent,
                           double landDeclinePercent)
{
    const double d = depreciationPercent / 100.0;
    const double g = landDeclinePercent / 100.0;
    const double s = buildingSharePercent / 100.0;
    // With 2 percent over 10 years, a 50 percent building share and 0 for land, building is 0.8 x
    // 0.5 = 0.4, the divisor 0.5 + 0.4 = 0.9 and the result about 44.4.
    const double building = (1.0 - d * years) * s;
    const double divisor = (1.0 + g * years) * (1.0 - s) + building;
    return divisor == 0 ? 0 : building / divisor * 100.0;
}

double ClsTDRateT::ShokyakuRitu(double ratePercent, double remainingLife)
{
    const double r = ratePercent / 100.0;
    const double divisor = std::pow(1.0 + r, remainingLife) - 1.0;
    // A rate or life of 0 makes the power 1 and the divisor 0; a power too large for a double
    // becomes infinite, which isfinite catches.
    if (divisor == 0 || !std::isfinite(divisor))
        return 0;
    return r / divisor * 100.0;
}

double ClsTDRateT::Yoso1(double netIncomeAtSale, double a2rPercent)
{
    // An income of 5,000,000 at 5 percent gives 100,000,000.
    return a2rPercent == 0 ? 0 : netIncomeAtSale / (a2rPercent / 100.0);
}
