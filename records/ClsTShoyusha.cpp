#include "records/ClsTShoyusha.h"

#include "db/TableSchema.h"

namespace {

// Columns in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_ROW", "行番号", "Long", 0, 0},
    {5, "F_KBN", "区分", "Integer", 0, 0},
    {6, "F_SHOYUSHA", "所有者", "String", 28, 100},
    {7, "F_KYOYU_BUNSI", "共有持分割合分子", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {8, "F_KYOYU_BUNBO", "共有持分割合分母", "Double", 0, 0, schema::DefaultKind::Integer, 1},
};

const schema::TableDef kTable = schema::makeTable("T_SHOYUSHA", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW", "F_KBN"}},
});

}  // namespace

ClsTShoyusha::ClsTShoyusha() : TableRecord(kTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTShoyusha::tableDef()
{
    return kTable;
}
