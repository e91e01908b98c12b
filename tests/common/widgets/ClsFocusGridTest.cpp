// The Enter order and the edit commands on the program's own grid widget.
#include "common/widgets/ClsFocus.h"
#include "common/widgets/EditCommands.h"
#include "common/widgets/FormInit.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SpreadGrid.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(ClsFocusOnTheGrid, EnterWalksVisibleCellsThenLeaves)
{
    QWidget window;
    auto* before = new ctl::ImText(&window);
    auto* grid = new SpreadGrid(&window);
    auto* after = new ctl::ImText(&window);
    ctl::setTabIndex(before, 0);
    ctl::setTabIndex(grid, 1);
    ctl::setTabIndex(after, 2);
    grid->setMaxCols(3);
    grid->setMaxRows(3);
    // Hiding column 2 and row 2 leaves four of the nine cells: (1, 1), (3, 1), (1, 3) and (3, 3).
    grid->setColHidden(2, true);
    grid->setRowHidden(2, true);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();

    clsFocus focus;
    focus.SetControls(&window);
    // The grid is found under its tab index, not under a count of fields.
    EXPECT_EQ(focus.ControlAt(1), grid);
    before->setFocus();
    // From an ordinary field the flag is false and the grid gets the focus like any other field.
    focus.NextControls(before, false);
    ASSERT_TRUE(grid->hasFocus());
    grid->setActiveCell(1, 1);
    // The stops after (1, 1). At the end of row 1 the walk skips hidden row 2 and starts again in
    // column 1 of row 3.
    const int cells[][2] = {{3, 1}, {1, 3}, {3, 3}};
    for (const auto& c : cells) {
        focus.NextControls(grid, true);
        EXPECT_EQ(grid->activeCol(), c[0]);
        EXPECT_EQ(grid->activeRow(), c[1]);
    }
    // No visible cell follows (3, 3), so this Enter leaves the grid.
    focus.NextControls(grid, true);
    EXPECT_TRUE(after->hasFocus());
}

TEST(ClsFocusOnTheGrid, DeleteAndFormInitialisation)
{
    SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(2);
    grid.setTextAt(1, 1, QStringLiteral("a"));
    grid.setTextAt(2, 1, QStringLiteral("b"));
    grid.setCellLocked(2, 1, true);
    grid.setActiveCell(1, 1);
    DeleteActiveControl(&grid);
    EXPECT_EQ(grid.getTextAt(1, 1), QString());
    grid.setActiveCell(2, 1);
    // The same command that emptied (1, 1) must leave this locked cell as it is.
    DeleteActiveControl(&grid);
    EXPECT_EQ(grid.getTextAt(2, 1), QStringLiteral("b"));

    QWidget window;
    auto* g = new SpreadGrid(&window);
    g->setMaxCols(1);
    g->setMaxRows(1);
    g->setTextAt(1, 1, QStringLiteral("x"));
    // Switched on beforehand so that the initialisation has to switch it off, besides emptying the
    // cell.
    g->setRetainSelBlock(true);
    InitFormControls(&window, 1);
    EXPECT_EQ(g->getTextAt(1, 1), QString());
    EXPECT_FALSE(g->retainSelBlock());
}
