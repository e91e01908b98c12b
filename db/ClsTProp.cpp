#include "db/ClsTProp.h"

#include "db/TableSchema.h"

namespace {

// Columns in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {2, "F_KEY", "名前", "String", 60, 255},
    {3, "F_FOLDER", "フォルダ名", "String", 60, 255},
    {4, "F_CREATE", "作成日時", "String", 20, 255},
    {5, "F_UPDATE", "更新日時", "String", 20, 255},
    {6, "F_DELETE", "削除日時", "String", 20, 255},
};

const schema::TableDef kTable = schema::makeTable("T_PROPATY", kColumns, {{"F_KEY", {"F_KEY"}}});

}  // namespace

ClsTProp::ClsTProp() : TableRecord(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTProp::tableDef()
{
    return kTable;
}
