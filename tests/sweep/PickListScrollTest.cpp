// A field or grid cell with a pick list that lies at the bottom edge of the
// page, or below it, on every screen the tree opens: the user's click (or
// Enter in the field before it) brings it into view and floats its list
// beside it where it now stands; the user's wheel turn or a page jump closes
// the list. The window is made low, so that the pages run past the view
// whichever fonts the machine has.
#include "sweep/TreeWindowsFixture.h"

#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/general/ReportScreenFrame.h"
#include "support/GridMouse.h"

#include <QScreen>
#include <QScrollBar>
#include <QSet>

namespace {

class PickListScrollTest : public TreeWindowsTest {
protected:
    void SetUp() override
    {
        TreeWindowsTest::SetUp();
        window.main->setWindowState(Qt::WindowNoState);
        window.main->resize(1366, 480);
    }

    // Where the control (for a grid, the cell) lies on the page's canvas.
    static QRect onPage(ctl::SSScroll* page, QWidget* control, int col = 0, int row = 0)
    {
        QRect r(control->mapTo(page->canvas(), QPoint(0, 0)), control->size());
        if (auto* grid = qobject_cast<SpreadGrid*>(control)) {
            const QRect cell = grid->cellRect(col, row);
            r = QRect(r.topLeft() + cell.topLeft(), cell.size());
        }
        return r;
    }

    static bool inView(ctl::SSScroll* page, const QRect& r)
    {
        return r.top() >= page->vPosition() && r.bottom() < page->vPosition() + page->visibleHeight();
    }

    // The list floats beside the rectangle (global): right under it, or right
    // above it where the screen has no room below, overlapping it sideways;
    // or, where that would cover the screen's fields, off to the side at its
    // height (as high as the screen makes it).
    static ::testing::AssertionResult besideIt(ReportScreenFrame* s, const QRect& at)
    {
        frmListBox* list = s->PickList()->List();
        if (!list->isVisible())
            return ::testing::AssertionFailure() << "no list shown";
        const QRect l = list->frameGeometry();
        const bool under = std::abs(l.top() - (at.bottom() + 1)) <= 2;
        const bool over = std::abs(l.bottom() + 1 - at.top()) <= 2;
        if ((under || over) && l.right() >= at.left() && l.left() <= at.right())
            return ::testing::AssertionSuccess();
        const bool aside = l.left() > at.right() || l.right() < at.left();
        const int screenBottom = list->screen()->geometry().bottom();
        if (aside && (std::abs(l.top() - at.top()) <= 2 || (l.top() < at.top() && l.bottom() >= screenBottom - 2)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "list at (" << l.x() << "," << l.y() << " " << l.width() << "x"
                                             << l.height() << "), field at (" << at.x() << "," << at.y() << " "
                                             << at.width() << "x" << at.height() << ")";
    }

    // A field's global rectangle.
    static QRect global(QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

    // Scrolls the page (as its scroll bar would be set) so that its view ends
    // at the canvas's row y; false when y lies in the page's first view or
    // past its last.
    static bool viewEndsAt(ctl::SSScroll* page, int y)
    {
        const int pos = y - page->visibleHeight();
        if (pos <= 0 || pos > page->verticalScrollBar()->maximum())
            return false;
        page->setVPosition(pos);
        return true;
    }

    // The user turns the wheel one notch up over the page, where no grid or
    // field of its own takes the wheel.
    static void wheelOverPage(ctl::SSScroll* page)
    {
        QWidget* vp = page->viewport();
        for (int x : {4, vp->width() - 4})
            for (int y = 0; y < vp->height(); y += 4) {
                bool plain = true;
                for (QWidget* w = vp->childAt(x, y); w && w != vp && plain; w = w->parentWidget())
                    plain = !qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<ctl::ImEdit*>(w);
                if (plain) {
                    mouse::wheel(vp, QPoint(x, y), -1);
                    return;
                }
            }
        ADD_FAILURE() << "no place on the page for the wheel";
    }

    // The fields of a screen whose list floats, lowest on the page first.
    static std::vector<QWidget*> listFields(ReportScreenFrame* s)
    {
        std::vector<QWidget*> out;
        std::vector<QWidget*> all;
        for (const auto& [i, f] : s->ImText1)
            all.push_back(f.data());
        for (const auto& [i, f] : s->ImNumber1)
            all.push_back(f.data());
        ctl::SSScroll* page = s->Container();
        for (QWidget* f : all) {
            auto* e = qobject_cast<ctl::ImEdit*>(f);
            if (!e || !f->isVisibleTo(s) || !f->isEnabled() || e->isReadOnly() || !page->canvas()->isAncestorOf(f))
                continue;
            // A field too tall for the view cannot be shown whole.
            if (f->height() > page->visibleHeight() / 2 || !s->PickList()->Floats(f))
                continue;
            out.push_back(f);
        }
        std::sort(out.begin(), out.end(),
                  [page](QWidget* a, QWidget* b) { return onPage(page, a).top() > onPage(page, b).top(); });
        return out;
    }

    // For each grid of the screen, its lowest cell of the first rows whose
    // list floats, found with the cell entered as the screen asks for its master.
    struct Cell {
        SpreadGrid* grid = nullptr;
        int col = 0, row = 0;
    };
    static std::vector<Cell> listCells(ReportScreenFrame* s)
    {
        ctl::SSScroll* page = s->Container();
        std::vector<Cell> out;
        for (SpreadGrid* g : s->findChildren<SpreadGrid*>()) {
            if (!g->isVisibleTo(s) || !g->isEnabled() || !page->canvas()->isAncestorOf(g))
                continue;
            Cell best;
            for (int row = 1; row <= std::min(g->maxRows(), 3); ++row)
                for (int col = 1; col <= g->maxCols(); ++col) {
                    if (g->isCellLocked(col, row) || g->isColHidden(col) || !g->isCellVisible(col, row))
                        continue;
                    g->setActiveCell(col, row);
                    if (s->PickList()->Floats(g))
                        best = Cell{g, col, row};
                }
            if (best.grid)
                out.push_back(best);
        }
        return out;
    }

    // Every screen the tree opens once, built on the report frame.
    template <class Each>
    void forEachScreen(Each each)
    {
        QSet<QString> seen;
        for (QTreeWidgetItem* node : allItems()) {
            const QString name = screenNameOf(node);
            if (name.isEmpty() || seen.contains(name))
                continue;
            auto* s = qobject_cast<ReportScreenFrame*>(openFromTree(node));
            if (!s)
                continue;
            seen << name;
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(keys::showActive(window.main));
            each(s);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
};

}  // namespace

TEST_F(PickListScrollTest, AFieldClickedAtTheBottomEdgeShowsItsListBesideItAndTheWheelClosesIt)
{
    int withLists = 0, tried = 0;
    forEachScreen([&](ReportScreenFrame* s) {
        ctl::SSScroll* page = s->Container();
        std::vector<QWidget*> fields = listFields(s);
        // A field in the page's first view never lies below it.
        std::erase_if(fields, [page](QWidget* f) { return onPage(page, f).center().y() <= page->visibleHeight(); });
        if (fields.empty())
            return;
        ++withLists;
        for (QWidget* field : fields) {
            SCOPED_TRACE(field->objectName().toStdString() + "(" + std::to_string(ctl::arrayIndex(field)) + ")");
            const QRect r = onPage(page, field);
            if (!viewEndsAt(page, r.top() + r.height() / 2))
                continue;
            ++tried;
            // Clicked where it shows, its upper half.
            mouse::clickInto(field, QPoint(field->width() / 2, 3));
            ASSERT_EQ(ctl::controlOf(QApplication::focusWidget()), field);
            EXPECT_TRUE(inView(page, r)) << "the click did not bring the field into view";
            EXPECT_EQ(s->PickList()->CurrentField(), field);
            EXPECT_TRUE(besideIt(s, global(field)));
            // The user's wheel moves the page and closes the list.
            const int before = page->vPosition();
            wheelOverPage(page);
            EXPECT_NE(page->vPosition(), before) << "the wheel did not scroll the page";
            EXPECT_FALSE(s->PickList()->List()->isVisible()) << "the wheel left the list open";
            return;
        }
    });
    // Every screen with a field of a list below its first view was tried.
    EXPECT_EQ(tried, withLists);
    EXPECT_GE(withLists, 5);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PickListScrollTest, EnterIntoAFieldBelowTheViewShowsItsListBesideItAndAJumpClosesIt)
{
    int tried = 0;
    forEachScreen([&](ReportScreenFrame* s) {
        ctl::SSScroll* page = s->Container();
        clsFocus& order = s->Focus();
        for (QWidget* field : listFields(s)) {
            // The field before it in the Enter order, wholly above it.
            QWidget* before = nullptr;
            for (int i = 0; i <= order.UpperBound() && !before; ++i) {
                QWidget* c = order.ControlAt(i);
                if (c && c != field && c->isVisibleTo(s) && c->isEnabled() && order.GetNextControl(c, false) == field
                    && onPage(page, c).bottom() < onPage(page, field).top() && !qobject_cast<SpreadGrid*>(c))
                    before = c;
            }
            if (!before)
                continue;
            SCOPED_TRACE(field->objectName().toStdString() + "(" + std::to_string(ctl::arrayIndex(field)) + ")");
            ASSERT_TRUE(keys::focus(before));
            // The user scrolled the field out of sight below the view.
            const QRect r = onPage(page, field);
            if (!viewEndsAt(page, r.top()))
                continue;
            ++tried;
            keys::enter(QApplication::focusWidget());
            ASSERT_EQ(ctl::controlOf(QApplication::focusWidget()), field);
            EXPECT_TRUE(inView(page, r)) << "Enter did not bring the field into view";
            EXPECT_TRUE(besideIt(s, global(field)));
            // A page jump closes it.
            mouse::click(s->JumpButton(0));
            EXPECT_FALSE(s->PickList()->List()->isVisible()) << "the jump left the list open";
            return;
        }
    });
    EXPECT_GE(tried, 5);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PickListScrollTest, AGridCellClickedAtTheBottomEdgeShowsItsListBesideItAndTheWheelClosesIt)
{
    int tried = 0;
    forEachScreen([&](ReportScreenFrame* s) {
        ctl::SSScroll* page = s->Container();
        for (const Cell& c : listCells(s)) {
            SCOPED_TRACE(c.grid->objectName().toStdString() + "(" + std::to_string(ctl::arrayIndex(c.grid)) + ") col "
                         + std::to_string(c.col) + " row " + std::to_string(c.row));
            // Another cell entered first, so the click is a move to this one.
            c.grid->setActiveCell(c.col == 1 ? 2 : c.col - 1, c.row);
            if (!c.grid->isCellVisible(c.col, c.row))
                continue;
            const QRect r = onPage(page, c.grid, c.col, c.row);
            if (!viewEndsAt(page, r.top() + r.height() / 2))
                continue;
            ++tried;
            const QRect cell = c.grid->cellRect(c.col, c.row);
            mouse::clickInto(c.grid, QPoint(cell.center().x(), cell.top() + 2));
            EXPECT_EQ(c.grid->activeCol(), c.col);
            EXPECT_EQ(c.grid->activeRow(), c.row);
            const QRect now = c.grid->cellRect(c.col, c.row);
            EXPECT_TRUE(inView(page, onPage(page, c.grid, c.col, c.row))) << "the click did not bring the cell into view";
            EXPECT_EQ(s->PickList()->CurrentField(), c.grid);
            EXPECT_TRUE(besideIt(s, QRect(c.grid->mapToGlobal(now.topLeft()), now.size())));
            const int before = page->vPosition();
            wheelOverPage(page);
            EXPECT_NE(page->vPosition(), before) << "the wheel did not scroll the page";
            EXPECT_FALSE(s->PickList()->List()->isVisible()) << "the wheel left the list open";
        }
    });
    // The target properties' grids of addresses, numbers, kinds and structures.
    EXPECT_GE(tried, 5);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}
