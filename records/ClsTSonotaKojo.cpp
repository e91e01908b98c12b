#include "records/ClsTSonotaKojo.h"

#include "db/TableSchema.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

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

const schema::TableDef kTable = schema::makeTable("T_SONOTA_KOJO", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW", "F_KBN"}},
});

}  // namespace

ClsTSonotaKojo::ClsTSonotaKojo() : TableRecord(kTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTSonotaKojo::tableDef()
{
    return kTable;
}

void ClsTSonotaKojo::SaveLines(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind,
                               std::vector<ClsTSonotaKojo> lines)
{
    ReplaceLines(db, kTable, ownerKey(report, node, "F_KBN", kind), numberLines(lines, "F_ROW"));
}

dao::Recordset ClsTSonotaKojo::SelectLines(dao::Database& db, std::int32_t report, std::int32_t node,
                                           std::int16_t kind)
{
    return OpenLines(db, kTable, ownerKey(report, node, "F_KBN", kind), {QStringLiteral("F_ROW")});
}
