// The DCF sheet's grids stored cell by cell in T_DLIST: which cells are
// written and how, the load back into laid-out grids, and the numeric texts.
#include "common/widgets/ClaSpread.h"
#include "common/widgets/GridCells.h"
#include "db/TableSchema.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTDList.h"
#include "records/SchemaRegistry.h"
#include "records/ValuationTables.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <memory>
#include <ostream>

// Cells in a failure message as grid/row/col=data.
void PrintTo(const ClsTDList::Cell& cell, std::ostream* os)
{
    *os << cell.grid << "/" << cell.row << "/" << cell.col << "=" << cell.data.toStdString();
}

namespace {

using vb::Variant;

// A grid as the DCF screen lays one out: column 1 labels (static text, or edit
// cells in the cash-flow grid), then number cells with two decimals; an
// optional edit column for remarks.
struct Grid {
    Grid(int rows, int cols, bool editLabels = false, int editCol = 0)
    {
        spd.setMaxRows(rows);
        spd.setMaxCols(cols);
        wrap.StartObject(&spd);
        for (int r = 1; r <= rows; ++r) {
            if (editLabels)
                wrap.SetupCellTypeEdit(1, r, 0, 60, spread::CharSetAscii, spread::CaseDefault);
            else
                wrap.SetupCellTypeLabel(1, r, QStringLiteral("項目%1").arg(r), false, 0, 0);
            for (int c = 2; c <= cols; ++c) {
                if (c == editCol)
                    wrap.SetupCellTypeEdit(c, r, 0, 60, spread::CharSetAscii, spread::CaseDefault);
                else
                    wrap.SetupCellTypeFloat(c, r, 2, QStringLiteral("99999999999"),
                                            QStringLiteral("-99999999999"), 2, false, true);
            }
        }
    }
    SpreadGrid spd;
    ClaSpread wrap;
};

// The sheet's grids by number, as the DCF screen keeps them.
using Grids = std::map<int, ClaSpread*>;

// The screen's side of a save: the cells of every grid it has.
int saveGrids(dao::Database& db, std::int32_t report, std::int32_t node, const Grids& grids)
{
    ClsTDList::Cells cells;
    for (const auto& [index, grid] : grids) {
        if (!grid)
            continue;
        const int gridNo = index;  // clang 14 cannot capture a structured binding
        ReadGridCells(*grid, ClsTDList::NumberText,
                      [&](int col, int row, const QString& data) { cells.push_back({gridNo, col, row, data}); });
    }
    return ClsTDList::SaveCells(db, report, node, cells);
}

// The screen's side of a load: the stored cells into the grids it has, its
// own labels left alone.
int loadGrids(dao::Database& db, std::int32_t report, std::int32_t node, const Grids& grids)
{
    int put = 0;
    for (const ClsTDList::Cell& cell : ClsTDList::LoadCells(db, report, node)) {
        const auto it = grids.find(cell.grid);
        if (it == grids.end() || !it->second || ClsTDList::IsScreenLabel(cell))
            continue;
        if (PutGridCell(*it->second, cell.col, cell.row, cell.data))
            ++put;
    }
    return put;
}

class ValuationDList : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = dao::Database::create(dir.file(QStringLiteral("QsHyoka.mdb")));
        for (const schema::TableDef* def : valuationTableDefs(schema::DbKind::Report))
            db.createTable(schema::toDaoTableDef(*def));
    }

    QString cells(const QString& where)
    {
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT * FROM T_DLIST WHERE %1 ORDER BY F_SS_INDEX, F_ROW, F_COL").arg(where));
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3=%4")
                       .arg(rs.value(QStringLiteral("F_SS_INDEX")).toLong())
                       .arg(rs.value(QStringLiteral("F_ROW")).toLong())
                       .arg(rs.value(QStringLiteral("F_COL")).toLong())
                       .arg(rs.value(QStringLiteral("F_DATA")).toString());
        return out.join(QLatin1Char(' '));
    }

    TempDir dir;
    dao::Database db;
};

TEST_F(ValuationDList, DataRowsAreStoredCellByCellWithoutStaticTexts)
{
    Grid rents(3, 4, false, 4);
    rents.wrap.setCellValue(2, 1, Variant(2.5));
    rents.wrap.setCellText(4, 1, Variant("据置"));
    rents.wrap.setCellValue(3, 3, Variant(1234567.25));  // row 2 holds nothing
    Grid cashFlow(2, 3, true);
    cashFlow.wrap.setCellText(1, 1, Variant("可能総賃料"));
    cashFlow.wrap.setCellValue(2, 1, Variant(-1500000.0));
    cashFlow.wrap.setCellText(1, 2, Variant("空室損失"));  // a label alone makes a data row
    Grid rentRoll(1, 2);  // grid 1 lives in the rent-roll rows
    rentRoll.wrap.setCellValue(2, 1, Variant(9.0));

    const int n = saveGrids(db, 1, 60, {{1, &rentRoll.wrap}, {2, &rents.wrap}, {17, &cashFlow.wrap}});
    EXPECT_EQ(n, 12);
    EXPECT_EQ(cells(QStringLiteral("F_BUKKEN_CODE = 60")),
              QStringLiteral("2/1/2=2.5 2/1/3=0 2/1/4=据置 2/3/2=0 2/3/3=1234567.25 2/3/4= "
                             "17/1/1=可能総賃料 17/1/2=-1500000 17/1/3=0 "
                             "17/2/1=空室損失 17/2/2=0 17/2/3=0"));

    // Saving again replaces the cells with new codes.
    dao::Recordset first = db.openSnapshot(QStringLiteral("SELECT MAX(F_CODE) FROM T_DLIST"));
    EXPECT_EQ(first.value(0).toLong(), 12);
    first.close();
    saveGrids(db, 1, 60, {{2, &rents.wrap}, {17, &cashFlow.wrap}});
    dao::Recordset codes = db.openSnapshot(QStringLiteral("SELECT MIN(F_CODE), COUNT(*) FROM T_DLIST"));
    EXPECT_EQ(codes.value(0).toLong(), 1);  // the table was emptied before the new cells
    EXPECT_EQ(codes.value(1).toLong(), 12);
}

TEST_F(ValuationDList, CellsComeBackIntoTheLaidOutGrids)
{
    Grid rents(3, 4, false, 4);
    rents.wrap.setCellValue(2, 1, Variant(2.5));
    rents.wrap.setCellValue(3, 1, Variant(98765432.1));
    rents.wrap.setCellText(4, 1, Variant("据置"));
    rents.wrap.setCellValue(3, 3, Variant(-0.25));
    Grid cashFlow(10, 3, true);
    cashFlow.wrap.setCellText(1, 10, Variant("有効総収益"));
    cashFlow.wrap.setCellValue(2, 10, Variant(24000000.0));
    saveGrids(db, 1, 60, {{2, &rents.wrap}, {17, &cashFlow.wrap}});
    saveGrids(db, 1, 61, {{2, &rents.wrap}});  // another node

    Grid rents2(3, 4, false, 4);
    Grid cashFlow2(10, 3, true);
    cashFlow2.wrap.setCellText(1, 10, Variant("G 有効総収益"));  // the screen's own label
    const int put = loadGrids(db, 1, 60, {{2, &rents2.wrap}, {17, &cashFlow2.wrap}});
    EXPECT_EQ(put, 6 + 2);
    EXPECT_EQ(rents2.wrap.CellValue(2, 1), 2.5);
    EXPECT_EQ(rents2.wrap.CellValue(3, 1), 98765432.1);
    EXPECT_EQ(rents2.wrap.CellText(4, 1), QStringLiteral("据置"));
    EXPECT_EQ(rents2.wrap.CellValue(3, 3), -0.25);
    EXPECT_EQ(rents2.wrap.CellText(1, 1), QStringLiteral("項目1"));  // static text untouched
    EXPECT_FALSE(rents2.wrap.IsDataRow(2));
    EXPECT_EQ(cashFlow2.wrap.CellText(1, 10), QStringLiteral("G 有効総収益"));
    EXPECT_EQ(cashFlow2.wrap.CellValue(2, 10), 24000000.0);

    // The web export's single cell: grid 17, column 2, row 10 (column before row).
    dao::Recordset rs = db.openTable(QStringLiteral("T_DLIST"), true);
    rs.setIndex(QStringLiteral("F_LINK_CODE"));
    rs.seek(QStringLiteral("="), {Variant(static_cast<std::int32_t>(1)), Variant(static_cast<std::int32_t>(60)),
                                  Variant(static_cast<std::int16_t>(17)), Variant(static_cast<std::int32_t>(2)),
                                  Variant(static_cast<std::int32_t>(10))});
    ASSERT_FALSE(rs.noMatch());
    ClsTDList cell;
    cell.RsToObj(rs);
    EXPECT_EQ(cell.COLDATA("F_DATA"), Variant("24000000"));
    EXPECT_EQ(cell.COLDATA("F_SS_INDEX"), Variant(17.0));
}

TEST_F(ValuationDList, ASmallerLayoutTakesWhatFits)
{
    Grid rents(5, 4);
    rents.wrap.setCellValue(2, 1, Variant(1.0));
    rents.wrap.setCellValue(4, 5, Variant(5.0));
    saveGrids(db, 1, 60, {{2, &rents.wrap}});
    Grid shorter(3, 3);
    EXPECT_EQ(loadGrids(db, 1, 60, {{2, &shorter.wrap}, {3, nullptr}}), 2);
    EXPECT_EQ(shorter.wrap.CellValue(2, 1), 1.0);
    EXPECT_EQ(loadGrids(db, 1, 99, {{2, &shorter.wrap}}), 0);
}

TEST_F(ValuationDList, OnlyTheSheetsGridsAreStoredAndAFailedSaveKeepsTheOldCells)
{
    using Cell = ClsTDList::Cell;
    const ClsTDList::Cells cells = {
        {21, 2, 1, QStringLiteral("b")}, {1, 1, 1, QStringLiteral("x")},  {2, 3, 1, QStringLiteral("a")},
        {22, 1, 1, QStringLiteral("y")}, {2, 1, 2, QStringLiteral("c")},
    };
    EXPECT_EQ(ClsTDList::SaveCells(db, 1, 60, cells), 3);
    const ClsTDList::Cells stored = {
        Cell{2, 3, 1, QStringLiteral("a")}, Cell{2, 1, 2, QStringLiteral("c")}, Cell{21, 2, 1, QStringLiteral("b")}};
    EXPECT_EQ(ClsTDList::LoadCells(db, 1, 60), stored);  // by grid, row and column
    EXPECT_TRUE(ClsTDList::LoadCells(db, 1, 61).empty());

    // The file refuses the second cell of a new save: the first is taken back too.
    db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON T_DLIST WHEN NEW.F_DATA = 'bad' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const ClsTDList::Cells refused = {{2, 1, 1, QStringLiteral("new")}, {3, 1, 1, QStringLiteral("bad")}};
    EXPECT_THROW(ClsTDList::SaveCells(db, 1, 60, refused), vb::VbError);
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(ClsTDList::LoadCells(db, 1, 60), stored);
}

TEST(ValuationDListText, NumericTextsReadBackAsTheSameValue)
{
    const struct {
        double value;
        const char* text;  // nullptr: any text that reads back exactly
    } cases[] = {
        {0, "0"},          {2.5, "2.5"},   {-1234.5, "-1234.5"}, {1000000000, "1000000000"},
        {123456789012.0, "123456789012"}, {0.001, "0.001"}, {0.1 + 0.2, nullptr}, {1.0 / 3.0, nullptr},
        {1e16, nullptr},   {-2.5e-7, nullptr},
    };
    for (const auto& c : cases) {
        const QString t = ClsTDList::NumberText(c.value);
        if (c.text) {
            EXPECT_EQ(t, QString::fromUtf8(c.text));
        }
        EXPECT_EQ(vb::Val(t), c.value) << t.toStdString();
        EXPECT_FALSE(t.contains(QLatin1Char(','))) << t.toStdString();
    }
}

}  // namespace
