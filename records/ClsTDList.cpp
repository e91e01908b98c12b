#include "records/ClsTDList.h"

#include "db/TableSchema.h"

#include <iterator>

namespace {

// Columns of T_DLIST in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_SS_INDEX", "表番号", "Integer", 0, 0},
    {5, "F_ROW", "行番号", "Long", 0, 0},
    {6, "F_COL", "列番号", "Long", 0, 0},
    {7, "F_DATA", "値", "String", 255, 255},
};

const schema::TableDef kTable{
    "T_DLIST",
    kColumns,
    static_cast<int>(std::size(kColumns)),
    {
        {"PrimaryKey", {"F_CODE"}, true, true},
        {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_SS_INDEX", "F_COL", "F_ROW"}},
    },
    false,
};

}  // namespace

ClsTDList::ClsTDList() : TableRecord(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTDList::tableDef()
{
    return kTable;
}
