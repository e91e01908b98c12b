#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadModel.h"
#include "platform/controls/SpreadRowDefaults.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <gtest/gtest.h>

using namespace spread;

namespace {

// A grid of cols x rows whose cell (c, r) holds "c,r".
void fill(SpreadGrid& g, int cols, int rows)
{
    g.setMaxCols(cols);
    g.setMaxRows(rows);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            g.setTextAt(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
}

void at(SpreadGrid& g, int col, int row)
{
    g.setCol(col);
    g.setRow(row);
}

}  // namespace

TEST(SpreadGrid, AddressesOutsideTheSheetAreRefused)
{
    SpreadGrid g;
    g.setMaxCols(3);
    g.setMaxRows(2);
    EXPECT_EQ(errorOf([&] { g.setMaxRows(-1); }), 380);
    EXPECT_EQ(g.maxRows(), 2);
    EXPECT_EQ(errorOf([&] { g.setCol(4); }), 380);
    EXPECT_EQ(errorOf([&] { g.setRow(-2); }), 380);
    EXPECT_EQ(errorOf([&] { g.getTextAt(1, 3); }), 380);
    EXPECT_EQ(errorOf([&] { g.setCellType(12); }), 380);
    EXPECT_EQ(errorOf([&] { g.setAction(99); }), 380);
    // An address that fell outside after the sheet shrank is refused when used.
    at(g, 3, 2);
    g.setMaxRows(1);
    EXPECT_EQ(errorOf([&] { g.setLock(true); }), 380);
    EXPECT_EQ(errorOf([&] { at(g, 0, 0); g.setText(QStringLiteral("corner")); }), 0);
}

TEST(SpreadGrid, WholeColumnSettingsReachRowsAddedLater)
{
    SpreadGrid g;
    g.setMaxCols(3);
    g.setMaxRows(2);
    at(g, 2, -1);
    g.setCellType(TypeFloat);
    g.setTypeFloatDecimalPlaces(1);
    g.setLock(true);
    at(g, -1, 1);
    g.setBackColor(255);
    g.setMaxRows(5);
    for (int r = 1; r <= 5; ++r) {
        at(g, 2, r);
        EXPECT_EQ(g.cellType(), TypeFloat) << r;
        EXPECT_TRUE(g.lock()) << r;
        at(g, 3, r);
        EXPECT_EQ(g.cellType(), TypeEdit) << r;
        EXPECT_EQ(g.backColor(), r == 1 ? 255 : ColorWindow) << r;
    }
    // A read with -1 answers from the column's own setting.
    at(g, 2, -1);
    EXPECT_EQ(g.typeFloatDecimalPlaces(), 1);
    g.setTextAt(2, 5, QStringLiteral("2.25"));
    EXPECT_EQ(g.getTextAt(2, 5), QStringLiteral("2.3"));
}

// Rows set as a whole give their format to the columns added later; the
// rows never set so give the sheet's, and columns set as a whole keep theirs.
TEST(SpreadGrid, NewColumnsTakeTheFormatOfRowsSetAsAWhole)
{
    SpreadGrid g;
    g.setMaxCols(2);
    g.setMaxRows(3);
    at(g, -1, 2);
    g.setBackColor(255);
    at(g, 1, -1);
    g.setCellType(TypeFloat);
    g.setMaxCols(4);
    g.setTextAt(1, 3, QStringLiteral("x"));
    at(g, 2, 1);
    g.setAction(ActionInsertCol);
    struct Case {
        int col, row, type, back;
    };
    const Case cases[] = {
        {1, 2, TypeFloat, 255}, {1, 3, TypeFloat, ColorWindow}, {2, 2, TypeEdit, 255},  // inserted
        {2, 3, TypeEdit, ColorWindow}, {4, 2, TypeEdit, 255}, {4, 1, TypeEdit, ColorWindow},
    };
    for (const Case& c : cases) {
        at(g, c.col, c.row);
        EXPECT_EQ(g.cellType(), c.type) << c.col << "," << c.row;
        EXPECT_EQ(g.backColor(), c.back) << c.col << "," << c.row;
    }

    // A row set as a whole before the sheet had columns.
    SpreadGrid h;
    h.setMaxRows(2);
    at(h, -1, 1);
    h.setForeColor(255);
    h.setMaxCols(2);
    at(h, 2, 1);
    EXPECT_EQ(h.foreColor(), 255);
    at(h, 2, 2);
    EXPECT_EQ(h.foreColor(), ColorWindowText);
}

// A whole column's new type reads again the data its rows already hold,
// cells with settings of their own and cells with the column's alike; the
// rows without data stay empty.
TEST(SpreadGrid, WholeColumnTypesConvertTheDataAlreadyThere)
{
    SpreadGrid g;
    g.setMaxCols(2);
    g.setMaxRows(5);
    g.setTextAt(1, 1, QStringLiteral("1234.567"));
    g.setTextAt(1, 2, QStringLiteral("-0.25"));
    g.setTextAt(1, 4, QStringLiteral("abc"));
    at(g, 1, 2);
    g.setLock(true);  // a format of its own
    struct Step {
        int type;
        int decimals;  // float cells; -1 unchanged
        const char* rows;  // the data of rows 1 to 5, "." empty
    };
    const Step steps[] = {
        {TypeFloat, -1, "1234.57 -0.25 . . ."},
        {TypeFloat, 1, "1234.6 -0.3 . . ."},  // half away from zero
        {TypeEdit, -1, "1234.6 -0.3 . . ."},
        {TypeInteger, -1, "1235 0 . . ."},
        {TypeButton, -1, ". . . . ."},
    };
    at(g, 1, -1);
    for (const Step& s : steps) {
        g.setCellType(s.type);
        if (s.decimals >= 0)
            g.setTypeFloatDecimalPlaces(s.decimals);
        QStringList seen;
        for (int r = 1; r <= 5; ++r) {
            const QString v = g.getTextAt(1, r);
            seen << (v.isEmpty() ? QStringLiteral(".") : v);
        }
        EXPECT_EQ(seen.join(QLatin1Char(' ')), QString::fromLatin1(s.rows)) << s.type << " " << s.decimals;
    }
    at(g, 1, 2);
    EXPECT_TRUE(g.lock());
    EXPECT_EQ(g.cellType(), TypeButton);
}

TEST(SpreadGrid, BlockModeActsOnTheBlockOnly)
{
    SpreadGrid g;
    fill(g, 4, 4);
    g.setBlockMode(true);
    at(g, 2, 2);
    g.setCol2(3);
    g.setRow2(3);
    g.setForeColor(255);
    g.setAction(ActionClearText);
    g.setBlockMode(false);
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            const bool inside = c >= 2 && c <= 3 && r >= 2 && r <= 3;
            at(g, c, r);
            EXPECT_EQ(g.foreColor(), inside ? 255 : ColorWindowText) << c << "," << r;
            EXPECT_EQ(g.text().isEmpty(), inside) << c << "," << r;
        }
    }
}

TEST(SpreadGrid, InsertAndDeleteKeepTheCountsAndMoveCellsWithTheirSettings)
{
    SpreadGrid g;
    fill(g, 3, 4);
    g.show();  // the view follows the sheet while it shows
    at(g, 1, 2);
    g.setForeColor(255);
    g.setRowHidden(3, true);
    g.setRowHeight(2, 600);

    at(g, 1, 2);
    g.setAction(ActionInsertRow);
    EXPECT_EQ(g.maxRows(), 4);
    EXPECT_EQ(g.getTextAt(1, 2), QString());
    EXPECT_EQ(g.getTextAt(1, 3), QStringLiteral("1,2"));
    EXPECT_EQ(g.getTextAt(1, 4), QStringLiteral("1,3"));  // the old last row fell off
    at(g, 1, 3);
    EXPECT_EQ(g.foreColor(), 255);
    EXPECT_TRUE(g.isRowHidden(4));
    EXPECT_FALSE(g.isRowHidden(3));
    EXPECT_EQ(g.rowHeight(3), 600);
    EXPECT_TRUE(g.QTableView::isRowHidden(3));  // the view follows

    at(g, 1, 1);
    g.setAction(ActionDeleteRow);
    EXPECT_EQ(g.maxRows(), 4);
    EXPECT_EQ(g.getTextAt(1, 1), QString());
    EXPECT_EQ(g.getTextAt(1, 2), QStringLiteral("1,2"));
    EXPECT_EQ(g.getTextAt(1, 4), QString());  // an empty row came in at the end
    EXPECT_TRUE(g.isRowHidden(3));

    at(g, 2, 1);
    g.setAction(ActionDeleteCol);
    EXPECT_EQ(g.maxCols(), 3);
    EXPECT_EQ(g.getTextAt(2, 2), QStringLiteral("3,2"));
    EXPECT_EQ(g.getTextAt(3, 2), QString());
    at(g, 1, 1);
    g.setAction(ActionInsertCol);
    EXPECT_EQ(g.getTextAt(2, 2), QStringLiteral("1,2"));
    EXPECT_EQ(g.getTextAt(3, 2), QStringLiteral("3,2"));

    // Block mode inserts as many rows as the block spans.
    g.setBlockMode(true);
    at(g, 1, 1);
    g.setRow2(2);
    g.setAction(ActionInsertRow);
    g.setBlockMode(false);
    EXPECT_EQ(g.getTextAt(2, 3), QString());
    EXPECT_EQ(g.getTextAt(2, 4), QStringLiteral("1,2"));
}

// Every row the sheet adds takes the grid's row defaults: grown by MaxRows,
// put in by the insert action, appended at the end by the delete action; the
// rows already there keep their data.
TEST(SpreadGrid, RowsTheSheetAddsTakeTheRowDefaults)
{
    SpreadGrid g;
    fill(g, 3, 2);
    spread::setRowDefaults(&g, {{2, QStringLiteral("100")}});
    EXPECT_EQ(spread::rowDefaults(&g).toString(), QStringLiteral("2=100"));
    const auto row = [&g](int r) { return g.getTextAt(1, r) + QLatin1Char('|') + g.getTextAt(2, r); };
    g.setMaxRows(3);
    EXPECT_EQ(row(3), QStringLiteral("|100")) << "grown";
    at(g, 1, 1);
    g.setAction(ActionInsertRow);
    EXPECT_EQ(row(1), QStringLiteral("|100")) << "put in";
    EXPECT_EQ(row(2), QStringLiteral("1,1|2,1"));
    at(g, 1, 2);
    g.setAction(ActionDeleteRow);
    EXPECT_EQ(row(2), QStringLiteral("1,2|2,2"));
    EXPECT_EQ(row(3), QStringLiteral("|100")) << "appended";
}

// Column actions act on Col (..Col2) whatever Row holds, row actions on Row
// (..Row2) whatever Col holds, also when that address fell outside the sheet.
TEST(SpreadGrid, LineActionsIgnoreTheOtherAddress)
{
    SpreadGrid g;
    fill(g, 3, 4);
    at(g, 2, 4);
    g.setMaxRows(2);  // Row 4 is now outside
    g.setAction(ActionDeleteCol);
    EXPECT_EQ(g.getTextAt(2, 1), QStringLiteral("3,1"));
    g.setAction(ActionInsertCol);
    EXPECT_EQ(g.getTextAt(2, 1), QString());
    EXPECT_EQ(g.getTextAt(3, 1), QStringLiteral("3,1"));

    at(g, 3, 1);
    g.setMaxCols(1);  // Col 3 is now outside
    g.setAction(ActionDeleteRow);
    EXPECT_EQ(g.getTextAt(1, 1), QStringLiteral("1,2"));
    g.setAction(ActionInsertRow);
    EXPECT_EQ(g.getTextAt(1, 1), QString());
    EXPECT_EQ(g.getTextAt(1, 2), QStringLiteral("1,2"));
    EXPECT_EQ(errorOf([&] { g.setLock(true); }), 380);  // cell settings still refuse it
}

TEST(SpreadGrid, ActiveCellMovesWithoutEventsWhenSetByTheProgram)
{
    SpreadGrid g;
    fill(g, 3, 3);
    int leaves = 0;
    QObject::connect(&g, &SpreadGrid::leaveCell, [&](int, int, int, int, bool&) { ++leaves; });
    at(g, 3, 2);
    g.setAction(ActionActiveCell);
    EXPECT_EQ(g.activeCol(), 3);
    EXPECT_EQ(g.activeRow(), 2);
    EXPECT_EQ(g.currentIndex().row(), 1);
    EXPECT_EQ(g.currentIndex().column(), 2);
    EXPECT_EQ(leaves, 0);
    at(g, -1, 2);
    EXPECT_EQ(errorOf([&] { g.setAction(ActionActiveCell); }), 380);
    // The active cell keeps its number while rows go and come back.
    g.setMaxRows(0);
    EXPECT_EQ(g.activeRow(), 0);
    g.setMaxRows(3);
    EXPECT_EQ(g.activeRow(), 2);
}

TEST(SpreadGrid, SelectedBlocksReportWholeRowsAndColumnsAsMinusOne)
{
    SpreadGrid g;
    fill(g, 4, 5);
    at(g, 2, 3);
    g.setActiveCell(2, 3);
    EXPECT_EQ(g.selBlockCol(), 2);  // no block: the active cell
    EXPECT_EQ(g.selBlockRow2(), 3);
    g.setCol2(3);
    g.setRow2(4);
    g.setAction(ActionSelectBlock);
    int c, r, c2, r2;
    g.selectedBlock(c, r, c2, r2);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(c2, 3);
    EXPECT_EQ(r2, 4);
    at(g, 1, 2);
    g.setCol2(-1);
    g.setRow2(2);
    g.setAction(ActionSelectBlock);
    g.selectedBlock(c, r, c2, r2);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(c2, -1);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(r2, 2);
    g.setAction(ActionDeselectBlock);
    g.selectedBlock(c, r, c2, r2);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 3);
}

TEST(SpreadGrid, ClipboardCopiesAndPastesBlocksAsTabbedLines)
{
    SpreadGrid g;
    fill(g, 3, 3);
    at(g, 2, -1);
    g.setCellType(TypeFloat);
    g.setTypeFloatSeparator(true);
    g.setTextAt(2, 1, QStringLiteral("1234.5"));
    at(g, 1, 1);
    g.setCol2(2);
    g.setRow2(2);
    g.setAction(ActionSelectBlock);
    g.setAction(ActionClipboardCopy);
    // "2,2" became the number 22 when the column turned into numbers.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1,1\t1,234.50\r\n1,2\t22.00\r\n"));

    at(g, 3, 3);
    g.setLock(true);
    std::vector<std::pair<int, int>> changes;
    QObject::connect(&g, &SpreadGrid::change, [&](int c, int r) { changes.emplace_back(c, r); });
    QApplication::clipboard()->setText(QStringLiteral("a\tb\tc\r\n9,876\tlocked\r\nbeyond\r\n"));
    g.pasteBlock(1, 2, 1, 2, QApplication::clipboard()->text());
    EXPECT_EQ(g.getTextAt(1, 2), QStringLiteral("a"));
    EXPECT_EQ(g.getTextAt(2, 2), QStringLiteral("22"));  // "b" is no number: the cell keeps its own
    EXPECT_EQ(g.getTextAt(3, 2), QStringLiteral("c"));
    EXPECT_EQ(g.getTextAt(1, 3), QStringLiteral("9,876"));
    EXPECT_EQ(g.getTextAt(2, 3), QStringLiteral("23"));
    EXPECT_EQ(g.getTextAt(3, 3), QStringLiteral("3,3"));  // locked
    EXPECT_EQ(changes.size(), 3u);  // every cell whose data changed

    g.copyBlock(1, 2, 1, 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\r\n"));
    g.setAction(ActionClipboardCut);
    EXPECT_EQ(g.getTextAt(1, 2), QString());
}

// A hidden column (a code the screen keeps) is no part of a copy, and a paste
// fills the shown columns: a block copied and pasted back lands where it was.
TEST(SpreadGrid, ClipboardPassesOverHiddenColumns)
{
    SpreadGrid g;
    fill(g, 4, 2);
    g.setColHidden(1, true);
    g.setColHidden(3, true);
    g.copyBlock(1, 1, 4, 2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2,1\t4,1\r\n2,2\t4,2\r\n"));
    g.pasteBlock(1, 2, 1, 2, QStringLiteral("x\ty\tbeyond\r\n"));
    EXPECT_EQ(g.getTextAt(1, 2), QStringLiteral("1,2"));
    EXPECT_EQ(g.getTextAt(2, 2), QStringLiteral("x"));
    EXPECT_EQ(g.getTextAt(3, 2), QStringLiteral("3,2"));
    EXPECT_EQ(g.getTextAt(4, 2), QStringLiteral("y"));
}

TEST(SpreadGrid, HiddenLinesAndSizesFollowTheView)
{
    SpreadGrid g;
    fill(g, 3, 3);
    g.show();
    g.setColWidth(2, 1500);
    EXPECT_EQ(g.colWidth(2), 1500);
    EXPECT_EQ(g.columnWidth(1), 100);  // 15 twips to the pixel
    g.setColWidth(-1, 750);
    EXPECT_EQ(g.colWidth(3), 750);
    EXPECT_EQ(g.columnWidth(2), 50);
    g.setRowHeight(-1, 450);
    EXPECT_EQ(g.QTableView::rowHeight(0), 30);
    g.setColHidden(2, true);
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_EQ(g.colWidth(2), 750);  // hidden columns keep their width
    g.setColHidden(2, false);
    EXPECT_EQ(g.columnWidth(1), 50);
    g.setRowHidden(-1, true);
    EXPECT_TRUE(g.isRowHidden(1) && g.isRowHidden(3));
    g.setColHidden(0, true);
    EXPECT_TRUE(g.verticalHeader()->isHidden());
    g.setColWidth(0, 900);
    EXPECT_EQ(g.verticalHeader()->width(), 60);
}

// A column taken away by a smaller MaxCols and given back by a larger one is
// a new column: shown, whether the view was showing or not when it came back.
TEST(SpreadGrid, AColumnGivenBackByMaxColsIsShown)
{
    for (const bool hiddenView : {false, true}) {
        SCOPED_TRACE(hiddenView);
        SpreadGrid g;
        fill(g, 4, 2);
        g.show();
        g.setColHidden(4, true);
        if (hiddenView)
            g.hide();
        g.setMaxCols(3);
        g.setMaxCols(5);
        g.show();
        EXPECT_FALSE(g.isColHidden(4));
        EXPECT_FALSE(g.QTableView::isColumnHidden(3));
        EXPECT_GT(g.QTableView::columnWidth(3), 0);
    }
}

// A grid filled while hidden (a screen loaded and saved unseen) has given its
// view nothing; what it was told reaches the view when it shows.
TEST(SpreadGrid, AViewTakesTheSheetWhenItShows)
{
    SpreadGrid g;
    fill(g, 3, 4);
    g.setColWidth(2, 1500);
    g.setRowHidden(2, true);
    g.setColHidden(3, true);
    g.setRowHeight(0, 600);
    g.setActiveCell(2, 4);
    const double unsized = g.colWidth(1);
    EXPECT_EQ(g.QTableView::model(), nullptr);

    g.show();
    ASSERT_EQ(g.QTableView::model(), g.sheet());
    EXPECT_EQ(g.QTableView::columnWidth(1), 100);
    EXPECT_TRUE(g.QTableView::isRowHidden(1));
    EXPECT_FALSE(g.QTableView::isRowHidden(0));
    EXPECT_TRUE(g.QTableView::isColumnHidden(2));
    EXPECT_EQ(g.QTableView::horizontalHeader()->height(), 40);
    EXPECT_EQ(g.QTableView::currentIndex(), g.sheet()->index(3, 1));
    // Nothing the view did on taking the sheet went back into it as the user's sizes.
    EXPECT_EQ(g.colWidth(1), unsized);
    EXPECT_EQ(g.activeCol(), 2);
    EXPECT_EQ(g.activeRow(), 4);
}

// Asked about what it shows, a hidden grid answers as the view it would show.
TEST(SpreadGrid, AHiddenGridAnswersForItsView)
{
    SpreadGrid g;
    fill(g, 3, 3);
    g.setActiveCell(3, 2);
    EXPECT_EQ(g.currentIndex(), g.sheet()->index(1, 2));
    EXPECT_EQ(g.model(), g.sheet());
    EXPECT_FALSE(g.visualRect(g.sheet()->index(1, 2)).isEmpty());
    EXPECT_FALSE(g.isVisible());
}

TEST(SpreadGrid, ComboCellsSelectItemsByIndexOrText)
{
    SpreadGrid g;
    g.setMaxCols(2);
    g.setMaxRows(3);
    at(g, 1, -1);
    g.setCellType(TypeComboBox);
    g.setTypeComboBoxList(QStringLiteral("0-なし\t1-借地権\t2-地上権"));
    at(g, 1, 2);
    EXPECT_EQ(g.typeComboBoxCount(), 3);
    EXPECT_EQ(g.typeComboBoxCurSel(), -1);
    g.setTypeComboBoxCurSel(2);
    EXPECT_EQ(g.text(), QStringLiteral("2-地上権"));
    g.setText(QStringLiteral("1-借地権"));
    EXPECT_EQ(g.typeComboBoxCurSel(), 1);
    g.setText(QStringLiteral("9-その他"));  // kept, though not listed
    EXPECT_EQ(g.typeComboBoxCurSel(), -1);
    EXPECT_EQ(g.text(), QStringLiteral("9-その他"));

    // Items added one by one; index -1 appends, another index replaces.
    g.setTypeComboBoxIndex(-1);
    g.setTypeComboBoxString(QStringLiteral("9-その他"));
    EXPECT_EQ(g.typeComboBoxCurSel(), 3);  // the kept text is now an item
    g.setTypeComboBoxIndex(0);
    g.setTypeComboBoxString(QStringLiteral("0-未定"));
    EXPECT_EQ(g.typeComboBoxString(), QStringLiteral("0-未定"));
    at(g, 1, 1);
    EXPECT_EQ(g.typeComboBoxCount(), 3);  // other rows keep the column's list
}

TEST(SpreadGrid, DataCountsAndTextMeasures)
{
    SpreadGrid g;
    g.setMaxCols(4);
    g.setMaxRows(10);
    EXPECT_EQ(g.dataRowCnt(), 0);
    at(g, 4, -1);
    g.setCellType(TypeCheckBox);
    g.setTextAt(4, 9, QStringLiteral("0"));  // an unticked box holds nothing
    g.setTextAt(2, 7, QStringLiteral("x"));
    g.setTextAt(3, 2, QStringLiteral("y"));
    EXPECT_EQ(g.dataRowCnt(), 7);
    EXPECT_EQ(g.dataColCnt(), 3);
    g.setTextAt(4, 8, QStringLiteral("1"));
    EXPECT_EQ(g.dataRowCnt(), 8);

    g.setTextAt(1, 1, QStringLiteral("short"));
    g.setTextAt(1, 2, QStringLiteral("a much longer text in the column"));
    EXPECT_GT(g.maxTextColWidth(1), g.maxTextCellWidth(1, 1));
    EXPECT_EQ(g.maxTextColWidth(1), g.maxTextCellWidth(1, 2));
    at(g, 1, 3);
    g.setTypeEditMultiLine(true);
    g.setTextAt(1, 3, QStringLiteral("one\r\ntwo\r\nthree"));
    EXPECT_GT(g.maxTextRowHeight(3), 2 * g.maxTextRowHeight(1));
    EXPECT_EQ(g.maxTextRowHeight(5), 0);
}

TEST(SpreadGrid, BordersOutlineTheBlock)
{
    SpreadGrid g;
    fill(g, 3, 3);
    g.setBlockMode(true);
    at(g, 1, 1);
    g.setCol2(2);
    g.setRow2(2);
    g.setCellBorderType(BorderOutline);
    g.setCellBorderStyle(BorderStyleSolid);
    g.setCellBorderColor(255);
    g.setAction(ActionSetBorder);
    g.setBlockMode(false);
    struct Edges {
        int col, row;
        bool left, right, top, bottom;
    };
    const Edges expected[] = {{1, 1, true, false, true, false}, {2, 1, false, true, true, false},
                              {1, 2, true, false, false, true}, {2, 2, false, true, false, true},
                              {3, 3, false, false, false, false}};
    for (const Edges& e : expected) {
        const SpreadCellFormat& f = g.sheet()->format(e.col, e.row);
        EXPECT_EQ(f.borderLeft.style == BorderStyleSolid, e.left) << e.col << "," << e.row;
        EXPECT_EQ(f.borderRight.style == BorderStyleSolid, e.right) << e.col << "," << e.row;
        EXPECT_EQ(f.borderTop.style == BorderStyleSolid, e.top) << e.col << "," << e.row;
        EXPECT_EQ(f.borderBottom.style == BorderStyleSolid, e.bottom) << e.col << "," << e.row;
    }
    EXPECT_EQ(g.sheet()->format(1, 1).borderLeft.color, 255);
}

TEST(SpreadGrid, SortsRowsByAColumn)
{
    SpreadGrid g;
    g.setMaxCols(2);
    g.setMaxRows(5);
    const char* keys[] = {"10", "b", "2", "", "a"};
    for (int r = 1; r <= 5; ++r) {
        g.setTextAt(1, r, QString::fromLatin1(keys[r - 1]));
        g.setTextAt(2, r, QString::number(r));
    }
    g.sortRows(1, true);
    const char* order[] = {"3", "1", "5", "2", "4"};  // numbers, texts, then empty
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(g.getTextAt(2, r), QString::fromLatin1(order[r - 1])) << r;
}

TEST(SpreadGrid, SortsNumberCellsByValue)
{
    SpreadGrid g;
    g.setMaxCols(2);
    g.setMaxRows(5);
    at(g, 1, -1);
    g.setCellType(TypeFloat);
    const char* keys[] = {"10", "-1.5", "", "2.25", "0"};
    for (int r = 1; r <= 5; ++r) {
        g.setTextAt(1, r, QString::fromLatin1(keys[r - 1]));
        g.setTextAt(2, r, QString::number(r));
    }
    g.sortRows(1, false);
    const char* order[] = {"1", "4", "5", "2", "3"};  // descending, the empty cell last
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(g.getTextAt(2, r), QString::fromLatin1(order[r - 1])) << r;
        EXPECT_EQ(g.getTextAt(1, r), QString::fromLatin1(keys[order[r - 1][0] - '1'])) << r;
    }
}

TEST(SpreadGrid, HeaderTextsAreTheCellsOfRowAndColumnZero)
{
    SpreadGrid g;
    g.setMaxCols(2);
    g.setMaxRows(3);
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
    EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    at(g, 0, 1);
    g.setText(QStringLiteral("登記"));
    at(g, 0, 2);
    g.setText(QStringLiteral("現況"));
    at(g, 2, 0);
    g.setText(QStringLiteral("物件番号"));
    EXPECT_EQ(g.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("登記"));
    EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("現況"));
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("物件番号"));
    EXPECT_EQ(g.getTextAt(0, 2), QStringLiteral("現況"));
    // Header texts move with their rows.
    at(g, 1, 1);
    g.setAction(ActionInsertRow);
    EXPECT_EQ(g.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("登記"));
    EXPECT_EQ(g.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
}
