// A click on a cell of a grid right after Enter has moved its active cell,
// by a person's keys and mouse on a desktop: the cell clicked becomes the
// active one and a double click opens it, not the cell Enter reached.
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "support/DesktopInput.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GridClickAfterEnterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        grid = new SpreadGrid(window.get());
        layout->addWidget(grid);
        window->resize(480, 300);
        grid->setMaxCols(4);
        grid->setMaxRows(4);
        // A screen may keep the active cell where it is (a value it refuses).
        QObject::connect(grid, &SpreadGrid::leaveCell, [this](int, int, int, int, bool& cancel) { cancel = refuse; });
        ASSERT_TRUE(desktop::showActive(window.get()));
    }

    QPoint at(int col, int row) const { return grid->cellRect(col, row).center() - grid->viewport()->pos(); }

    std::unique_ptr<QWidget> window;
    SpreadGrid* grid = nullptr;
    bool refuse = false;
};

// Typed or not, Enter moves the active cell on; then the mouse goes to
// another cell, one click or two.
TEST_F(GridClickAfterEnterTest, TheCellClickedIsTheOneThatOpens)
{
    struct Case {
        const char* what;
        bool typed;
        bool twice;
        bool rowMode;
        int col, row;  // the cell clicked
        bool refused = false;  // the move to it
    } cases[] = {
        {"Enter, click", false, false, false, 3, 3},
        {"typed, Enter, click", true, false, false, 3, 3},
        {"Enter, double click", false, true, false, 3, 3},
        {"typed, Enter, double click", true, true, false, 3, 3},
        {"typed, Enter, click in the row", true, false, false, 4, 1},
        {"typed, Enter, double click in the row", true, true, false, 4, 1},
        {"row mode: typed, Enter, click in the row", true, false, true, 4, 1},
        {"row mode: typed, Enter, double click in the row", true, true, true, 4, 1},
        {"row mode: typed, Enter, click", true, false, true, 3, 3},
        {"row mode: typed, Enter, double click", true, true, true, 3, 3},
        // The click given again where the first was, at once: no double click.
        {"Enter, click on the cell left", false, false, false, 1, 1},
        {"typed, Enter, click on the cell left", true, false, false, 1, 1},
        {"row mode: typed, Enter, click on the cell left", true, false, true, 1, 1},
        {"row mode: typed, Enter, click in the row refused", true, false, true, 4, 1, true},
        {"typed, Enter, click refused", true, false, false, 3, 3, true},
    };
    for (const Case& c : cases) {
        grid->setOperationMode(c.rowMode ? spread::OperationRowMode : spread::OperationNormal);
        desktop::click(grid->viewport(), at(1, 1));
        ASSERT_TRUE(desktop::waitUntil([this] { return grid->hasFocus() && grid->activeCol() == 1 && grid->activeRow() == 1; }))
            << c.what;
        if (c.typed)
            desktop::type(QStringLiteral("a"));
        else
            desktop::key(0xffbf);  // F2: the cell opens without typing
        ASSERT_TRUE(desktop::waitUntil([this] { return grid->editMode(); })) << c.what;
        desktop::enter();
        ASSERT_TRUE(desktop::waitUntil([this] { return !grid->editMode() && grid->activeCol() == 2; })) << c.what;
        refuse = c.refused;
        const int activeCol = c.refused ? 2 : c.col, activeRow = c.refused ? 1 : c.row;
        if (c.twice)
            desktop::doubleClick(grid->viewport(), at(c.col, c.row));
        else
            desktop::click(grid->viewport(), at(c.col, c.row));
        ASSERT_TRUE(desktop::waitUntil([&] { return grid->activeCol() == activeCol && grid->activeRow() == activeRow; }))
            << c.what << ": active (" << grid->activeCol() << "," << grid->activeRow() << ")";
        if (c.twice) {
            ASSERT_TRUE(desktop::waitUntil([this] { return grid->editMode(); })) << c.what;
            EXPECT_EQ(grid->activeCol(), c.col) << c.what;
            EXPECT_EQ(grid->activeRow(), c.row) << c.what;
            desktop::escape();
        } else {
            // A single click on a cell not active opens nothing: not the
            // cell clicked, nor the one still active.
            desktop::waitUntil([this] { return grid->editMode(); }, QApplication::doubleClickInterval() * 2);
            EXPECT_FALSE(grid->editMode())
                << c.what << ": opened (" << grid->activeCol() << "," << grid->activeRow() << ")";
            grid->setEditMode(false);
        }
        refuse = false;
        ASSERT_TRUE(desktop::waitUntil([this] { return !grid->editMode(); })) << c.what;
    }
}

}  // namespace
