#include "common/widgets/CboMstSpdSet.h"
#include "common/widgets/ClaSpread.h"
#include "common/widgets/ClsFocus.h"
#include "common/widgets/EditCommands.h"
#include "common/EraDates.h"
#include "common/widgets/FormInit.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "support/ErrorOf.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>

using namespace spread;

namespace {

// A new 4 by 10 grid with the wrapper attached for each test. The grid is declared before the
// wrapper, so it is destroyed after it and the attached pointer outlives its user.
class Wrapper : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setMaxCols(4);
        grid.setMaxRows(10);
        spd.StartObject(&grid);
    }

    SpreadGrid grid;
    ClaSpread spd;
};

}  // namespace

TEST_F(Wrapper, TagsFollowTheSpecialCoordinates)
{
    // The active cell gives -2 its meaning: with (2, 3) active, a write to (-1, -2) fills row 3 in
    // columns 1 to 4.
    grid.setActiveCell(2, 3);
    spd.setCellTag(-1, -2, QStringLiteral("row3"));
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(spd.CellTag(c, 3), QStringLiteral("row3")) << c;
    // The row below stays empty, so -2 stood for one row and not for the rest of the column.
    EXPECT_EQ(spd.CellTag(2, 4), QString());
    // -3 resolves to column 4 and row 10 here, so the plain and the special read must meet in the
    // same entry.
    spd.setCellTag(-3, -3, QStringLiteral("last"));
    EXPECT_EQ(spd.CellTag(4, 10), QStringLiteral("last"));
    EXPECT_EQ(spd.CellTag(-3, -3), QStringLiteral("last"));
    // A read with -1 reads column (row) 1.
    spd.setCellTag(1, 1, QStringLiteral("first"));
    EXPECT_EQ(spd.CellTag(-1, -1), QStringLiteral("first"));
    // Both -2 resolve to the active cell (2, 3), which still holds the text of the row write; the
    // write to (1, 1) did not reach it.
    EXPECT_EQ(spd.CellTag(-2, -2), QStringLiteral("row3"));
    // Outside the table: writes are skipped, reads give "".
    spd.setCellTag(9, 1, QStringLiteral("x"));
    EXPECT_EQ(spd.CellTag(9, 1), QString());
    EXPECT_EQ(spd.CellTag(1, 11), QString());
}

TEST_F(Wrapper, ToolTipsOfTheHeadersReadEmpty)
{
    // Column 0 and row 0 are the headers. A tip written there raises no error but reads back
    // empty.
    spd.setCellToolTipText(0, 2, QStringLiteral("header"));
    spd.setCellToolTipText(2, 0, QStringLiteral("header"));
    spd.setCellToolTipText(2, 2, QStringLiteral("cell"));
    EXPECT_EQ(spd.CellToolTipText(0, 2), QString());
    EXPECT_EQ(spd.CellToolTipText(2, 0), QString());
    EXPECT_EQ(spd.CellToolTipText(2, 2), QStringLiteral("cell"));
    EXPECT_EQ(spd.CellTag(2, 2), QString());  // tags and tips are apart
}

TEST_F(Wrapper, MaxRowsKeepsTheTextsOfTheRowsThatRemain)
{
    // Tags go to column 2 and tips to column 3, so that the later cut to two columns removes one
    // set and leaves the other.
    for (int r = 1; r <= 10; ++r) {
        spd.setCellTag(2, r, QStringLiteral("t%1").arg(r));
        spd.setCellToolTipText(3, r, QStringLiteral("p%1").arg(r));
    }
    // A negative count is refused with error 380 before anything changes: the grid keeps its 10
    // rows and the tag of row 10 survives.
    EXPECT_EQ(errorOf([&] { spd.setMaxRows(-1); }), 380);
    EXPECT_EQ(grid.maxRows(), 10);
    EXPECT_EQ(spd.CellTag(2, 10), QStringLiteral("t10"));

    // Going from 10 to 5 rows cuts the texts of rows 6 to 10 for good; growing to 20 afterwards
    // adds empty entries.
    spd.setMaxRows(5);
    EXPECT_EQ(grid.maxRows(), 5);
    EXPECT_EQ(spd.CellTag(2, 5), QStringLiteral("t5"));
    spd.setMaxRows(20);
    EXPECT_EQ(spd.CellTag(2, 5), QStringLiteral("t5"));
    EXPECT_EQ(spd.CellTag(2, 6), QString());  // dropped at 5, not back
    EXPECT_EQ(spd.CellToolTipText(3, 1), QStringLiteral("p1"));
    // The tables grew together with the grid, so the new last row takes a tag at once.
    spd.setCellTag(2, 20, QStringLiteral("t20"));
    EXPECT_EQ(spd.CellTag(2, 20), QStringLiteral("t20"));

    // Columns behave like rows: cutting to 2 loses the tips of column 3, and widening to 4 does
    // not bring them back, while the tags of column 2 stay.
    spd.setMaxCols(2);
    EXPECT_EQ(spd.CellToolTipText(3, 1), QString());
    spd.setMaxCols(4);
    EXPECT_EQ(spd.CellToolTipText(3, 1), QString());
    EXPECT_EQ(spd.CellTag(2, 1), QStringLiteral("t1"));
}

TEST_F(Wrapper, InsertedAndDeletedRowsLeaveTagsAtTheirNumbers)
{
    // Text and tag start with the same number in each row, so any later difference shows which of
    // the two moved.
    for (int r = 1; r <= 10; ++r) {
        grid.setTextAt(1, r, QStringLiteral("row%1").arg(r));
        spd.setCellTag(1, r, QStringLiteral("tag%1").arg(r));
    }
    // Mode 1 adds a row to the count, 10 to 11, and pushes the old row 3 to row 4.
    spd.InsertRow(3, 1);
    EXPECT_EQ(spd.MaxRows(), 11);
    EXPECT_EQ(spd.CellText(1, 4), QStringLiteral("row3"));  // the data moved down
    EXPECT_EQ(spd.CellText(1, 3), QString());
    EXPECT_EQ(spd.CellTag(1, 3), QStringLiteral("tag3"));   // the tag did not
    EXPECT_EQ(spd.CellTag(1, 4), QStringLiteral("tag4"));
    EXPECT_EQ(spd.CellTag(1, 11), QString());                // beyond the table
    // InsertRow raised the grid to 11 rows but left the tag table at 10, so a write to row 11 is
    // dropped without an error. Code that needs tags on inserted rows has to set the count through
    // setMaxRows.
    spd.setCellTag(1, 11, QStringLiteral("skipped"));
    EXPECT_EQ(spd.CellTag(1, 11), QString());

    // Mode 1 also takes the row out of the count, 11 back to 10. Row 2 becomes row 1, yet the tag
    // of row 1 stays where it was.
    spd.DeleteRow(1, 1);
    EXPECT_EQ(spd.MaxRows(), 10);
    EXPECT_EQ(spd.CellText(1, 1), QStringLiteral("row2"));
    EXPECT_EQ(spd.CellTag(1, 1), QStringLiteral("tag1"));
    // The last row held "row10". It is emptied, since no row follows to fill it.
    spd.DeleteRow(-3, 0);  // mode 0 keeps the count
    EXPECT_EQ(spd.MaxRows(), 10);
    EXPECT_EQ(spd.CellText(1, 10), QString());

    // With no rows left, DeleteRow must neither fail nor take the count below 0.
    spd.setMaxRows(0);
    spd.DeleteRow(1, 1);  // nothing to delete
    EXPECT_EQ(spd.MaxRows(), 0);
    // On an empty grid -3 works because the count goes up first: it becomes 1, and row 1 is then
    // the last line.
    spd.InsertRow(-3, 1);
    EXPECT_EQ(spd.MaxRows(), 1);
}

// Mode 1 raises the count before the line is looked up, so -3 is the new last
// line: the insertion appends an empty line and the old last one stays put.
TEST_F(Wrapper, InsertingAtTheActiveOrLastLine)
{
    struct Case {
        bool cols;
        int at;
        std::int16_t mode;
        int count;
        const char* lines;  // the first cells of rows 8 (columns 3) to the last, "." empty
    };
    // In the second case the count stays 10, so -3 is row 10: the empty line goes in there and the
    // text "10" is pushed off the end. With -2 the active row 8 receives the empty line and 8 to
    // 10 move down.
    const Case cases[] = {
        {false, -3, 1, 11, "8 9 10 ."},
        {false, -3, 0, 10, "8 9 ."},
        {false, -2, 1, 11, ". 8 9 10"},
        {true, -3, 1, 5, "3 4 ."},
        {true, -2, 1, 5, ". 3 4"},
    };
    for (const Case& c : cases) {
        // Mode 1 leaves an extra row or column behind, so the counts go back to 10 and 4 before
        // each case and the numbers are written anew.
        grid.setMaxRows(10);
        grid.setMaxCols(4);
        // Column 1 holds the numbers for the row cases and row 1 those for the column cases. They
        // share cell (1, 1), which gets "1" from both.
        for (int i = 1; i <= 10; ++i) {
            grid.setTextAt(1, i, QString::number(i));
            if (i <= 4)
                grid.setTextAt(i, 1, QString::number(i));
        }
        if (c.cols) {
            grid.setActiveCell(3, 1);
            spd.InsertCol(c.at, c.mode);
        } else {
            grid.setActiveCell(1, 8);
            spd.InsertRow(c.at, c.mode);
        }
        // Read after the insertion, because the loop below must include a line that mode 1 added.
        const int count = c.cols ? spd.MaxCols() : spd.MaxRows();
        EXPECT_EQ(count, c.count) << c.cols << c.at << c.mode;
        QStringList seen;
        for (int i = c.cols ? 3 : 8; i <= count; ++i) {
            const QString t = c.cols ? spd.CellText(i, 1) : spd.CellText(1, i);
            // The dot gives an empty cell a visible place in the joined text; otherwise the
            // position of the inserted line would be hard to see.
            seen << (t.isEmpty() ? QStringLiteral(".") : t);
        }
        EXPECT_EQ(seen.join(QLatin1Char(' ')), QString::fromLatin1(c.lines)) << c.cols << c.at << c.mode;
    }
}

TEST_F(Wrapper, CellValueReadsNumbersAsValDoes)
{
    // Row -1 applies the type to the whole column, so row 2, where the cases write, has it too.
    grid.setCol(3);
    grid.setRow(-1);
    grid.setCellType(TypeFloat);
    grid.setTypeFloatSeparator(true);
    grid.setCol(4);
    grid.setCellType(TypeCheckBox);
    struct Case {
        int col;
        vb::Variant in;
        double value;
        const char* text;
    };
    // Val reads leading digits and stops, so "12円" gives 12. Read from its shown text, "1,234.50"
    // would stop at the comma and give 1, which is why the float cell must return the stored
    // number. A checked box holds 1, not VB's -1 for True. An empty and a null variant both leave
    // "" and 0.
    const Case cases[] = {
        {1, vb::Variant(), 0, ""},
        {1, vb::Variant(QStringLiteral("12.5")), 12.5, "12.5"},
        {1, vb::Variant(QStringLiteral("12円")), 12, "12円"},
        {1, vb::Variant::null(), 0, ""},
        {3, vb::Variant(1234.5), 1234.5, "1,234.50"},  // the value, not the shown text
        {4, vb::Variant(true), 1, "1"},
        {4, vb::Variant(std::int32_t(0)), 0, "0"},
    };
    for (const Case& c : cases) {
        spd.setCellValue(c.col, 2, c.in);
        EXPECT_EQ(spd.CellValue(c.col, 2), c.value) << c.text;
        EXPECT_EQ(spd.CellText(c.col, 2), QString::fromUtf8(c.text)) << c.text;
    }
    EXPECT_EQ(spd.CellValue(2, 9), 0);  // a cell never written
    // -1 writes every row of the column.
    spd.setCellValue(2, -1, vb::Variant(QStringLiteral("7")));
    // Row 10 is the far end of the column, so the single call with -1 reached beyond the rows used
    // before.
    EXPECT_EQ(spd.CellValue(2, 10), 7);
    spd.setCellText(2, -1, vb::Variant(QStringLiteral("all")));
    EXPECT_EQ(spd.CellText(2, 1), QStringLiteral("all"));
}

// A number goes into the grid as a number but ends as its text (CStr, 15
// digits) would: rounded as that text rounds, kept as the text beyond the
// decimals' precision, and read back as Val reads that text.
TEST_F(Wrapper, NumbersAreKeptAsTheirTextWouldBe)
{
    // Columns 2 and 3 round to two and to no decimals, column 4 is an integer column and column 1
    // keeps the grid's default type. The limits of 1E+300 keep range checks from interfering.
    spd.SetupCellTypeFloat(2, -1, 1, QStringLiteral("1E+300"), QStringLiteral("-1E+300"), 2, false, true);
    spd.SetupCellTypeFloat(3, -1, 1, QStringLiteral("1E+300"), QStringLiteral("-1E+300"), 0, false, false);
    grid.setCol(4);
    grid.setRow(-1);
    grid.setCellType(TypeInteger);
    // Chosen for the places where a double and its 15-digit text part ways: halves that binary
    // cannot hold exactly such as 1.005 and 2.675, sums with a trailing error such as 0.1 + 0.2,
    // values written with an exponent, and 123456789012345.67 with more than 15 digits.
    const vb::Variant numbers[] = {
        vb::Variant(1234.25), vb::Variant(1.005), vb::Variant(2.675), vb::Variant(-0.125), vb::Variant(-0.001),
        vb::Variant(0.1 + 0.2), vb::Variant(1e-7), vb::Variant(-2.5), vb::Variant(123456789012345.67),
        vb::Variant(1e20), vb::Variant(std::int32_t(-7)), vb::Variant(std::int16_t(12)),
        vb::Variant(std::nextafter(1.005, 2.0)),
    };
    for (int col = 1; col <= 4; ++col) {
        for (const vb::Variant& v : numbers) {
            spd.setCellValue(col, 1, v);
            // Row 1 receives the number through the wrapper and row 2 the same number as text
            // straight into the grid. The two rows must then agree in raw text, shown text and
            // value.
            grid.setTextAt(col, 2, vb::CStr(v.toDouble()));  // the text path
            const QString label = QStringLiteral("col %1: %2").arg(col).arg(v.toString());
            EXPECT_EQ(grid.getTextAt(col, 1), grid.getTextAt(col, 2)) << label.toStdString();
            EXPECT_EQ(spd.CellText(col, 1), spd.CellText(col, 2)) << label.toStdString();
            EXPECT_EQ(spd.CellValue(col, 1), vb::Val(grid.getTextAt(col, 2))) << label.toStdString();
        }
    }
    // Just above the double of 1.005, whose text is "1.005" again: that rounds down.
    spd.setCellValue(2, 3, vb::Variant(std::nextafter(1.005, 2.0)));
    EXPECT_EQ(spd.CellText(2, 3), QStringLiteral("1.00"));
    // A half rounds away from zero in an integer column: -2.5 becomes -3, where rounding to even
    // would give -2.
    spd.setCellValue(4, 3, vb::Variant(-2.5));
    EXPECT_EQ(spd.CellValue(4, 3), -3);
}

TEST_F(Wrapper, ButtonCellsTakeTheirCaptionAsText)
{
    grid.setCol(2);
    grid.setRow(3);
    grid.setCellType(TypeButton);
    // The caption goes through the ordinary text member, yet it must arrive in the button's own
    // text property as well.
    spd.setCellText(2, 3, vb::Variant(QStringLiteral("複写")));
    EXPECT_EQ(grid.typeButtonText(), QStringLiteral("複写"));
    EXPECT_EQ(spd.CellText(2, 3), QStringLiteral("複写"));
    // The caption begins with no digit, so as a number it reads 0.
    EXPECT_EQ(spd.CellValue(2, 3), 0);
    spd.setCellForeColor(2, 3, 255);
    EXPECT_EQ(spd.CellForeColor(2, 3), 255);
}

TEST_F(Wrapper, ComboCellsOfCodeTexts)
{
    grid.setCol(1);
    grid.setRow(-1);
    grid.setCellType(TypeComboBox);
    // Tabs part the items, so this makes four: code 1 at index 0, code 3 at index 1, an empty item
    // at index 2 and one without a code at index 3.
    spd.setCellCboData(1, -1, QStringLiteral("1-所有権\t3-借地権\t\tなし"));
    EXPECT_EQ(spd.CellCboData(1, 5), QStringLiteral("1-所有権\t3-借地権\t\tなし"));

    EXPECT_EQ(spd.CellCboSelCode(1, 2), 0);  // nothing selected
    EXPECT_EQ(spd.CellCboSelCodeText(1, 2), QString());
    // The code is the number before the "-". Code 3 is found at index 1, so code and index must
    // not be mixed up.
    spd.setCellCboSelCode(1, 2, 3);
    EXPECT_EQ(spd.CellCboSelIndex(1, 2), 1);
    EXPECT_EQ(spd.CellCboSelCode(1, 2), 3);
    EXPECT_EQ(spd.CellCboSelCodeText(1, 2), QStringLiteral("借地権"));
    EXPECT_EQ(spd.CellText(1, 2), QStringLiteral("3-借地権"));

    // No code matches before an item without "-": that item is an error.
    EXPECT_EQ(errorOf([&] { spd.setCellCboSelCode(1, 2, 7); }), 5);
    // The search for 7 passes codes 1 and 3 and fails at the empty item, index 2, before it
    // touches the selection.
    EXPECT_EQ(spd.CellCboSelCode(1, 2), 3);  // the selection stays
    spd.setCellCboSelCode(1, 2, 1);          // found before the bad item
    EXPECT_EQ(spd.CellCboSelIndex(1, 2), 0);

    spd.setCellCboSelIndex(1, 2, 3);
    // Reading the code of such an item gives -1 and not the error that searching past it gives.
    // Callers can tell it from 0, which means nothing is selected.
    EXPECT_EQ(spd.CellCboSelCode(1, 2), -1);  // "なし" has no "-"
    EXPECT_EQ(spd.CellCboSelCodeText(1, 2), QStringLiteral("なし"));
    // Index -1 clears the selection, and the cell's text goes with it.
    spd.setCellCboSelIndex(1, 2, -1);
    EXPECT_EQ(spd.CellText(1, 2), QString());

    // The text has to be the whole item, code included. The bare name below finds nothing and
    // leaves index 1 selected.
    spd.setCellCboSelText(1, 4, QStringLiteral("3-借地権"));
    EXPECT_EQ(spd.CellCboSelIndex(1, 4), 1);
    spd.setCellCboSelText(1, 4, QStringLiteral("借地権"));  // no exact match
    EXPECT_EQ(spd.CellCboSelIndex(1, 4), 1);

    // The index goes in and out. -1 gives an empty text, 1 gives the item at that index, and -2
    // asks for the selected item and comes back as its index, 1.
    std::int32_t index = -1;
    EXPECT_EQ(spd.CellCboSelValue(1, 4, index), QString());
    index = 1;
    EXPECT_EQ(spd.CellCboSelValue(1, 4, index), QStringLiteral("3-借地権"));
    index = -2;
    EXPECT_EQ(spd.CellCboSelValue(1, 4, index), QStringLiteral("3-借地権"));
    EXPECT_EQ(index, 1);
}

TEST_F(Wrapper, HidingColumnsAndRows)
{
    // Row -4 makes this a matter of the column alone: column 2 is hidden and the rows stay
    // visible. The call with -4 as the column does the same for row 5.
    spd.setCellHidden(2, -4, true);
    EXPECT_TRUE(spd.CellHidden(2, -4));
    EXPECT_FALSE(grid.isRowHidden(1));
    spd.setCellHidden(-4, 5, true);
    EXPECT_TRUE(spd.CellHidden(1, 5));
    EXPECT_FALSE(spd.CellHidden(1, 4));
    spd.setCellHidden(-1, -4, true);
    for (int c = 1; c <= 4; ++c)
        EXPECT_TRUE(grid.isColHidden(c)) << c;
    // -1 on both axes shows every column and every row again, including row 5 from above. Block
    // mode must be off afterwards.
    spd.setCellHidden(-1, -1, false);
    EXPECT_FALSE(grid.isColHidden(3));
    EXPECT_FALSE(grid.isRowHidden(5));
    EXPECT_FALSE(grid.blockMode());

    // With HiddenActive the active cell leaves a hidden column or row.
    spd.setHiddenActive(true);
    grid.setActiveCell(2, 3);
    // -2 is the active column 2, which is being hidden, so the active cell moves to the next
    // visible column, 3.
    spd.setCellHidden(-2, -4, true);
    EXPECT_EQ(grid.activeCol(), 3);
    // Hiding column 4 first leaves nothing after column 3. When 3 goes too, the search turns back
    // past the hidden 2 to column 1, and the row stays 3.
    spd.setCellHidden(4, -4, true);
    spd.setCellHidden(3, -4, true);
    EXPECT_EQ(grid.activeCol(), 1);  // nothing visible after: the nearest before
    EXPECT_EQ(grid.activeRow(), 3);
    spd.setCellHidden(-4, -2, true);
    EXPECT_EQ(grid.activeRow(), 4);
    // With the switch off the active cell stays put, even on row 4 that has just been hidden.
    spd.setHiddenActive(false);
    spd.setCellHidden(-4, 4, true);
    EXPECT_EQ(grid.activeRow(), 4);
}

TEST_F(Wrapper, IsDataRowLooksAtValuesByCellType)
{
    spd.SetupCellTypeLabel(1, -1, QStringLiteral("見出し"), false, 0, 2);
    spd.SetupCellTypeFloat(2, -1, 1, QStringLiteral("999"), QStringLiteral("-999"), 1, false, true);
    spd.SetupCellTypeCheck(3, -1, true);
    struct Case {
        int col;
        const char* value;
        bool data;
    };
    // Zero counts as empty in a number or check cell, but "0.4" counts although its whole part is
    // 0. In a plain cell any of these texts counts unless it is empty.
    const Case cases[] = {
        {1, "", false},    // a label never counts
        {2, "0", false},
        {2, "0.4", true},
        {3, "0", false},
        {3, "1", true},
        {4, "text", true},
        {4, "", false},
    };
    for (const Case& c : cases) {
        grid.setTextAt(c.col, 6, QString::fromUtf8(c.value));
        EXPECT_EQ(spd.IsDataRow(6), c.data) << c.col << " " << c.value;
        // Each case must stand alone, so the cell goes back to a value that does not count: "0"
        // for the check cell, empty for the others.
        grid.setTextAt(c.col, 6, c.col == 3 ? QStringLiteral("0") : QString());
    }
    // The last row has its label caption and no entered value, so it is not a data row.
    EXPECT_FALSE(spd.IsDataRow(-3));
}

TEST_F(Wrapper, SetupMembersResolveAllAndLastButNotActive)
{
    // -3 is column 4 and -1 all its rows. The limit "1,000" must be read with its thousands comma
    // as 1000.
    spd.SetupCellTypeFloat(-3, -1, 1, QStringLiteral("1,000"), QStringLiteral("0"), 2, true, true);
    grid.setCol(4);
    grid.setRow(7);
    EXPECT_EQ(grid.cellType(), TypeFloat);
    EXPECT_EQ(grid.typeFloatMax(), 1000);
    EXPECT_EQ(grid.typeFloatDecimalPlaces(), 2);
    EXPECT_TRUE(grid.typeFloatMoney());
    EXPECT_EQ(grid.typeFloatCurrencyChar(), QStringLiteral("\u00A5"));
    spd.setMaxRows(12);  // rows added later keep the column's type
    grid.setRow(12);
    EXPECT_EQ(grid.cellType(), TypeFloat);
    // The setup members refuse -2 with error 380, although the cell members accept it. A limit
    // that is no number gives 13, a type mismatch.
    EXPECT_EQ(errorOf([&] { spd.SetupCellTypeCheck(-2, 1, true); }), 380);
    EXPECT_EQ(errorOf([&] { spd.SetupCellTypeFloat(1, 1, 1, QStringLiteral("x"), QStringLiteral("0"), 0, 0, 0); }),
              13);

    // Of the two separator characters only the first is kept. The call names no date limits, yet
    // the cell ends up with the range checked below.
    spd.SetupCellTypeDate(1, 2, 0, true, DateYYMMDD, QStringLiteral("/-"));
    grid.setCol(1);
    grid.setRow(2);
    EXPECT_EQ(grid.typeDateSeparator(), QStringLiteral("/"));
    EXPECT_EQ(grid.typeDateMin(), QStringLiteral("19120729"));
    EXPECT_EQ(grid.typeDateMax(), QStringLiteral("20871231"));
    // The last row is now 12, since setMaxRows raised the count above. The alignment 2 reads back
    // as centred.
    spd.SetupCellTypeEdit(2, -3, 2, 8, CharSetAscii, CaseUpper);
    grid.setCol(2);
    grid.setRow(12);
    EXPECT_EQ(grid.typeMaxEditLen(), 8);
    EXPECT_EQ(spd.CellAlign(2, 12), HAlignCenter);
}

TEST_F(Wrapper, SettersWorkOnOneCellAndRestoreBlockMode)
{
    // With block mode on, the grid applies a property to the whole block up to (4, 10). The
    // wrapper has to write to (2, 2) alone and still hand block mode back switched on.
    grid.setBlockMode(true);
    grid.setCol2(4);
    grid.setRow2(10);
    spd.setCellLock(2, 2, true);
    spd.setCellBackColor(2, 2, 0xFF);
    EXPECT_TRUE(grid.blockMode());
    grid.setBlockMode(false);
    EXPECT_TRUE(spd.CellLock(2, 2));
    // Cell (3, 3) lies inside that block, so it would be locked and coloured if the wrapper had
    // written through it.
    EXPECT_FALSE(spd.CellLock(3, 3));
    EXPECT_EQ(spd.CellBackColor(2, 2), 0xFF);
    EXPECT_EQ(spd.CellBackColor(3, 3), ColorWindow);
    spd.setCellBorderType(2, 2, BorderBottom);
    spd.setCellBorderStyle(2, 2, BorderStyleSolid);
    EXPECT_FALSE(grid.blockMode());
}

TEST_F(Wrapper, WidthsHeightsAndActiveCellMoves)
{
    // All four columns get 900, then the last one 1200. The order matters, since -1 would
    // overwrite the 1200.
    spd.setColWidth(-1, 900);
    spd.setColWidth(-3, 1200);
    EXPECT_EQ(spd.ColWidth(-3), 1200);
    grid.setActiveCell(2, 1);
    EXPECT_EQ(spd.ColWidth(-2), 900);
    // The total includes the header column 0: its width plus 3 * 900 + 1200 = 3900. The height
    // below adds the header row to 10 * 300 = 3000 in the same way.
    EXPECT_EQ(spd.MaxWidth(), static_cast<std::int32_t>(grid.colWidth(0)) + 3 * 900 + 1200);
    spd.setRowHeight(-1, 300);
    EXPECT_EQ(spd.MaxHeight(), static_cast<std::int32_t>(grid.rowHeight(0)) + 10 * 300);

    grid.setTextAt(3, 1, QStringLiteral("a rather long text for a narrow column"));
    // The column is first made far too narrow, so the fit to its longest text has to widen it.
    spd.setColWidth(3, 100);
    spd.SetMaxTextColWidth(3);
    EXPECT_GT(spd.ColWidth(3), 100);
    const std::int32_t wide = spd.ColWidth(3);
    spd.SetupCellMaxWidth(3, 1, -1);  // not wider than the column: no change
    EXPECT_EQ(spd.ColWidth(3), wide);
    // A width given outright is set even when it narrows the column: column 4 goes from 1200 to
    // 555.
    spd.SetupCellMaxWidth(-3, 1, 555);
    EXPECT_EQ(spd.ColWidth(4), 555);

    spd.MoveActiveCell(-3, -3);
    EXPECT_EQ(grid.activeCol(), 4);
    EXPECT_EQ(grid.activeRow(), 10);
    // Moving along one axis leaves the other alone: the row stays 10 here, and the column stays 2
    // in the row move that follows.
    spd.MoveActiveCol(2);
    EXPECT_EQ(grid.activeCol(), 2);
    EXPECT_EQ(grid.activeRow(), 10);
    spd.MoveActiveRow(5);
    EXPECT_EQ(grid.activeCol(), 2);
    grid.setOperationMode(OperationRowMode);
    grid.setCol(3);
    spd.MoveActiveRow(6);  // outside the normal mode the column last set stays
    EXPECT_EQ(grid.activeCol(), 3);
    EXPECT_EQ(grid.activeRow(), 6);
}

TEST_F(Wrapper, MovingAndExchangingRowsAndColumns)
{
    // Each text names its origin, column letter and row, so "b3" tells where a moved cell came
    // from.
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 4; ++c)
            grid.setTextAt(c, r, QStringLiteral("%1%2").arg(QChar('a' + c - 1)).arg(r));
    spd.setCellForeColor(1, 2, 255);

    // The exchange takes formats along: the red text colour of row 2 arrives in row 5. The rows
    // around the pair keep their places and the count is 10 again.
    spd.ChangeRowData(5, 2);
    EXPECT_EQ(spd.MaxRows(), 10);
    EXPECT_EQ(spd.CellText(1, 5), QStringLiteral("a2"));
    EXPECT_EQ(spd.CellText(1, 2), QStringLiteral("a5"));
    EXPECT_EQ(spd.CellForeColor(1, 5), 255);
    EXPECT_EQ(spd.CellText(1, 6), QStringLiteral("a6"));

    // The target comes first and the source second. The rows stood as 1 5 3 4 2 after the exchange
    // and become 4 1 5 3 2, so row 5 holds the old row 2.
    spd.MoveRowData(1, 4, 0);  // row 4 to the top
    EXPECT_EQ(spd.MaxRows(), 10);
    EXPECT_EQ(spd.CellText(2, 1), QStringLiteral("b4"));
    EXPECT_EQ(spd.CellText(2, 2), QStringLiteral("b1"));
    EXPECT_EQ(spd.CellText(2, 5), QStringLiteral("b2"));
    // The copy is inserted as row 10 and pushes the old row 10 to 11, so the count goes up by one.
    spd.MoveRowData(10, 1, 1);  // mode 1 keeps the source
    EXPECT_EQ(spd.MaxRows(), 11);
    EXPECT_EQ(spd.CellText(2, 10), QStringLiteral("b4"));
    EXPECT_EQ(spd.CellText(2, 1), QStringLiteral("b4"));

    spd.MoveColData(1, 3, 0);  // column c to the front (row 4 now holds the old row 3)
    EXPECT_EQ(spd.MaxCols(), 4);
    EXPECT_EQ(spd.CellText(1, 4), QStringLiteral("c3"));
    EXPECT_EQ(spd.CellText(2, 4), QStringLiteral("a3"));
    EXPECT_EQ(spd.CellText(3, 4), QStringLiteral("b3"));
    EXPECT_EQ(spd.CellText(4, 4), QStringLiteral("d3"));
}

TEST(ClaSpread, NeedsAnAttachedGrid)
{
    ClaSpread spd;
    // Before StartObject, and again after EndObject, any use of the grid gives error 91, VB's
    // error for an object that is not set.
    EXPECT_EQ(errorOf([&] { spd.MaxRows(); }), 91);
    SpreadGrid grid;
    grid.setMaxRows(3);
    grid.setMaxCols(2);
    spd.StartObject(&grid);
    EXPECT_EQ(spd.grid(), &grid);
    // Set so that EndObject has something to undo: the switch must be off again after it, and the
    // tag gone.
    spd.setHiddenActive(true);
    spd.setCellTag(1, 1, QStringLiteral("t"));
    spd.EndObject();
    EXPECT_EQ(spd.grid(), nullptr);
    EXPECT_FALSE(spd.HiddenActive());
    EXPECT_EQ(errorOf([&] { spd.CellTag(1, 1); }), 91);
    spd.StartObject(&grid);  // attaching again starts empty tables
    EXPECT_EQ(spd.CellTag(1, 1), QString());
}

TEST(CboMstSpdSet, AppendsTheEraNamesToTheCellsList)
{
    SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(3);
    grid.setCol(2);
    grid.setRow(-1);
    grid.setCellType(TypeComboBox);
    ClaSpread spd;
    Cbo_Mst_SpdSet(spd, 2, -1);  // no grid: nothing, no error
    spd.StartObject(&grid);
    Cbo_Mst_SpdSet(spd, 2, -1);
    // Row -1 filled the whole column, so row 3 has the complete list, with tabs between the names.
    EXPECT_EQ(spd.CellCboData(2, 3), EraNameList().join(QLatin1Char('\t')));
    EXPECT_EQ(spd.CellCboData(2, 1).split(QLatin1Char('\t')).first(), QStringLiteral("明治"));
    Cbo_Mst_SpdSet(spd, 5, 1);  // a column the grid refuses: stops silently
    EXPECT_EQ(spd.CellCboData(1, 1), QString());
}

TEST(GridWithSharedHelpers, EnterOrderEditCommandsAndFormInitialisation)
{
    // Declared first and owning the grid and the text field, the window outlives the wrapper and
    // the focus object that point into it. It has to be shown and active before a field can take
    // the focus.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new SpreadGrid(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(grid);
    layout->addWidget(after);
    ctl::setTabIndex(grid, 0);
    ctl::setTabIndex(after, 1);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();

    ClaSpread spd;
    spd.StartObject(grid);
    spd.setMaxCols(3);
    spd.setMaxRows(2);
    // With column 2 hidden, four cells remain for Enter: (1, 1), (3, 1), (1, 2) and (3, 2). The
    // label in (1, 2) is a stop like the others.
    spd.setCellHidden(2, -4, true);
    spd.SetupCellTypeLabel(1, 2, QStringLiteral("見出し"), false, 0, 2);
    spd.setCellText(3, 1, vb::Variant(QStringLiteral("c1")));
    spd.setCellText(3, 2, vb::Variant(QStringLiteral("c2")));

    // The Enter order walks the visible cells, then leaves for the next field.
    clsFocus focus;
    focus.SetControls(&window);
    grid->setActiveCell(1, 1);
    grid->setFocus();
    focus.NextControls(grid, true);
    EXPECT_EQ(grid->activeCol(), 3);
    focus.NextControls(grid, true);
    EXPECT_EQ(grid->activeCol(), 1);
    EXPECT_EQ(grid->activeRow(), 2);
    focus.NextControls(grid, true);
    focus.NextControls(grid, true);
    EXPECT_EQ(QApplication::focusWidget(), after);

    // Edit commands on the grid's block and active cell.
    QWidget* control = grid;
    grid->setActiveCell(3, 1);
    CopyActiveControl(control);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("c1\r\n"));
    grid->setActiveCell(3, 2);
    // The copy command takes the pointer by reference and may change it, so it is set anew before
    // the paste.
    control = grid;
    PasteActiveControl(control);
    // The copied text ends in a line break, which parts rows and must not end up in the cell.
    EXPECT_EQ(spd.CellText(3, 2), QStringLiteral("c1"));
    // Delete leaves a locked cell alone; the same call empties it once the lock is off.
    spd.setCellLock(3, 2, true);
    DeleteActiveControl(grid);
    EXPECT_EQ(spd.CellText(3, 2), QStringLiteral("c1"));
    spd.setCellLock(3, 2, false);
    DeleteActiveControl(grid);
    EXPECT_EQ(spd.CellText(3, 2), QString());

    // Mode 2 keeps labels; mode 1 empties every cell.
    InitFormControls(&window, 2);
    EXPECT_EQ(spd.CellText(1, 2), QStringLiteral("見出し"));
    EXPECT_EQ(spd.CellText(3, 1), QString());
    EXPECT_FALSE(grid->retainSelBlock());
    InitFormControls(&window, 1);
    EXPECT_EQ(spd.CellText(1, 2), QString());
}
