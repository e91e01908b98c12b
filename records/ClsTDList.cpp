/*
 * Stores the DCF sheet's grids as one text row per cell and reads them back. A save deletes the
 * node's old rows and adds the new ones inside one transaction; a load walks the node's rows in
 * grid, row and column order. NumberText gives numeric values a text form that keeps the full
 * double.
 */
#include "records/ClsTDList.h"

#include "common/Rounding.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"

namespace {

const schema::TableDef kDListTable = schema::makeTable("T_DLIST", ClsTDList::kColumns, {
    {schema::kLinkIndex, ClsTDList::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_SS_INDEX", "F_COL", "F_ROW")},
}, /*hasDefaults=*/false);

}  // namespace

ClsTDList::ClsTDList() : TableRecordOf(kDListTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTDList::tableDef()
{
    return kDListTable;
}

int ClsTDList::SaveCells(dao::Database& db, std::int32_t report, std::int32_t node, const Cells& cells)
{
    const QString table = QString::fromUtf8(kDListTable.tableName);
    int written = 0;
    dao::Transaction tx(db);
    DeleteRows(db, table, ownerKey(report, node));
    dao::Recordset rs = db.openTable(table);
    rs.setIndex(QString::fromUtf8(schema::kLinkIndex));
    // One record writes every cell, so the set's field ordinals are looked up once.
    ClsTDList row;
    // The two owner keys are set once and stay in the record for every cell; the loop overwrites
    // just the four columns that differ.
    row.Clear();
    row.COLDATA(col("F_LINK_CODE"), vb::Variant(report));
    row.COLDATA(col("F_BUKKEN_CODE"), vb::Variant(node));
    for (const Cell& cell : cells) {
        // A skipped cell is not counted either, so the result can be smaller than cells.size().
        if (cell.grid < kFirstGrid || cell.grid > kLastGrid)
            continue;
        row.COLDATA(col("F_SS_INDEX"), vb::Variant(static_cast<std::int16_t>(cell.grid)));
        row.COLDATA(col("F_ROW"), vb::Variant(static_cast<std::int32_t>(cell.row)));
        row.COLDATA(col("F_COL"), vb::Variant(static_cast<std::int32_t>(cell.col)));
        row.COLDATA(col("F_DATA"), vb::Variant(cell.data));
        row.addWithNextCode(rs);
        ++written;
    }
    rs.close();
    tx.commit();
    return written;
}

ClsTDList::Cells ClsTDList::LoadCells(dao::Database& db, std::int32_t report, std::int32_t node)
{
    dao::Recordset rs =
        OpenLines(db, kDListTable, ownerKey(report, node), {name("F_SS_INDEX"), name("F_ROW"), name("F_COL")});
    const int indexField = rs.fieldIndex(QString::fromUtf8(name("F_SS_INDEX")));
    const int colField = rs.fieldIndex(QString::fromUtf8(name("F_COL")));
    const int rowField = rs.fieldIndex(QString::fromUtf8(name("F_ROW")));
    ClsTDList row;
    Cells cells;
    for (; !rs.eof(); rs.moveNext()) {
        row.RsToObj(rs);
        // The braces fill Cell by position (grid, col, row, data), so col comes before row here
        // although the sort puts row first.
        cells.push_back({static_cast<int>(CnvNumVal(rs.value(indexField))),
                         static_cast<int>(CnvNumVal(rs.value(colField))),
                         static_cast<int>(CnvNumVal(rs.value(rowField))), row.COLDATA(col("F_DATA")).toString()});
    }
    return cells;
}

QString ClsTDList::NumberText(double value)
{
    // The run time's own form where it reads back exactly, else enough digits.
    QString text = vb::CStr(value);
    // If CStr gives "0.3" for 0.1 + 0.2, Val reads back a different double and the text becomes
    // 0.30000000000000004; 17 significant digits are enough to identify any double.
    if (vb::Val(text) != value)
        text = QString::number(value, 'g', 17);
    return text;
}
