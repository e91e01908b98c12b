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
    TableRecord::OwnerKey owner{{QStringLiteral("F_LINK_CODE"), vb::Variant(report)},
                                {QStringLiteral("F_BUKKEN_CODE"), vb::Variant(node)}};
    owner.emplace_back(QStringLiteral("F_KBN"), vb::Variant(kind));
    std::vector<const TableRecord*> rows;
    rows.reserve(lines.size());
    std::int32_t row = 0;
    for (ClsTSonotaKojo& line : lines) {
        line.COLDATA("F_ROW", vb::Variant(++row));
        rows.push_back(&line);
    }
    ReplaceLines(db, QString::fromUtf8(kTable.tableName), owner, rows);
}

dao::Recordset ClsTSonotaKojo::SelectLines(dao::Database& db, std::int32_t report, std::int32_t node,
                                           std::int16_t kind)
{
    TableRecord::OwnerKey owner{{QStringLiteral("F_LINK_CODE"), vb::Variant(report)},
                                {QStringLiteral("F_BUKKEN_CODE"), vb::Variant(node)}};
    owner.emplace_back(QStringLiteral("F_KBN"), vb::Variant(kind));
    return OpenLines(db, QString::fromUtf8(kTable.tableName), owner, {QStringLiteral("F_ROW")});
}
