// A DCF cell table shown on its grid again after a change: only the cells that
// differ from what the grid last showed are written, and a table of another
// size or with other header lines is shown whole.
#include "platform/controls/SpreadGrid.h"
#include "screens/income/dcf/DcfGridView.h"
#include "screens/income/dcf/DcfSheet.h"
#include "screens/income/dcf/frmH74Model.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(DcfGridView, OnlyChangedCellsAreShownAgain)
{
    DcfSheet sheet;
    sheet.Resize(3, 4);
    sheet.ColLine(1).header = QStringLiteral("1年");
    for (int c = 1; c <= 4; ++c)
        sheet.SetNumber(c, 1, c * 100);
    SpreadGrid grid;
    dcfgrid::Show(sheet, grid, nullptr, nullptr);
    const DcfSheet last = sheet;
    EXPECT_EQ(grid.getTextAt(2, 1), "200");

    // A mark the table never held stays where no cell changed.
    grid.setTextAt(4, 1, QStringLiteral("999"));
    sheet.SetNumber(2, 1, 250);
    sheet.At(3, 1).color = DcfSheet::kRed;
    dcfgrid::Show(sheet, grid, nullptr, &last);
    EXPECT_EQ(grid.getTextAt(2, 1), "250");
    grid.setCol(3);
    grid.setRow(1);
    EXPECT_EQ(grid.foreColor(), DcfSheet::kRed);
    EXPECT_EQ(grid.getTextAt(4, 1), "999");

    // Another header or another size: every cell again.
    for (auto change : {+[](DcfSheet& s) { s.ColLine(1).header = QStringLiteral("2年"); },
                        +[](DcfSheet& s) { s.Resize(4, 4); }}) {
        DcfSheet next = sheet;
        change(next);
        grid.setTextAt(4, 1, QStringLiteral("999"));
        dcfgrid::Show(next, grid, nullptr, &sheet);
        EXPECT_EQ(grid.getTextAt(4, 1), "400");
        EXPECT_EQ(grid.maxRows(), next.Rows());
    }
}

// Twelve-digit amounts in every cell of every DCF sheet, as the program
// writes them after the sheets were laid out: each column grows until the
// amount is shown in the grid's own font with the cell's margins.
TEST(DcfGridView, TwelveDigitAmountsShowWholeInEveryDcfSheet)
{
    frmH74Model m;
    m.SetNum(frmH74Model::kTenbai, 6);
    m.LayOut();
    int checked = 0;
    for (int i = 1; i < frmH74Model::kSheetCount; ++i) {
        SCOPED_TRACE(i);
        const DcfSheet laidOut = m.sheets[std::size_t(i)];
        DcfSheet filled = laidOut;
        for (int r = 1; r <= filled.Rows(); ++r) {
            for (int c = 1; c <= filled.Cols(); ++c) {
                if (filled.At(c, r).kind == DcfSheet::Kind::Number)
                    filled.SetNumber(c, r, -999999999999.0);
            }
        }
        SpreadGrid grid;
        dcfgrid::Show(laidOut, grid, nullptr, nullptr);
        dcfgrid::Show(filled, grid, nullptr, &laidOut);
        const QFontMetrics fm(grid.font());
        for (int r = 1; r <= filled.Rows(); ++r) {
            for (int c = 1; c <= filled.Cols(); ++c) {
                if (filled.At(c, r).kind != DcfSheet::Kind::Number || grid.isColHidden(c))
                    continue;
                grid.setCol(c);
                grid.setRow(r);
                const QString shown = grid.text();
                ASSERT_TRUE(shown.startsWith(QStringLiteral("-999,999,999,999"))) << shown.toStdString();
                EXPECT_LE(fm.horizontalAdvance(shown) + 5, grid.colWidth(c) / 15) << c << "," << r;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 500);
}
