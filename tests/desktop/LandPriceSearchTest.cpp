// 公基検索, reached as a person reaches it: the program started, the
// standard-lot master folder clicked on the home screen. Enter in the
// floating list of a field whose list is empty writes nothing into the field.
#include "shell/ProgramFolderFixture.h"

#include "common/Folders.h"
#include "common/FileOps.h"
#include "common/widgets/FormRegistry.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ImEdit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/TreeView.h"
#include "shell/StartUp.h"
#include "shell/frmDlgSQLMstH01.h"
#include "shell/frmHome.h"
#include "shell/frmMain.h"
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include <functional>

class LandPriceSearchTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        ProgramFolderTest::SetUp();
        stageKihon();
    }

    // The program started, its standard-lot master folder clicked in the home
    // screen's tree; `drive` runs in the search dialog that the click opens.
    bool inSearchDialog(const std::function<void(frmDlgSQLMstH01*)>& drive)
    {
        frmMain* main = Main();
        if (!main || !desktop::waitActive(main))
            return false;
        auto* home = qobject_cast<frmHome*>(FindLoadedForm(QStringLiteral("frmHome")));
        if (!home)
            return false;
        ctl::TreeView* tree = home->FolderTree();
        QTreeWidgetItem* lots = tree->node(AddBackSlash(MstH01Folder()));
        if (!lots)
            lots = tree->node(MstH01Folder());
        if (!lots) {
            ADD_FAILURE() << "no standard-lot folder in the home tree";
            return false;
        }
        ModalPoll search(ModalPoll::Active, [](QWidget* m) { return qobject_cast<frmDlgSQLMstH01*>(m) != nullptr; });
        search.closeBoundMs = 0;  // whatever drive leaves open is closed at once
        tree->scrollToItem(lots);
        return search.run([&] { desktop::click(tree->viewport(), tree->visualItemRect(lots).center()); },
                          [&](QWidget* m) {
                              auto* dlg = static_cast<frmDlgSQLMstH01*>(m);
                              desktop::waitFramed(dlg);
                              drive(dlg);
                          });
    }
};

// 市区町村コード with no 県コード: its list (the municipalities of no
// prefecture) is empty. Down moves into it, Enter there chooses nothing: the
// code stays empty (never 「-1」), the name too, the focus is back in the code
// and the list is put away.
TEST_F(LandPriceSearchTest, EnterInAnEmptyListWritesNothing)
{
    QString code = QStringLiteral("<none>"), name = QStringLiteral("<none>");
    std::string focus;
    bool listed = false, entered = false, away = false;
    const bool shown = inSearchDialog([&](frmDlgSQLMstH01* dlg) {
        ctl::ImEdit* siku = dlg->field(QStringLiteral("sikuCode"));
        ASSERT_NE(siku, nullptr);
        ASSERT_TRUE(dlg->field(QStringLiteral("kenCode"))->text().isEmpty());
        desktop::click(siku);
        ASSERT_TRUE(desktop::waitFocus(siku));
        frmListBox* list = dlg->PickList()->List();
        listed = desktop::waitUntil([list] { return list->isVisible(); }) && desktop::waitFramed(list)
            && list->model().Table() == QLatin1String("T_SHIKU") && list->list()->listCount() == 0;
        desktop::down();
        entered = desktop::waitUntil([list] { return QApplication::focusWidget() == list->list(); });
        desktop::enter();
        away = desktop::waitUntil([&] { return QApplication::focusWidget() == siku && !list->isVisible(); });
        focus = desktop::describe(QApplication::focusWidget());
        code = siku->text();
        name = dlg->field(QStringLiteral("sikuName"))->text();
    });
    ASSERT_TRUE(shown) << "the search dialog did not open";
    EXPECT_TRUE(listed) << "no empty municipality list beside the code";
    EXPECT_TRUE(entered) << "Down did not move into the list";
    EXPECT_EQ(code, QString()) << "the code took the empty list's Enter";
    EXPECT_EQ(name, QString());
    EXPECT_TRUE(away) << "the focus is on " << focus;
}
