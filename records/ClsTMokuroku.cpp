#include "records/ClsTMokuroku.h"

#include "db/TableSchema.h"

#include <iterator>

namespace {

// Columns in record order; the list is also the table's schema.
const schema::ColumnDef kColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_ROW", "行番号", "Long", 0, 0},
    {5, "F_FILE_NAME", "ファイル名", "String", 100, 255},
    {6, "F_PAGE", "ページ番号", "Long", 0, 0},
};

const schema::TableDef kTable{
    "T_MOKUROKU",
    kColumns,
    static_cast<int>(std::size(kColumns)),
    {
        {"PrimaryKey", {"F_CODE"}, true, true},
        {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW"}},
    },
    true,
};

}  // namespace

ClsTMokuroku::ClsTMokuroku() : TableRecord(kTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTMokuroku::tableDef()
{
    return kTable;
}
