#include "records/ClsTChinryoNo2.h"

#include "db/TableSchema.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

namespace {

// Columns of T_CHINRYONO2 in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_ROW", "行番号", "Long", 0, 0},
    {5, "F_MEISHO", "名称", "String", 20, 255},
    {6, "F_KIJUN_KBN", "基準階区分", "Integer", 0, 0},
    {7, "F_KUBUN", "区分", "String", 20, 20},
    {8, "F_UE", "上階", "Double", 0, 0},
    {9, "F_SITA", "下階", "Double", 0, 0},
    {10, "F_BAI", "階数倍", "Double", 0, 0},
    {11, "F_YUKA_MEN", "床面積", "Double", 0, 0},
    {12, "F_CHIN_MEN", "賃貸面積", "Double", 0, 0},
    {13, "F_TUKIGAKU_CHIN", "月額支払賃料", "Double", 0, 0},
    {14, "F_KYOUEKIHI", "共益費等", "Double", 0, 0},
    {15, "F_SOUTEI_CHIN", "想定賃料", "Double", 0, 0},
    {16, "F_SAIYOU_CHIN", "採用賃料", "Double", 0, 0},
};

const schema::TableDef kTable = schema::makeTable("T_CHINRYONO2", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW"}},
});

}  // namespace

ClsTChinryoNo2::ClsTChinryoNo2() : TableRecord(kTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTChinryoNo2::tableDef()
{
    return kTable;
}

void ClsTChinryoNo2::SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node,
                                  std::vector<ClsTChinryoNo2> dataRows, ClsTChinryoNo2 totals)
{
    std::vector<const TableRecord*> rows = numberLines(dataRows, "F_ROW");
    totals.COLDATA("F_ROW", vb::Variant(static_cast<std::int32_t>(0)));
    rows.push_back(&totals);
    ReplaceLines(db, kTable, ownerKey(report, node), rows);
}

dao::Recordset ClsTChinryoNo2::SelectLines(dao::Database& db, std::int32_t report, std::int32_t node)
{
    return OpenLines(db, kTable, ownerKey(report, node), {QStringLiteral("F_ROW")});
}
