#include "records/ClsTDRateT.h"

#include "db/TableSchema.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

#include <cmath>

namespace {

// Columns of T_RATET in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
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

const schema::TableDef kTable = schema::makeTable("T_RATET", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE"}},
}, /*hasDefaults=*/false);

}  // namespace

ClsTDRateT::ClsTDRateT() : TableRecord(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTDRateT::tableDef()
{
    return kTable;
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
    const double building = (1.0 - d * years) * s;
    const double divisor = (1.0 + g * years) * (1.0 - s) + building;
    return divisor == 0 ? 0 : building / divisor * 100.0;
}

double ClsTDRateT::ShokyakuRitu(double ratePercent, double remainingLife)
{
    const double r = ratePercent / 100.0;
    const double divisor = std::pow(1.0 + r, remainingLife) - 1.0;
    if (divisor == 0 || !std::isfinite(divisor))
        return 0;
    return r / divisor * 100.0;
}

double ClsTDRateT::Yoso1(double netIncomeAtSale, double a2rPercent)
{
    return a2rPercent == 0 ? 0 : netIncomeAtSale / (a2rPercent / 100.0);
}
