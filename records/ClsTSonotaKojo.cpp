#include "records/ClsTSonotaKojo.h"

#include "db/TableSchema.h"

#include <iterator>

namespace {

// Columns of T_SONOTA_KOJO in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_KBN", "区分", "Integer", 0, 0},
    {5, "F_ROW", "行番号", "Long", 0, 0},
    {6, "F_DATA", "内容", "String", 100, 255},
    {7, "F_KIN", "金額", "Double", 0, 0},
};

const schema::TableDef kTable{
    "T_SONOTA_KOJO",
    kColumns,
    static_cast<int>(std::size(kColumns)),
    {
        {"PrimaryKey", {"F_CODE"}, true, true},
        {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW", "F_KBN"}},
    },
    true,
};

}  // namespace

const schema::TableDef& ClsTSonotaKojo::tableDef()
{
    return kTable;
}
