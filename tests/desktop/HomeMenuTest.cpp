// The home screen's pop-up menus as a person calls them with the mouse: the
// right button pressed over the folder tree or the list shows nothing yet;
// released there, it shows the pane's menu.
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

#include <QApplication>
#include <QDir>
#include <QMenu>

class HomeMenuTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        ProgramFolderTest::SetUp();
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
    const QString folderA = app + QStringLiteral("Dat/A");
    ASSERT_TRUE(QDir().mkpath(folderA));
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folderA, QStringLiteral("H"), true));
        ASSERT_NE(CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("山田邸")), 0);
        CloseDB(db);
    }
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
