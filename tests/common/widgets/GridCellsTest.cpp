// A grid's cells read out as texts and put back: which cells, in what form,
// and that reading leaves the screen's addressed and active cells alone.
#include "common/widgets/ClaSpread.h"
#include "common/widgets/GridCells.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using vb::Variant;

// Columns: 1 static label, 2 edit, 3 combo, 4 float, 5 check box.
class GridCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setMaxRows(3);
        grid.setMaxCols(5);
        spd.StartObject(&grid);
        spd.SetupCellTypeLabel(1, -1, QStringLiteral("見出し"), false, 0, 0);
        spd.SetupCellTypeEdit(2, -1, 0, 20, spread::CharSetAscii, spread::CaseDefault);
        spd.SetupCellTypeFloat(4, -1, 2, QStringLiteral("99999"), QStringLiteral("-99999"), 2, false, true);
        spd.SetupCellTypeCheck(5, -1, true);
        grid.setCol(3);
        grid.setRow(-1);
        grid.setCellType(spread::TypeComboBox);
        grid.setTypeComboBoxList(QStringLiteral("1-更地\t2-建付地"));
    }

    QString read() const
    {
        QStringList out;
        ReadGridCells(spd, [](double v) { return QStringLiteral("n%1").arg(v); },
                      [&](int col, int row, const QString& data) {
                          out << QStringLiteral("%1/%2=%3").arg(row).arg(col).arg(data);
                      });
        return out.join(QLatin1Char(' '));
    }

    SpreadGrid grid;
    ClaSpread spd;
};

TEST_F(GridCells, DataRowsGiveEveryCellButStaticTexts)
{
    spd.setCellText(2, 1, Variant("備考"));
    spd.setCellValue(4, 1, Variant(12.5));
    spd.setCellCboSelIndex(3, 3, 1);  // row 2 holds nothing
    spd.setCellValue(5, 3, Variant(1));
    EXPECT_EQ(read(), QStringLiteral("1/2=備考 1/3= 1/4=n12.5 1/5=n0 3/2= 3/3=2-建付地 3/4=n0 3/5=n1"));

    ClaSpread none;  // no grid: no cells
    int count = 0;
    ReadGridCells(none, [](double) { return QString(); }, [&](int, int, const QString&) { ++count; });
    EXPECT_EQ(count, 0);
}

TEST_F(GridCells, ReadingLeavesTheAddressedAndActiveCellsAlone)
{
    spd.setCellValue(4, 2, Variant(3.0));
    grid.setActiveCell(2, 3);
    grid.setBlockMode(true);
    grid.setCol2(5);
    grid.setRow2(3);
    grid.setCol(5);
    grid.setRow(3);
    grid.setMaxRows(2);  // Row is left past the last row, as a shrinking screen leaves it
    EXPECT_EQ(read(), QStringLiteral("2/2= 2/3= 2/4=n3 2/5=n0"));
    EXPECT_TRUE(spd.IsDataRow(2));
    EXPECT_EQ(grid.col(), 5);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col2(), 5);
    EXPECT_EQ(grid.row2(), 3);
    EXPECT_TRUE(grid.blockMode());
    EXPECT_EQ(grid.activeCol(), 2);
    EXPECT_EQ(grid.activeRow(), 2);  // the active row as the shrunken sheet shows it
}

TEST_F(GridCells, PutTakesTextOrValueByCellType)
{
    const struct {
        int col;
        int row;
        const char* data;
        bool put;
    } cases[] = {
        {1, 1, "上書き", false},  // static text keeps the label
        {2, 1, "備考", true},
        {3, 1, "2-建付地", true},
        {4, 1, "1234.5", true},
        {5, 1, "1", true},
        {6, 1, "9", false},  // outside the current columns
        {2, 4, "x", false},  // outside the current rows
        {0, 1, "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PutGridCell(spd, c.col, c.row, QString::fromUtf8(c.data)), c.put) << c.col << "/" << c.row;
    EXPECT_EQ(spd.CellText(1, 1), QStringLiteral("見出し"));
    EXPECT_EQ(spd.CellText(2, 1), QStringLiteral("備考"));
    EXPECT_EQ(spd.CellCboSelIndex(3, 1), 1);
    EXPECT_EQ(spd.CellValue(4, 1), 1234.5);
    EXPECT_EQ(spd.CellValue(5, 1), 1);
    // What was put reads back as it was given.
    EXPECT_EQ(read(), QStringLiteral("1/2=備考 1/3=2-建付地 1/4=n1234.5 1/5=n1"));
    ClaSpread none;
    EXPECT_FALSE(PutGridCell(none, 1, 1, QStringLiteral("x")));
}

}  // namespace
