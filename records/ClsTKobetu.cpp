#include "records/ClsTKobetu.h"

#include "db/TableSchema.h"

#include <iterator>

namespace {

// Columns of T_KOBETU in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_KAKUSA_KBN", "格差区分", "Integer", 0, 0},
    {5, "F_COL", "列番号", "Long", 0, 0},
    {6, "F_ROW", "行番号", "Long", 0, 0},
    {7, "F_YOIN_JOKEN_CODE", "条件コード", "Long", 0, 0},
    {8, "F_YOIN_JOKEN", "条件名", "String", 10, 255},
    {9, "F_WASEKI_KBN", "和積区分", "Integer", 0, 0},
    {10, "F_JIREI_DATA", "事例データ", "String", 100, 255},
    {11, "F_KAKUSA", "格差", "String", 10, 20},
};

const schema::TableDef kTable{
    "T_KOBETU",
    kColumns,
    static_cast<int>(std::size(kColumns)),
    {
        {"PrimaryKey", {"F_CODE"}, true, true},
        {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_KAKUSA_KBN", "F_COL", "F_ROW"}},
    },
    true,
};

}  // namespace

const schema::TableDef& ClsTKobetu::tableDef()
{
    return kTable;
}
