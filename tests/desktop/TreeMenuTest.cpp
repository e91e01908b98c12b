// The tree window's pop-up menu as a person reaches it with the mouse: the
// right button pops up the menu of the node whose screen is open, leaving the
// selection where it is.
#include "desktop/DesktopTreeTest.h"

#include "common/widgets/FormRegistry.h"
#include "support/DesktopInput.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

namespace {

QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

}  // namespace

TEST_F(DesktopTreeTest, TheRightButtonPopsUpTheMenuOfTheSelectedNode)
{
    QTreeWidgetItem* land = nullptr;
    QTreeWidgetItem* step = nullptr;
    for (QTreeWidgetItem* n : allItems()) {
        if (!land && n->text(0) == QStringLiteral("土地：1"))
            land = n;
        if (land && !step && ctl::TreeView::key(n).startsWith(QStringLiteral("STEP6")))
            step = n;
    }
    ASSERT_NE(land, nullptr);
    ASSERT_NE(step, nullptr);
    openScreen(QStringLiteral("frmH30"));
    ASSERT_EQ(view()->currentItem(), land);
    QMenu* menu = window.tree->popupMenu();
    ASSERT_TRUE(entry(menu, QStringLiteral("削除(&D)"))->isEnabled());

    // The right button on the group's value step.
    view()->scrollToItem(step);
    const QRect r = view()->visualItemRect(step);
    desktop::rightClick(view()->viewport(), QPoint(r.left() + r.width() / 2, r.center().y()));
    ASSERT_TRUE(desktop::waitUntil([menu] { return menu->isVisible(); })) << "no pop-up";
    // It is the land's menu, and the land stays the node it acts on.
    EXPECT_EQ(view()->currentItem(), land);
    EXPECT_TRUE(entry(menu, QStringLiteral("削除(&D)"))->isEnabled());
    EXPECT_TRUE(entry(menu, QStringLiteral("物件追加(&N)..."))->isEnabled());
    menu->hide();
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmH30")), nullptr);
}
