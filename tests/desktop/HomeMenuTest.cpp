// The home screen's pop-up menus as a person calls them with the mouse: the
// right button pressed over the folder tree or the list shows nothing yet;
// released there, it shows the pane's menu. A name refused by its box
// leaves the focus on the row being renamed.
#include "shell/ProgramFolderFixture.h"

#include "common/Folders.h"
#include "common/widgets/FormRegistry.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"
#include "shell/StartUp.h"
#include "shell/frmHome.h"
#include "shell/frmMain.h"
#include "support/DesktopInput.h"
#include "support/RealBoxAnswer.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <functional>

class HomeMenuTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        ProgramFolderTest::SetUp();
    }

    // Folder A of the data folder, holding the report 山田邸.
    void reportInFolderA()
    {
        const QString folderA = app + QStringLiteral("Dat/A");
        ASSERT_TRUE(QDir().mkpath(folderA));
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folderA, QStringLiteral("H"), true));
        ASSERT_NE(CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("山田邸")), 0);
        CloseDB(db);
    }

    // The program started for real, its folder A of the data folder clicked in the tree.
    void startAndClickFolderA(frmHome*& home, QTreeWidgetItem*& folder)
    {
        frmMain* main = Main();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(desktop::waitActive(main));
        home = qobject_cast<frmHome*>(FindLoadedForm(QStringLiteral("frmHome")));
        ASSERT_NE(home, nullptr);
        ctl::TreeView* tree = home->FolderTree();
        QString key = RootFolder();
        if (!key.endsWith(QLatin1Char('/')))
            key += QLatin1Char('/');
        folder = tree->node(key + QStringLiteral("A"));
        ASSERT_NE(folder, nullptr);
        tree->scrollToItem(folder);
        desktop::click(tree->viewport(), tree->visualItemRect(folder).center());
    }
};

TEST_F(HomeMenuTest, ThePanesMenuComesWhenTheRightButtonIsReleasedOverIt)
{
    stageKihon();
    ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("Dat/A")));
    frmHome* home = nullptr;
    QTreeWidgetItem* folder = nullptr;
    ASSERT_NO_FATAL_FAILURE(startAndClickFolderA(home, folder));
    ctl::TreeView* tree = home->FolderTree();
    ASSERT_TRUE(desktop::waitUntil([&] { return tree->selectedNode() == folder && home->List()->isVisible(); }));
    QWidget* list = home->List()->viewport();

    const struct {
        QWidget* pane;
        QPoint at;
        const char* menu;
    } cases[] = {
        {tree->viewport(), tree->visualItemRect(folder).center(), "ID_EDIT"},
        {list, list->rect().center(), "ID_LIST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        desktop::rightPress(c.pane, c.at);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << desktop::describe(QApplication::activePopupWidget());
        desktop::rightRelease();
        ASSERT_TRUE(desktop::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup->objectName(), QString::fromLatin1(c.menu));
        popup->close();
        ASSERT_TRUE(desktop::waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        EXPECT_EQ(tree->selectedNode(), folder);
    }
}

// The rows the list's menu concerns are chosen by the right button's press, as
// the list itself chooses them: the selected row, pressed and dragged to an
// empty part of the list or off the list, stays selected; a right click on an
// empty part clears the selection and still brings the menu.
TEST_F(HomeMenuTest, TheListsMenuConcernsTheRowsChosenByTheRightButtonsPress)
{
    stageKihon();
    ASSERT_NO_FATAL_FAILURE(reportInFolderA());
    frmHome* home = nullptr;
    QTreeWidgetItem* folder = nullptr;
    ASSERT_NO_FATAL_FAILURE(startAndClickFolderA(home, folder));
    ctl::TreeView* tree = home->FolderTree();
    ctl::ListView* list = home->List();
    ASSERT_TRUE(desktop::waitUntil([&] { return list->isVisible() && list->itemCount() == 1; }));
    QTreeWidgetItem* row = list->itemAt(1);
    const QRect rowRect = list->visualItemRect(row);
    const QPoint empty(rowRect.center().x(), rowRect.bottom() + 3 * rowRect.height());
    ASSERT_FALSE(list->indexAt(empty).isValid());
    desktop::click(list->viewport(), rowRect.center());
    ASSERT_TRUE(desktop::waitUntil([&] { return row->isSelected(); }));

    const struct {
        const char* gesture;
        QPoint pressAt;
        QWidget* releaseOn;
        QPoint releaseAt;
        bool menu;
        bool rowSelected;
    } cases[] = {
        {"dragged from the row to an empty part", rowRect.center(), list->viewport(), empty, true, true},
        {"dragged from the row onto the folder tree", rowRect.center(), tree->viewport(), QPoint(-1, -1), false,
         true},
        {"clicked on an empty part", empty, list->viewport(), empty, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        desktop::rightPress(list->viewport(), c.pressAt);
        desktop::rightRelease(c.releaseOn, c.releaseAt);
        if (c.menu) {
            ASSERT_TRUE(desktop::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
            QWidget* popup = QApplication::activePopupWidget();
            EXPECT_EQ(popup->objectName(), QStringLiteral("ID_LIST"));
            popup->close();
            ASSERT_TRUE(desktop::waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        } else {
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << desktop::describe(QApplication::activePopupWidget());
        }
        EXPECT_EQ(row->isSelected(), c.rowSelected);
    }
}

// 編集 > 名前の変更 on a row of the list and on a folder of the tree, a name
// refused by a real box typed and Enter: once the box is closed the old name
// is back and the focus is on the list or the tree again, so 名前の変更
// starts at once on the same row and the next name typed reaches it.
TEST_F(HomeMenuTest, ARefusedNameLeavesTheFocusOnTheRowBeingRenamed)
{
    stageKihon();
    ASSERT_NO_FATAL_FAILURE(reportInFolderA());
    ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("Dat/B")));
    frmHome* home = nullptr;
    QTreeWidgetItem* folder = nullptr;
    ASSERT_NO_FATAL_FAILURE(startAndClickFolderA(home, folder));
    ctl::TreeView* tree = home->FolderTree();
    ctl::ListView* list = home->List();
    ASSERT_TRUE(desktop::waitUntil(
        [&] { return tree->selectedNode() == folder && list->isVisible() && list->itemCount() == 1; }));
    frmMain* main = frmMain::instance();
    QToolButton* editMenu = nullptr;
    for (auto* b : main->findChildren<QToolButton*>())
        if (b->defaultAction() == main->Tool(QStringLiteral("ID_EDIT_MENU")) && b->isVisible())
            editMenu = b;
    ASSERT_NE(editMenu, nullptr);
    // 編集 clicked, then 名前の変更 by its key (the bar's menu runs its own
    // loop while it shows); the name's box has the focus.
    auto startRename = [&](QTreeWidget* view) {
        QTimer pick;
        pick.setInterval(20);
        QObject::connect(&pick, &QTimer::timeout, [&] {
            if (!QApplication::activePopupWidget())
                return;
            pick.stop();
            desktop::type(QStringLiteral("m"));
        });
        pick.start();
        desktop::click(editMenu);
        return desktop::waitUntil([view] {
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return box && view->isAncestorOf(box);
        });
    };
    const struct {
        const char* where;
        QTreeWidget* view;
        std::function<QTreeWidgetItem*()> item;  // the row or folder renamed
        const char* refused;
        const char* box;
        const char* old;
    } cases[] = {
        {"list", list, [list] { return list->itemAt(1); }, "x,y", "「，（半角カンマ）」は使用できない文字です。",
         "山田邸"},
        {"tree", tree, [home] { return home->FolderTree()->currentItem(); }, "B", "Bは既に存在するので指定できません。",
         "A"},
    };
    boxes.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        QTreeWidgetItem* item = c.item();
        ASSERT_NE(item, nullptr);
        desktop::click(c.view->viewport(), c.view->visualItemRect(item).center());
        ASSERT_TRUE(desktop::waitUntil([&] { return c.view->currentItem() == item && c.view->hasFocus(); }))
            << "the focus is on " << desktop::describe(QApplication::focusWidget());
        ASSERT_TRUE(startRename(c.view));
        desktop::key('a', true);
        QString shown;
        {
            RealBoxAnswer answer;
            desktop::type(QString::fromLatin1(c.refused));
            desktop::enter();
            EXPECT_TRUE(answer.waitAnswered());
            shown = answer.texts.value(0);
        }
        EXPECT_EQ(shown, QString::fromUtf8(c.box));
        EXPECT_EQ(item->text(0), QString::fromUtf8(c.old));
        EXPECT_TRUE(desktop::waitUntil([&] { return QApplication::focusWidget() == c.view; }))
            << "the focus is on " << desktop::describe(QApplication::focusWidget());
        // 名前の変更 again starts on the same row.
        EXPECT_TRUE(startRename(c.view));
        desktop::escape();
        EXPECT_TRUE(desktop::waitUntil([&] { return QApplication::focusWidget() == c.view; }));
        EXPECT_EQ(item->text(0), QString::fromUtf8(c.old));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}
