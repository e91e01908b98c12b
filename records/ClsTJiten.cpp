#include "records/ClsTJiten.h"

#include "common/Rounding.h"
#include "db/TableSchema.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

namespace {

// Columns of T_JITEN in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_COL", "列番号", "Long", 0, 0},
    {5, "F_DATE_START", "開始日", "String", 20, 100},
    {6, "F_DATE_END", "終了日", "String", 20, 100},
    {7, "F_MONTH", "月数", "Double", 0, 0},
    {8, "F_HENDO_RITU", "変動率", "Double", 0, 0},
    {9, "F_JITEN_RITU", "時点修正率", "Double", 0, 0},
};

const schema::TableDef kTable = schema::makeTable("T_JITEN", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_COL"}},
    {"F_DATE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_DATE_START", "F_DATE_END"}},
});

}  // namespace

ClsTJiten::ClsTJiten() : TableRecord(kTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTJiten::tableDef()
{
    return kTable;
}

void ClsTJiten::SaveTable(dao::Database& db, std::int32_t report, std::int32_t node,
                          ClsTJiten settings, std::vector<ClsTJiten> periods)
{
    // The settings row goes first, as F_COL 0.
    periods.insert(periods.begin(), std::move(settings));
    ReplaceLines(db, kTable, ownerKey(report, node), numberLines(periods, "F_COL", 0));
}

dao::Recordset ClsTJiten::SelectLines(dao::Database& db, std::int32_t report, std::int32_t node)
{
    return OpenLines(db, kTable, ownerKey(report, node), {QStringLiteral("F_COL")});
}

int ClsTJiten::IntervalCode(const vb::Variant& dateStart)
{
    const double code = CnvNumVal(dateStart);
    return code == 1 ? 1 : code == 2 ? 2 : 0;
}

int ClsTJiten::RateBasisCode(const vb::Variant& dateEnd)
{
    return CnvNumVal(dateEnd) == 1 ? 1 : 0;
}
