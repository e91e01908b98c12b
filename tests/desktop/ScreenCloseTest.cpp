// A screen closed while one of its controls has the focus, as a person closes
// it: an item chosen with the mouse from a drop-down list, then 戻る.
#include "desktop/DesktopTreeTest.h"

#include "shell/frmMain.h"
#include "support/DesktopInput.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QToolButton>

namespace {

// The screen, by the `skip`-th node that opens it (a parent land shows no lists).
struct Node {
    const char* screen;
    int skip;
};

class ScreenCloseTest : public DesktopTreeTest, public ::testing::WithParamInterface<Node> {
protected:
    // The screen's first drop-down list a person can open, with a second item.
    static QComboBox* firstList(QWidget* screen)
    {
        for (auto* c : screen->findChildren<QComboBox*>())
            if (!c->isEditable() && c->isVisible() && c->isEnabled() && c->count() >= 2)
                return c;
        return nullptr;
    }

    // A click opens the list and a click on its second item chooses it; the list keeps the focus.
    static void chooseSecondItem(ReportScreenFrame* screen)
    {
        QComboBox* list = firstList(screen);
        ASSERT_NE(list, nullptr);
        SCOPED_TRACE(desktop::describe(list));
        screen->ScrollToControl(list);
        desktop::click(list);
        QAbstractItemView* rows = list->view();
        ASSERT_TRUE(desktop::waitUntil([rows] { return rows->isVisible() && rows->window()->windowHandle()->isExposed(); }));
        desktop::click(rows->viewport(), rows->visualRect(rows->model()->index(1, 0)).center());
        ASSERT_TRUE(desktop::waitUntil([rows, list] { return !rows->isVisible() && list->currentIndex() == 1; }));
        ASSERT_TRUE(desktop::waitFocus(list));
    }

    QToolButton* backButton() const
    {
        QAction* back = window.main->Tool(QStringLiteral("ID_FOLDER_CLOSEALL"));
        for (auto* b : window.main->findChildren<QToolButton*>())
            if (b->defaultAction() == back && b->isVisible())
                return b;
        return nullptr;
    }
};

TEST_P(ScreenCloseTest, BackClosesTheScreenWhoseListHasTheFocus)
{
    ReportScreenFrame* screen = openScreen(QString::fromLatin1(GetParam().screen), GetParam().skip);
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseSecondItem(screen));
    QToolButton* back = backButton();
    ASSERT_NE(back, nullptr);
    QPointer<ReportScreenFrame> gone(screen);
    desktop::click(back);
    EXPECT_TRUE(desktop::waitUntil([&gone] { return gone.isNull(); }));
}

// The report closed with the list focused, as the main window closes its screens.
TEST_P(ScreenCloseTest, ClosingTheReportUnloadsTheScreenWhoseListHasTheFocus)
{
    ReportScreenFrame* screen = openScreen(QString::fromLatin1(GetParam().screen), GetParam().skip);
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseSecondItem(screen));
    QPointer<ReportScreenFrame> gone(screen);
    window.close();
    EXPECT_TRUE(gone.isNull());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCloseTest, ::testing::Values(Node{"frmH30", 1}, Node{"frmH10", 0}, Node{"frmH20", 0},
                                                                     Node{"frmH80", 0}));

}  // namespace
