// The access keys of the main window's bar buttons, given with Alt as a
// person gives them: each presses its shown button, and the letter never
// goes into the field that has the focus.
#include "desktop/DesktopTreeTest.h"
#include "shell/ProgramFolderFixture.h"

#include "platform/controls/ImText.h"
#include "shell/StartUp.h"
#include "shell/frmMain.h"
#include "support/DesktopInput.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include <X11/keysym.h>

namespace {

struct AccessKey {
    unsigned long keysym;
    const char* tool;
};

// Whatever window a command opens is closed again as soon as it shows.
struct CloseWhatOpens {
    QTimer poll;
    CloseWhatOpens()
    {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
            else if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        });
        poll.start();
    }
};

// Gives each key with Alt and counts how often its tool ran.
void pressEach(frmMain* main, std::initializer_list<AccessKey> keys)
{
    CloseWhatOpens closer;
    for (const AccessKey& k : keys) {
        SCOPED_TRACE(k.tool);
        int ran = 0;
        const QMetaObject::Connection seen =
            QObject::connect(main->Tool(QString::fromUtf8(k.tool)), &QAction::triggered, [&ran] { ++ran; });
        desktop::alt(k.keysym);
        EXPECT_TRUE(desktop::waitUntil([&] { return ran == 1 && !QApplication::activeModalWidget(); }, 5000));
        EXPECT_EQ(ran, 1);
        QObject::disconnect(seen);
    }
}

class ReportBarAccessKeyTest : public DesktopTreeTest {};

TEST_F(ReportBarAccessKeyTest, SavePreviewAndPrintAnswerTheirKeysAndTheFieldKeepsItsText)
{
    ReportScreenFrame* cover = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(cover, nullptr);
    ctl::ImText* number = cover->ImText1[17];
    cover->ScrollToControl(number);
    desktop::click(number);
    ASSERT_TRUE(desktop::waitFocus(number));
    desktop::type(QStringLiteral("12"));
    ASSERT_EQ(number->text(), QStringLiteral("12"));
    boxes.answer({ui::MsgResult::No, ui::MsgResult::No});  // 再計算しますか？
    pressEach(window.main, {{XK_s, "ID_FILE_SAVE"}, {XK_v, "ID_FILE_PREVIEW"}, {XK_p, "ID_FILE_PRINT"}});
    EXPECT_EQ(number->text(), QStringLiteral("12"));
}

class HomeBarAccessKeyTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        ProgramFolderTest::SetUp();
    }
};

TEST_F(HomeBarAccessKeyTest, TheHomeBarsButtonsAnswerTheirKeys)
{
    stageKihon();
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(desktop::waitActive(main));
    pressEach(main, {{XK_h, "ID_FILE_NEW_HYOKA"},
                     {XK_b, "ID_TOOL_BACKUP"},
                     {XK_r, "ID_TOOL_RESTOR"},
                     {XK_o, "ID_TOOL_OPTION"}});
}

// A main window too narrow for its bars still answers 復元(R): the button has
// gone into the bar's overflow, its command has not.
TEST_F(HomeBarAccessKeyTest, ABarButtonInTheOverflowStillAnswersItsKey)
{
    stageKihon();
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(desktop::waitActive(main));
    main->showNormal();
    main->resize(300, main->height());
    QAction* restore = main->Tool(QStringLiteral("ID_TOOL_RESTOR"));
    ASSERT_TRUE(desktop::waitUntil([&] {
        for (QToolBar* bar : main->findChildren<QToolBar*>())
            if (QWidget* b = bar->widgetForAction(restore))
                return bar->isVisible() && !b->isVisible();
        return false;
    }, 5000)) << main->width();
    pressEach(main, {{XK_r, "ID_TOOL_RESTOR"}});
}

// Alt with a letter that no shown caption carries (none at all, or 保存(S)
// of the report bar that the home screen does not show) types nothing.
TEST_F(HomeBarAccessKeyTest, AnAltLetterWithoutAShownCaptionTypesNothing)
{
    stageKihon();
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(desktop::waitActive(main));
    auto* name = main->findChild<QLineEdit*>(QStringLiteral("txtName"));
    ASSERT_NE(name, nullptr);
    desktop::click(name);
    ASSERT_TRUE(desktop::waitFocus(name));
    desktop::type(QStringLiteral("a"));
    for (unsigned long keysym : {XK_q, XK_z, XK_s})
        desktop::alt(keysym);
    desktop::type(QStringLiteral("b"));
    EXPECT_TRUE(desktop::waitUntil([&] { return name->text().endsWith(QLatin1Char('b')); }, 5000));
    EXPECT_EQ(name->text(), QStringLiteral("ab"));
}

}  // namespace
