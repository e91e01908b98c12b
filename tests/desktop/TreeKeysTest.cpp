// The tree window chosen by the keys as by the mouse: the node the arrow keys
// move to opens its screen and sets the buttons, so that what the buttons
// act on is always the node shown; a click on a check box changes the check only.
#include "desktop/DesktopTreeTest.h"

#include "common/widgets/FormRegistry.h"
#include "support/DesktopInput.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace {

QString keyOf(QTreeWidgetItem* n)
{
    return n ? ctl::TreeView::key(n) : QString();
}

}  // namespace

TEST_F(DesktopTreeTest, DownInTheTreeOpensTheNodeAndSetsItsButtons)
{
    QTreeWidgetItem* start = nullptr;
    for (QTreeWidgetItem* n : allItems())
        if (n->text(0) == QStringLiteral("比準：比1"))
            start = n;
    ASSERT_NE(start, nullptr);
    view()->scrollToItem(start);
    const QRect r = view()->visualItemRect(start);
    desktop::click(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
    ASSERT_TRUE(desktop::waitUntil([&] { return FindLoadedForm(QStringLiteral("frmH90")) != nullptr; }));
    // The click handed the focus to the screen; back in the tree by the arrow
    // of a node above, which folds it and opens nothing.
    QTreeWidgetItem* above = view()->itemAbove(start);
    while (above && above->childCount() == 0)
        above = view()->itemAbove(above);
    ASSERT_NE(above, nullptr);
    ASSERT_TRUE(above->isExpanded());
    view()->scrollToItem(above);
    const QRect a = view()->visualItemRect(above);
    desktop::click(view()->viewport(), QPoint(a.left() - view()->indentation() / 2, a.center().y()));
    ASSERT_TRUE(desktop::waitUntil([&] { return !above->isExpanded(); }));
    ASSERT_EQ(view()->currentItem(), start);
    const auto button = [this](const char* name) { return window.tree->button(QString::fromLatin1(name)); };

    // Down twice: the income node, then the group's value step, each opened as a click opens it.
    const struct {
        const char* text;
        const char* screen;
        bool add, del, rename, up;
    } steps[] = {
        {"収益：収1", "frmH70", false, true, true, true},
        {"評価額算出", "frmH221", false, false, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        ASSERT_TRUE(desktop::waitFocus(view())) << desktop::describe(QApplication::focusWidget());
        desktop::down();
        ASSERT_TRUE(desktop::waitUntil([&] { return view()->currentItem()->text(0) == QString::fromUtf8(s.text); }));
        QWidget* screen = nullptr;
        EXPECT_TRUE(desktop::waitUntil([&] {
            screen = FindLoadedForm(QString::fromLatin1(s.screen));
            return screen && screen->isVisible();
        })) << s.screen << " did not open";
        EXPECT_EQ(button("cmdAdd")->isEnabled(), s.add);
        EXPECT_EQ(button("cmdDel")->isEnabled(), s.del);
        EXPECT_EQ(button("cmdEdit")->isEnabled(), s.rename);
        EXPECT_EQ(button("cmdDlgOption")->isEnabled(), s.rename);
        EXPECT_EQ(button("cmdMove_0")->isEnabled(), s.up);
        EXPECT_FALSE(button("cmdMove_1")->isEnabled());  // a step or nothing below
    }

    // 削除 on the value step removes nothing: the step stays in the tree and in its group.
    const QString step = keyOf(view()->currentItem());
    ASSERT_TRUE(step.startsWith(QStringLiteral("STEP6")));
    boxes.answer(ui::MsgResult::Ok);
    desktop::click(button("cmdDel"));
    QCoreApplication::processEvents();
    EXPECT_NE(view()->node(step), nullptr);
    EXPECT_NE(window.tree->model().find(step), nullptr);
    EXPECT_FALSE(boxes.texts().join(QString()).contains(QStringLiteral("を削除します")));
}

TEST_F(DesktopTreeTest, AClickOnANodeHandsTheFocusToItsScreen)
{
    for (const char* name : {"frmH90", "frmH70"}) {
        SCOPED_TRACE(name);
        ReportScreenFrame* screen = openScreen(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(desktop::waitUntil([&] {
            QWidget* f = QApplication::focusWidget();
            return f && screen->isAncestorOf(f);
        })) << desktop::describe(QApplication::focusWidget());
    }
}

// With 土地：1-1 open, a click on グループ：Ａ's check box: the group and what it
// holds are unchecked, while the selection, the buttons and the screen stay
// with the land, whose screen is opened again.
TEST_F(DesktopTreeTest, AClickOnACheckBoxChangesTheCheckOnly)
{
    QTreeWidgetItem* land = nullptr;
    QTreeWidgetItem* group = nullptr;
    for (QTreeWidgetItem* n : allItems()) {
        if (n->text(0) == QStringLiteral("土地：1-1"))
            land = n;
        if (n->text(0) == QStringLiteral("グループ：Ａ"))
            group = n;
    }
    ASSERT_TRUE(land && group);
    const QString landKey = keyOf(land), groupKey = keyOf(group);
    QPointer<ReportScreenFrame> before = openScreen(QStringLiteral("frmH30"), 1);
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(keyOf(view()->currentItem()), landKey);
    const auto button = [this](const char* name) { return window.tree->button(QString::fromLatin1(name)); };
    ASSERT_FALSE(button("cmdMove_1")->isEnabled());  // 1-1 has nothing below; the group has

    view()->scrollToItem(group);
    const QRect box = view()->checkBoxRect(group);
    ASSERT_TRUE(box.isValid());
    desktop::click(view()->viewport(), box.center());
    ASSERT_TRUE(desktop::waitUntil([&] {
        QTreeWidgetItem* g = view()->node(groupKey);
        return g && !ctl::TreeView::isChecked(g);
    })) << "the check box took no click";
    // The land's screen opened again, in the queued step after the write-back.
    EXPECT_TRUE(desktop::waitUntil([&] {
        auto* s = qobject_cast<ReportScreenFrame*>(FindLoadedForm(QStringLiteral("frmH30")));
        return !before && s && s->isVisible();
    }));
    EXPECT_EQ(keyOf(view()->currentItem()), landKey);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH01")), nullptr);
    EXPECT_FALSE(button("cmdMove_1")->isEnabled());
    EXPECT_FALSE(ctl::TreeView::isChecked(view()->node(landKey)));
    EXPECT_FALSE(window.tree->model().find(groupKey)->checked);
}

// A double click on a check box is one gesture: the check changes once, as
// one click changes it, and the node under it is neither chosen nor folded.
// Twice would end with the box as it was and what the group holds unchecked.
TEST_F(DesktopTreeTest, ADoubleClickOnACheckBoxChangesTheCheckOnce)
{
    QTreeWidgetItem* group = nullptr;
    for (QTreeWidgetItem* n : allItems())
        if (n->text(0) == QStringLiteral("グループ：Ａ"))
            group = n;
    ASSERT_NE(group, nullptr);
    const QString groupKey = keyOf(group);
    QPointer<ReportScreenFrame> before = openScreen(QStringLiteral("frmH30"), 1);
    ASSERT_NE(before, nullptr);
    const QString landKey = keyOf(view()->currentItem());

    view()->scrollToItem(group);
    desktop::doubleClick(view()->viewport(), view()->checkBoxRect(group).center());
    EXPECT_TRUE(desktop::waitUntil([&] {
        auto* s = qobject_cast<ReportScreenFrame*>(FindLoadedForm(QStringLiteral("frmH30")));
        return !before && s && s->isVisible();
    })) << "the land's screen was not opened again";
    QTreeWidgetItem* g = view()->node(groupKey);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(ctl::TreeView::isChecked(g));
    EXPECT_TRUE(g->isExpanded());
    EXPECT_FALSE(window.tree->model().find(groupKey)->checked);
    EXPECT_FALSE(window.tree->model().find(landKey)->checked);
    EXPECT_EQ(keyOf(view()->currentItem()), landKey);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH01")), nullptr);
}

// A double click on a node's label opens it and leaves its check alone; Space
// in the tree then changes the check of the selected node (and, unchecking,
// of what it holds) and nothing else, and its screen is opened again.
TEST_F(DesktopTreeTest, SpaceInTheTreeChangesTheSelectedNodesCheck)
{
    QTreeWidgetItem* building = nullptr;
    QTreeWidgetItem* condos = nullptr;
    for (QTreeWidgetItem* n : allItems()) {
        if (n->text(0) == QStringLiteral("建物：2"))
            building = n;
        if (n->text(0) == QStringLiteral("グループ：Ｂ"))
            condos = n;
    }
    ASSERT_TRUE(building && condos);
    const QString buildingKey = keyOf(building), groupKey = keyOf(building->parent());
    const QString annexKey = keyOf(building->child(0));
    view()->scrollToItem(building);
    const QRect r = view()->visualItemRect(building);
    desktop::doubleClick(view()->viewport(), QPoint(r.left() + r.width() * 3 / 4, r.center().y()));
    QPointer<ReportScreenFrame> opened;
    ASSERT_TRUE(desktop::waitUntil([&] {
        opened = qobject_cast<ReportScreenFrame*>(FindLoadedForm(QStringLiteral("frmH40")));
        return opened && opened->isVisible();
    })) << "a double click on the label did not open the building";
    EXPECT_EQ(keyOf(view()->currentItem()), buildingKey);
    EXPECT_TRUE(window.tree->model().find(buildingKey)->checked);

    // Into the tree by a click that chooses nothing: the fold of another group.
    view()->scrollToItem(condos);
    const QRect c = view()->visualItemRect(condos);
    desktop::click(view()->viewport(), QPoint(c.left() - view()->indentation() / 2, c.center().y()));
    ASSERT_TRUE(desktop::waitUntil([&] { return !condos->isExpanded(); }));
    ASSERT_TRUE(desktop::waitFocus(view())) << desktop::describe(QApplication::focusWidget());
    ASSERT_EQ(keyOf(view()->currentItem()), buildingKey);

    desktop::key(' ');
    EXPECT_TRUE(desktop::waitUntil([&] { return !window.tree->model().find(buildingKey)->checked; }));
    EXPECT_TRUE(desktop::waitUntil([&] {
        auto* s = qobject_cast<ReportScreenFrame*>(FindLoadedForm(QStringLiteral("frmH40")));
        return !opened && s && s->isVisible();
    })) << "the building's screen was not opened again";
    EXPECT_FALSE(window.tree->model().find(annexKey)->checked);
    EXPECT_TRUE(window.tree->model().find(groupKey)->checked);
    EXPECT_EQ(keyOf(view()->currentItem()), buildingKey);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmH01")), nullptr);
}
