#include "records/ClsTDList.h"

#include "common/widgets/ClaSpread.h"
#include "common/Rounding.h"
#include "db/TableSchema.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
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

// Column numbers of the cells' own columns, set per cell by SaveGrids.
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

namespace {

// The grid whose first column holds labels that a load leaves alone.
constexpr int kCashFlowGrid = 17;

int cellTypeAt(const ClaSpread& grid, int col, int row)
{
    grid.Spd->setCol(col);
    grid.Spd->setRow(row);
    return grid.Spd->cellType();
}

bool isTextCell(int type)
{
    return type == spread::TypeEdit || type == spread::TypeComboBox;
}

}  // namespace

int ClsTDList::SaveGrids(dao::Database& db, std::int32_t report, std::int32_t node, const Grids& grids)
{
    const QString table = QString::fromUtf8(kTable.tableName);
    int written = 0;
    dao::Transaction tx(db);
    DeleteRows(db, table, ownerKey(report, node));
    dao::Recordset rs = db.openTable(table);
    rs.setIndex(QStringLiteral("F_LINK_CODE"));
    // One record writes every cell, so the set's field ordinals are looked up once.
    ClsTDList cell;
    cell.Clear();
    cell.COLDATA("F_LINK_CODE", vb::Variant(report));
    cell.COLDATA("F_BUKKEN_CODE", vb::Variant(node));
    for (const auto& [index, grid] : grids) {
        if (index < kFirstGrid || index > kLastGrid || !grid || !grid->Spd)
            continue;
        cell.COLDATA(kColIndex, vb::Variant(static_cast<std::int16_t>(index)));
        const int rows = grid->MaxRows();
        const int cols = grid->MaxCols();
        for (int row = 1; row <= rows; ++row) {
            if (!grid->IsDataRow(row))
                continue;
            cell.COLDATA(kColRow, vb::Variant(static_cast<std::int32_t>(row)));
            for (int col = 1; col <= cols; ++col) {
                const int type = cellTypeAt(*grid, col, row);
                if (type == spread::TypeStaticText)
                    continue;
                const QString data = isTextCell(type) ? grid->CellText(col, row)
                                                      : NumberText(grid->CellValue(col, row));
                cell.COLDATA(kColCol, vb::Variant(static_cast<std::int32_t>(col)));
                cell.COLDATA(kColData, vb::Variant(data));
                cell.addWithNextCode(rs);
                ++written;
            }
        }
    }
    rs.close();
    tx.commit();
    return written;
}

int ClsTDList::LoadGrids(dao::Database& db, std::int32_t report, std::int32_t node, const Grids& grids)
{
    dao::Recordset rs = OpenLines(db, kTable, ownerKey(report, node),
                                  {QStringLiteral("F_SS_INDEX"), QStringLiteral("F_ROW"), QStringLiteral("F_COL")});
    const int indexField = rs.fieldIndex(QStringLiteral("F_SS_INDEX"));
    const int colField = rs.fieldIndex(QStringLiteral("F_COL"));
    const int rowField = rs.fieldIndex(QStringLiteral("F_ROW"));
    ClsTDList cell;
    int put = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const int index = static_cast<int>(CnvNumVal(rs.value(indexField)));
        const auto it = grids.find(index);
        if (it == grids.end() || !it->second || !it->second->Spd)
            continue;
        ClaSpread& grid = *it->second;
        const int col = static_cast<int>(CnvNumVal(rs.value(colField)));
        const int row = static_cast<int>(CnvNumVal(rs.value(rowField)));
        if (col < 1 || row < 1 || col > grid.MaxCols() || row > grid.MaxRows())
            continue;  // laid out smaller than when it was saved
        if (index == kCashFlowGrid && col == 1)
            continue;
        cell.RsToObj(rs);
        const vb::Variant data = cell.COLDATA("F_DATA");
        const int type = cellTypeAt(grid, col, row);
        if (type == spread::TypeStaticText)
            continue;
        if (isTextCell(type))
            grid.setCellText(col, row, data);
        else
            grid.setCellValue(col, row, data);
        ++put;
    }
    return put;
}

QString ClsTDList::NumberText(double value)
{
    // The run time's own form where it reads back exactly, else enough digits.
    QString text = vb::CStr(value);
    if (vb::Val(text) != value)
        text = QString::number(value, 'g', 17);
    return text;
}
