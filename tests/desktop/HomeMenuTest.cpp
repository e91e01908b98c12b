// The home screen's pop-up menus as a person calls them with the mouse: the
// right button pressed over the folder tree or the list shows nothing yet;
// released there, it shows the pane's menu.
#include "shell/ProgramFolderFixture.h"

#include "common/Folders.h"
#include "common/widgets/FormRegistry.h"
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
};

TEST_F(HomeMenuTest, ThePanesMenuComesWhenTheRightButtonIsReleasedOverIt)
{
    stageKihon();
    ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("Dat/A")));
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(desktop::waitActive(main));
    auto* home = qobject_cast<frmHome*>(FindLoadedForm(QStringLiteral("frmHome")));
    ASSERT_NE(home, nullptr);
    // A folder of the data folder, clicked: it is listed.
    ctl::TreeView* tree = home->FolderTree();
    QString key = RootFolder();
    if (!key.endsWith(QLatin1Char('/')))
        key += QLatin1Char('/');
    QTreeWidgetItem* folder = tree->node(key + QStringLiteral("A"));
    ASSERT_NE(folder, nullptr);
    tree->scrollToItem(folder);
    desktop::click(tree->viewport(), tree->visualItemRect(folder).center());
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
