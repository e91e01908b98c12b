#include "records/ClsTDList.h"

#include "common/Rounding.h"
#include "db/TableSchema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"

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

// Column numbers of the cells' own columns.
constexpr int kColIndex = 4;
constexpr int kColRow = 5;
constexpr int kColCol = 6;
constexpr int kColData = 7;

const schema::TableDef kTable = schema::makeTable("T_DLIST", kColumns, {
    {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_SS_INDEX", "F_COL", "F_ROW"}},
}, /*hasDefaults=*/false);

}  // namespace

ClsTDList::ClsTDList() : TableRecord(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTDList::tableDef()
{
    return kTable;
}

int ClsTDList::SaveCells(dao::Database& db, std::int32_t report, std::int32_t node, const Cells& cells)
{
    const QString table = QString::fromUtf8(kTable.tableName);
    int written = 0;
    dao::Transaction tx(db);
    DeleteRows(db, table, ownerKey(report, node));
    dao::Recordset rs = db.openTable(table);
    rs.setIndex(QStringLiteral("F_LINK_CODE"));
    // One record writes every cell, so the set's field ordinals are looked up once.
    ClsTDList row;
    row.Clear();
    row.COLDATA("F_LINK_CODE", vb::Variant(report));
    row.COLDATA("F_BUKKEN_CODE", vb::Variant(node));
    for (const Cell& cell : cells) {
        if (cell.grid < kFirstGrid || cell.grid > kLastGrid)
            continue;
        row.COLDATA(kColIndex, vb::Variant(static_cast<std::int16_t>(cell.grid)));
        row.COLDATA(kColRow, vb::Variant(static_cast<std::int32_t>(cell.row)));
        row.COLDATA(kColCol, vb::Variant(static_cast<std::int32_t>(cell.col)));
        row.COLDATA(kColData, vb::Variant(cell.data));
        row.addWithNextCode(rs);
        ++written;
    }
    rs.close();
    tx.commit();
    return written;
}

ClsTDList::Cells ClsTDList::LoadCells(dao::Database& db, std::int32_t report, std::int32_t node)
{
    dao::Recordset rs = OpenLines(db, kTable, ownerKey(report, node),
                                  {QStringLiteral("F_SS_INDEX"), QStringLiteral("F_ROW"), QStringLiteral("F_COL")});
    const int indexField = rs.fieldIndex(QStringLiteral("F_SS_INDEX"));
    const int colField = rs.fieldIndex(QStringLiteral("F_COL"));
    const int rowField = rs.fieldIndex(QStringLiteral("F_ROW"));
    ClsTDList row;
    Cells cells;
    for (; !rs.eof(); rs.moveNext()) {
        row.RsToObj(rs);
        cells.push_back({static_cast<int>(CnvNumVal(rs.value(indexField))),
                         static_cast<int>(CnvNumVal(rs.value(colField))),
                         static_cast<int>(CnvNumVal(rs.value(rowField))), row.COLDATA(kColData).toString()});
    }
    return cells;
}

QString ClsTDList::NumberText(double value)
{
    // The run time's own form where it reads back exactly, else enough digits.
    QString text = vb::CStr(value);
    if (vb::Val(text) != value)
        text = QString::number(value, 'g', 17);
    return text;
}
