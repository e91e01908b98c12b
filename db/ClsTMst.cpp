#include "db/ClsTMst.h"

#include "db/TableSchema.h"

namespace {

// Columns in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "内部ｺｰﾄﾞ", "Long", 0, 0},
    {2, "F_KBN", "区分番号", "Long", 0, 0},
    {3, "F_ROW", "行番号", "Long", 0, 0},
    {4, "F_COL1", "列1", "Memo", 20, 0},
    {5, "F_COL2", "列2", "Memo", 20, 0},
    {6, "F_COL3", "列3", "Memo", 20, 0},
    {7, "F_COL4", "列4", "Memo", 20, 0},
    {8, "F_COL5", "列5", "Memo", 20, 0},
    {9, "F_COL6", "列6", "Memo", 20, 0},
    {10, "F_COL7", "列7", "Memo", 20, 0},
    {11, "F_COL8", "列8", "Memo", 20, 0},
    {12, "F_COL9", "列9", "Memo", 20, 0},
    {13, "F_COL10", "列10", "Memo", 20, 0},
};

const schema::TableDef kTable = schema::makeTable("", kColumns, {});

}  // namespace

ClsTMst::ClsTMst() : TableRecord(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTMst::tableDef()
{
    return kTable;
}

QString ClsTMst::TableName() const
{
    return tableName_;
}

void ClsTMst::TableName(const QString& name)
{
    tableName_ = name;
}
