// Enter in a grid, by a person's clicks and keys on a desktop, on a screen
// whose grids share one scrolling page area: the page keeps the active cell
// in view, also after an earlier Enter walk went from one grid into another.
#include "sweep/TreeScreens.h"

#include "document/ProjectDB.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/TreeView.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH11Model.h"
#include "support/DesktopInput.h"
#include "support/MainWindowTree.h"
#include "support/ReportBuilder.h"

#include <QTreeWidgetItemIterator>

namespace {

// Whether the building grid's active cell is the last its Enter walks.
bool EnterLeavesBuilding(SpreadGrid* g)
{
    for (int c = g->activeCol() + 1; c <= g->maxCols(); ++c)
        if (!g->isColHidden(c))
            return false;
    for (int r = g->activeRow() + 1; r <= g->maxRows(); ++r)
        if (!g->isRowHidden(r))
            return false;
    return true;
}

class GridEnterScrollTest : public TreeScreensTest {
protected:
    // Two lots and a building: short grids, so that a walk by Enter soon
    // leaves the land grid.
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        TreeScreensTest::SetUp();
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", true));
        ReportBuilder b(hdb, QStringLiteral("目的"));
        const std::int32_t group = b.group(QStringLiteral("Ａ"), 1);
        b.node(2, QStringLiteral("1"), group);
        b.node(2, QStringLiteral("2"), group);
        b.node(3, QStringLiteral("3"), group);
        CloseDB(hdb);
        window.open(data, b.report, QSize(1366, 768));
        ASSERT_TRUE(desktop::waitActive(window.main));
    }
    void TearDown() override
    {
        window.close();
        TreeScreensTest::TearDown();
    }

    // The screen of the first node that opens it, by the user's click in the tree.
    QWidget* openScreen(const QString& name)
    {
        ctl::TreeView* view = window.tree->tree();
        for (QTreeWidgetItemIterator it(view); *it; ++it) {
            if (window.tree->model().GetNodeFormName(window.tree->model().find(ctl::TreeView::key(*it))) != name)
                continue;
            view->scrollToItem(*it);
            const QRect r = view->visualItemRect(*it);
            desktop::click(view->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
            QWidget* s = FindLoadedForm(name);
            if (s)
                desktop::waitUntil([s] { return s->isVisible(); });
            return s;
        }
        return nullptr;
    }

    // Whether the cell lies whole within what the page area shows.
    static bool inView(ctl::SSScroll* pages, SpreadGrid* grid, int col, int row)
    {
        const QRect cell = grid->cellRect(col, row);
        const QRect r(grid->mapTo(pages->canvas(), cell.topLeft()), cell.size());
        return r.top() >= pages->vPosition() && r.bottom() < pages->vPosition() + pages->visibleHeight();
    }

    static void clickCell(SpreadGrid* grid, int col, int row)
    {
        desktop::click(grid, grid->cellRect(col, row).center());
        desktop::waitUntil([=] { return grid->hasFocus() && grid->activeCol() == col && grid->activeRow() == row; });
    }

    MainWindowTree window;

    // Whether the cell lies whole within what its grid shows.
    static bool inGridView(SpreadGrid* grid, int col, int row)
    {
        const QRect cell = grid->cellRect(col, row);
        return !cell.isEmpty() && grid->viewport()->geometry().contains(cell);
    }
};

// 目的物件: Enter through the land grid until the walk enters the building
// grid, then a click into the notes grid of page 8 and Enter there.
TEST_F(GridEnterScrollTest, EnterInTheNotesGridKeepsItsCellInViewAfterAWalkIntoTheBuildingGrid)
{
    auto* s = qobject_cast<frmH11*>(openScreen(QStringLiteral("frmH11")));
    ASSERT_TRUE(s);
    ctl::SSScroll* pages = s->Container();
    SpreadGrid* land = s->vaSpread1(frmH11Model::kLand);
    SpreadGrid* building = s->vaSpread1(frmH11Model::kBuilding);
    SpreadGrid* notes = s->vaSpread1(frmH11Model::kNotes);
    ASSERT_EQ(notes->maxRows(), 3);

    desktop::click(s->JumpButton(frmH11Model::kLand - 1));
    clickCell(land, 5, 1);
    for (int i = 0; i < 100 && land->hasFocus(); ++i)
        desktop::enter();
    ASSERT_TRUE(desktop::waitFocus(building));
    const int buildingCol = building->activeCol(), buildingRow = building->activeRow();

    desktop::click(s->JumpButton(frmH11Model::kNotes - 1));
    clickCell(notes, 5, 1);
    ASSERT_TRUE(inView(pages, notes, 5, 1));
    // Every Enter from there on moves within the grid and keeps its new cell in view.
    for (int i = 0; i < 3; ++i) {
        const QPoint from(notes->activeCol(), notes->activeRow());
        desktop::enter();
        ASSERT_TRUE(desktop::waitUntil([&] { return QPoint(notes->activeCol(), notes->activeRow()) != from; })) << i;
        EXPECT_TRUE(notes->hasFocus()) << i;
        EXPECT_TRUE(inView(pages, notes, notes->activeCol(), notes->activeRow()))
            << "cell " << notes->activeCol() << "," << notes->activeRow() << ": the page area shows from "
            << pages->vPosition() << ", the notes page is at " << s->Page(frmH11Model::kNotes)->y();
    }
    // The building grid stays where the walk left it.
    EXPECT_EQ(building->activeCol(), buildingCol);
    EXPECT_EQ(building->activeRow(), buildingRow);
}

// 目的物件: Enter from the building grid's last cell on through the pages
// after it. Each Enter brings the field or cell it reaches into view and marks
// the jump button of its page; the tables of pages without a property (no
// rows) are passed by.
TEST_F(GridEnterScrollTest, EnterIntoTheNextPagesShowsEachAndMarksItsJump)
{
    auto* s = qobject_cast<frmH11*>(openScreen(QStringLiteral("frmH11")));
    ASSERT_TRUE(s);
    ctl::SSScroll* pages = s->Container();
    SpreadGrid* building = s->vaSpread1(frmH11Model::kBuilding);
    desktop::click(s->JumpButton(frmH11Model::kBuilding - 1));
    clickCell(building, 5, 1);
    // On to the grid's last cell.
    for (int i = 0; i < 200 && !EnterLeavesBuilding(building); ++i) {
        const QPoint from(building->activeCol(), building->activeRow());
        desktop::enter();
        ASSERT_TRUE(desktop::waitUntil([&] { return QPoint(building->activeCol(), building->activeRow()) != from; }));
    }
    const auto pageOf = [s](QWidget* w) {
        for (int p = 1; p <= frmH11Model::kMachines; ++p)
            if (s->Page(p) && s->Page(p)->isAncestorOf(w))
                return p;
        return 0;
    };
    for (int i = 0; i < 8; ++i) {
        QWidget* was = QApplication::focusWidget();
        const QPoint wasCell = building->hasFocus() ? QPoint(building->activeCol(), building->activeRow()) : QPoint();
        desktop::enter();
        ASSERT_TRUE(desktop::waitUntil([&] {
            auto* g = qobject_cast<SpreadGrid*>(ctl::controlOf(QApplication::focusWidget()));
            return QApplication::focusWidget() != was || (g && QPoint(g->activeCol(), g->activeRow()) != wasCell);
        })) << "Enter " << i << " stayed at " << desktop::describe(was) << " " << wasCell.x() << "," << wasCell.y();
        QWidget* now = ctl::controlOf(QApplication::focusWidget());
        const int page = pageOf(now);
        SCOPED_TRACE(testing::Message() << "Enter " << i << " to " << desktop::describe(now) << " on page " << page);
        if (page <= frmH11Model::kBuilding)
            continue;
        QRect r(now->mapTo(pages->canvas(), QPoint()), now->size());
        auto* g = qobject_cast<SpreadGrid*>(now);
        // A table without a row is passed by: what is typed there would go nowhere.
        if (g)
            EXPECT_GT(g->maxRows(), 0) << "a table without a row took the focus";
        if (g)
            r = QRect(g->mapTo(pages->canvas(), g->cellRect(g->activeCol(), g->activeRow()).topLeft()),
                      g->cellRect(g->activeCol(), g->activeRow()).size());
        EXPECT_TRUE(r.top() >= pages->vPosition() && r.bottom() < pages->vPosition() + pages->visibleHeight())
            << "at " << r.top() << ", the page area shows from " << pages->vPosition();
        EXPECT_EQ(s->SelectedJump(), page - 1);
        if (page >= frmH11Model::kNotes)
            break;
    }
}

// 目的物件: the land grid walked by Enter to the free text of its last
// property's 現況 row. The grid scrolls its own columns; the page stays where
// its headings show, and no grid of any page reaches past what the page area
// shows, which would scroll it sideways.
TEST_F(GridEnterScrollTest, EnterToTheLandGridsLastColumnLeavesThePageUnscrolledSideways)
{
    auto* s = qobject_cast<frmH11*>(openScreen(QStringLiteral("frmH11")));
    ASSERT_TRUE(s);
    ctl::SSScroll* pages = s->Container();
    for (SpreadGrid* g : pages->canvas()->findChildren<SpreadGrid*>()) {
        const QRect r(g->mapTo(pages->canvas(), QPoint()), g->size());
        EXPECT_LE(r.right(), pages->visibleWidth()) << g->parentWidget()->objectName().toStdString();
    }
    SpreadGrid* land = s->vaSpread1(frmH11Model::kLand);
    const int last = land->maxCols();
    desktop::click(s->JumpButton(frmH11Model::kLand - 1));
    clickCell(land, 5, 1);
    for (int i = 0; i < 4 * last && !(land->activeCol() == last && land->activeRow() == 4); ++i) {
        const QPoint from(land->activeCol(), land->activeRow());
        desktop::enter();
        ASSERT_TRUE(desktop::waitUntil([&] { return QPoint(land->activeCol(), land->activeRow()) != from; })) << i;
        EXPECT_EQ(pages->hPosition(), 0) << "cell " << land->activeCol() << "," << land->activeRow();
        EXPECT_TRUE(inGridView(land, land->activeCol(), land->activeRow()))
            << "cell " << land->activeCol() << "," << land->activeRow();
    }
    ASSERT_EQ(land->activeCol(), last);
    desktop::type("abc");
    ASSERT_TRUE(desktop::waitUntil([&] { return land->editMode(); }));
    EXPECT_EQ(pages->hPosition(), 0);
}

}  // namespace
