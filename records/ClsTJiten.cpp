#include "records/ClsTJiten.h"

#include "db/TableSchema.h"

#include <iterator>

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

const schema::TableDef kTable{
    "T_JITEN",
    kColumns,
    static_cast<int>(std::size(kColumns)),
    {
        {"PrimaryKey", {"F_CODE"}, true, true},
        {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_COL"}},
        {"F_DATE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_DATE_START", "F_DATE_END"}},
    },
    true,
};

}  // namespace

const schema::TableDef& ClsTJiten::tableDef()
{
    return kTable;
}
