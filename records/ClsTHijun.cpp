#include "records/ClsTHijun.h"

#include "db/TableSchema.h"

#include <iterator>

namespace {

// Columns of T_HIJUN in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_HIJUN_BUN", "比準文章", "Memo", 0, 0},
    {5, "F_TUIKI_BUN", "追記文章", "Memo", 0, 0},
    {6, "F_HYOKI_KBN", "標準基準区分", "Integer", 0, 0},
    {7, "F_KAISU", "標準階数", "Integer", 0, 0},
    {8, "F_CHUYO_KAKAKU", "中庸値", "Double", 0, 0},
    {9, "F_HYOJUN_HIJUN", "標準階の比準価格", "Double", 0, 0},
};

const schema::TableDef kTable{
    "T_HIJUN",
    kColumns,
    static_cast<int>(std::size(kColumns)),
    {
        {"PrimaryKey", {"F_CODE"}, true, true},
        {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE"}},
    },
    true,
};

}  // namespace

const schema::TableDef& ClsTHijun::tableDef()
{
    return kTable;
}
