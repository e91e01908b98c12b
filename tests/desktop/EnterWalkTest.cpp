// Enter by a person's keys on a desktop, where the pick list beside each field
// is a window of its own: through the building screen (its construction
// grid, the price page, the annex and site-use-right grids) and the land
// screen, from the first field through every field and grid cell a person
// types into, in reading order, passing the computed fields, to the last
// field, where Enter stays. The same walk over every screen runs offscreen in
// the sweep.
#include "sweep/EnterWalk.h"
#include "sweep/TreeWindowsFixture.h"

#include "support/DesktopInput.h"


namespace {

class EnterWalkTest : public TreeWindowsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        TreeWindowsTest::SetUp();
        ASSERT_TRUE(desktop::waitActive(window.main));
    }

    ReportScreenFrame* openByClick(QTreeWidgetItem* n)
    {
        view()->scrollToItem(n);
        const QRect r = view()->visualItemRect(n);
        desktop::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* s = qobject_cast<ReportScreenFrame*>(FindLoadedForm(screenNameOf(n)));
        if (s)
            desktop::waitUntil([s] { return s->isVisible(); });
        return s;
    }

    // The person's click into a field; a grid's cell where the grid shows it.
    static void click(QWidget* field, int col, int row)
    {
        if (auto* g = qobject_cast<SpreadGrid*>(field)) {
            const QRect cell = g->cellRect(col, row);
            desktop::click(g, cell.isEmpty() ? QPoint(-1, -1) : cell.center());
            desktop::waitUntil([g, col, row] { return g->hasFocus() && g->activeCol() == col && g->activeRow() == row; });
            return;
        }
        desktop::click(field);
        // A click on a list opens it; Esc closes it and leaves the focus there.
        if (qobject_cast<ctl::ComboBox*>(field) && desktop::waitUntil([] { return QApplication::activePopupWidget(); }, 2000))
            desktop::escape();
        desktop::waitUntil([field] { return QApplication::focusWidget() && ctl::controlOf(QApplication::focusWidget()) == field; });
    }
};

TEST_F(EnterWalkTest, EnterWalksTheBuildingAndLandScreensToTheirLastFields)
{
    // Each layout once: the screen's class with the fields it offers for the node.
    QSet<QString> walked;
    int walks = 0;
    for (QTreeWidgetItem* n : allItems()) {
        const QString name = screenNameOf(n);
        if (name != QStringLiteral("frmH40") && name != QStringLiteral("frmH30"))
            continue;
        ReportScreenFrame* screen = openByClick(n);
        if (!screen)
            continue;
        EnterWalk walk(screen, [] { desktop::enter(); }, &EnterWalkTest::click);
        const QString layout = walk.layout(name);
        if (walked.contains(layout))
            continue;
        walked << layout;
        QStringList failures = walk.run(EnterWalk::wrapsFromLast(name));
        if (!walk.noStopStops(name).isEmpty())
            failures << QStringLiteral("Enter stops where the screen gives no stop: ") + walk.noStopStops(name).join(QStringLiteral(", "));
        if (walk.walk().size() > 1)
            ++walks;
        walk.report(name, n->text(0), failures);
    }
    EXPECT_GE(walks, 2);
}

}  // namespace
