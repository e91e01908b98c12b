// The transfer wizards as a person opens them from the main window's tools
// and leaves them by the window's close box: the window is only hidden, and
// the next command opens it again as it was left; nothing of it is written
// until it is unloaded.
#include "sweep/TreeScreens.h"

#include "common/Folders.h"
#include "common/IniFiles.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/WindowPos.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListView.h"
#include "platform/notice/MsgRecorder.h"
#include "shell/frmMain.h"
#include "support/DesktopInput.h"
#include "support/ModalPoll.h"
#include "support/ReportBuilder.h"
#include "transfer/frame/TransferWizardFrame.h"
#include "transfer/wizards/TransferForms.h"
#include "transfer/wizards/frmWizExportWeb.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QToolButton>

#include <X11/keysym.h>

namespace {

// Runs `act` once `ready` holds, polled from the event loop, so that it can
// drive a window whose modal loop the test's own click is waiting in.
void when(const std::function<bool()>& ready, const std::function<void()>& act)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, ready, act] {
        if (!ready())
            return;
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start();
}

template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

class WizardCloseBoxTest : public TreeScreensTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
        TreeScreensTest::SetUp();
        RegisterTransferForms();
        dao::Database hdb;
        ASSERT_TRUE(OpenProjectDB(hdb, data, "H", true));
        ReportBuilder b(hdb, QStringLiteral("甲"));
        b.group(QStringLiteral("Ａ"), 0);
        ReportBuilder(hdb, QStringLiteral("乙")).group(QStringLiteral("Ａ"), 0);
        CloseDB(hdb);
        SetDatFolder(data);
        main = new frmMain;
        main->confirmClose = false;
        main->ShowForm();
        ASSERT_TRUE(desktop::waitActive(main));
    }
    void TearDown() override
    {
        if (main) {
            main->close();
            delete main;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TreeScreensTest::TearDown();
    }

    // The tool's button on the main window's bars.
    QToolButton* toolButton(const char* id) const
    {
        QAction* tool = main->Tool(QString::fromUtf8(id));
        for (auto* b : main->findChildren<QToolButton*>())
            if (b->defaultAction() == tool && b->isVisible())
                return b;
        return nullptr;
    }

    // The wizard of the class once it shows and is the active window.
    static ModalPoll wizardOf(const char* className)
    {
        return ModalPoll(ModalPoll::Shown, [className](QWidget* m) {
            return qobject_cast<QDialog*>(m) && FormClassName(m) == QString::fromLatin1(className) &&
                   m->windowHandle() && m->windowHandle()->isExposed() && m->isActiveWindow();
        });
    }

    // Clicks the tool and drives the wizard of the class it opens.
    void openFromTool(const char* tool, const char* className, const std::function<void(QDialog*)>& drive)
    {
        QToolButton* b = toolButton(tool);
        ASSERT_NE(b, nullptr) << tool;
        ModalPoll wizard = wizardOf(className);
        EXPECT_TRUE(wizard.run([b] { desktop::click(b); }, [&](QWidget* w) { drive(static_cast<QDialog*>(w)); }))
            << wizard.fault().toStdString();
        EXPECT_FALSE(wizard.forced()) << wizard.fault().toStdString();
    }

    static void press(QPushButton* b)
    {
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled());
        desktop::click(b);
    }
    // The box's text replaced by typing, as a person selects it first.
    static void retype(QWidget* box, const QString& text)
    {
        desktop::click(box);
        ASSERT_TRUE(desktop::waitFocus(box));
        desktop::key(XK_a, true);
        desktop::type(text);
    }
    // The close box, and the window gone out of sight.
    static void closeBox(QDialog* w)
    {
        QPointer<QDialog> p(w);
        desktop::closeBox(w);
        ASSERT_TRUE(desktop::waitUntil([p] { return !p || !p->isVisible(); }));
    }

    // Clicks the bar's menu button, then its item, and drives the wizard of the class it opens.
    void openFromMenu(const char* menuTool, const char* item, const char* className,
                      const std::function<void(QDialog*)>& drive)
    {
        QToolButton* b = toolButton(menuTool);
        ASSERT_NE(b, nullptr) << menuTool;
        ModalPoll wizard = wizardOf(className);
        const bool driven = wizard.run(
            [&] {
                when([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, [&] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    QAction* action = main->Tool(QString::fromUtf8(item));
                    desktop::click(menu, menu->actionGeometry(action).center());
                });
                desktop::click(b);
            },
            [&](QWidget* w) { drive(static_cast<QDialog*>(w)); });
        EXPECT_TRUE(driven) << wizard.fault().toStdString();
        EXPECT_FALSE(wizard.forced()) << wizard.fault().toStdString();
    }

    QString windowPos(const char* section) const
    {
        return ReadIni(QString::fromLatin1(section), QStringLiteral("FormTop"), WindowPosFile(), QStringLiteral("<none>"));
    }

    frmMain* main = nullptr;
    ui::MsgRecorder boxes;
};

TEST_F(WizardCloseBoxTest, TheExportWizardReopensAsTheCloseBoxLeftIt)
{
    const QString dest = QStringLiteral("/tmp/Out");
    openFromTool("ID_FILE_EXPORT", "FrmWizExport", [&](QDialog* w) {
        press(child<QPushButton>(w, "CmdNext"));
        press(child<QPushButton>(w, "CsCmdSearch"));
        press(child<QPushButton>(w, "CmdCheck_0"));
        ASSERT_EQ(child<ctl::ListView>(w, "lvwList")->itemCount(), 2);
        press(child<QPushButton>(w, "CmdNext"));
        retype(child<QLineEdit>(w, "ImTxtSakiPath"), dest);
        retype(child<ctl::ImText>(w, "Text1"), QStringLiteral("7"));
        closeBox(w);
    });
    EXPECT_EQ(windowPos("FrmWizExport"), QStringLiteral("<none>"));
    openFromTool("ID_FILE_EXPORT", "FrmWizExport", [&](QDialog* w) {
        auto* list = child<ctl::ListView>(w, "lvwList");
        ASSERT_EQ(list->itemCount(), 2);
        EXPECT_TRUE(ctl::ListView::isChecked(list->itemAt(1)));
        EXPECT_TRUE(ctl::ListView::isChecked(list->itemAt(2)));
        EXPECT_EQ(child<QLineEdit>(w, "ImTxtSakiPath")->text(), dest);
        EXPECT_EQ(child<ctl::ImText>(w, "Text1")->text(), QStringLiteral("7"));
        // Opened on the first page again.
        EXPECT_TRUE(child<QWidget>(w, "PanWiz_0")->isVisible());
        press(child<QPushButton>(w, "CmdCancel"));
    });
    // ｷｬﾝｾﾙ unloads it, and the unload keeps its place.
    EXPECT_NE(windowPos("FrmWizExport"), QStringLiteral("<none>"));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmWizExport")));
}

TEST_F(WizardCloseBoxTest, TheImportWizardKeepsItsSourceAndTheProgramsEndUnloadsIt)
{
    const QString source = QStringLiteral("/tmp/In");
    openFromTool("ID_FILE_IMPORT", "FrmWizImport", [&](QDialog* w) {
        press(child<QPushButton>(w, "CmdNext"));
        retype(child<QLineEdit>(w, "ImTxtMotoPath"), source);
        closeBox(w);
    });
    openFromTool("ID_FILE_IMPORT", "FrmWizImport", [&](QDialog* w) {
        EXPECT_EQ(child<QLineEdit>(w, "ImTxtMotoPath")->text(), source);
        closeBox(w);
    });
    EXPECT_EQ(windowPos("FrmWizImport"), QStringLiteral("<none>"));
    // Another command's closing of the windows keeps it too.
    openFromTool("ID_FILE_EXPORT", "FrmWizExport", [&](QDialog* w) { closeBox(w); });
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("FrmWizImport")));
    desktop::click(toolButton("ID_FILE_EXIT"));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmWizImport")));
    EXPECT_NE(windowPos("FrmWizImport"), QStringLiteral("<none>"));
}

TEST_F(WizardCloseBoxTest, TheWebWizardDropsWhatWasTypedAndKeepsTheListsChecks)
{
    const QString ini = AppFolder() + QStringLiteral("DefStyle.ini");
    WriteIni(QStringLiteral("frmWizExportWeb"), QStringLiteral("HyokainCode"), ini, QStringLiteral("12"));
    WriteIni(QStringLiteral("frmWizExportWeb"), QStringLiteral("HyokainName2"), ini, QStringLiteral("Taro"));
    const auto openWeb = [&](const std::function<void(QDialog*)>& drive) {
        openFromMenu("ID_WEB", "ID_Web用CSV作成", "frmWizExportWeb", drive);
    };
    openWeb([&](QDialog* w) {
        auto* web = static_cast<frmWizExportWeb*>(w);
        retype(web->CodeBox(), QStringLiteral("99"));
        retype(web->GivenNameBox(), QStringLiteral("Jiro"));
        press(child<QPushButton>(w, "CmdNext"));  // lists and checks both reports
        auto* list = child<ctl::ListView>(w, "lvwList");
        ASSERT_EQ(list->itemCount(), 2);
        press(child<QPushButton>(w, "CmdCheck_2"));
        closeBox(w);
    });
    EXPECT_EQ(ReadIni(QStringLiteral("frmWizExportWeb"), QStringLiteral("HyokainCode"), ini, QString()),
              QStringLiteral("12"));
    EXPECT_EQ(ReadIni(QStringLiteral("frmWizExportWeb"), QStringLiteral("HyokainName2"), ini, QString()),
              QStringLiteral("Taro"));
    openWeb([&](QDialog* w) {
        auto* web = static_cast<frmWizExportWeb*>(w);
        EXPECT_EQ(web->CodeBox()->value(), 12);
        EXPECT_EQ(web->GivenNameBox()->text(), QStringLiteral("Taro"));
        press(child<QPushButton>(w, "CmdNext"));
        auto* list = child<ctl::ListView>(w, "lvwList");
        ASSERT_EQ(list->itemCount(), 2);
        EXPECT_FALSE(ctl::ListView::isChecked(list->itemAt(1)));
        EXPECT_FALSE(ctl::ListView::isChecked(list->itemAt(2)));
        closeBox(w);
    });
}

// Each transfer wizard comes back where the user left it, frame and all, at
// its own size:
// opened again after its close box hid it, and opened anew after ｷｬﾝｾﾙ
// unloaded it; opening it again and again does not move it.
TEST_F(WizardCloseBoxTest, TheWizardsComeBackWhereTheUserLeftThem)
{
    const struct {
        const char* menu;  // the bar's menu button the command is an item of; null for a tool of its own
        const char* tool;
        const char* className;
    } wizards[] = {
        {nullptr, "ID_FILE_EXPORT", "FrmWizExport"},
        {nullptr, "ID_FILE_IMPORT", "FrmWizImport"},
        {"ID_WEB", "ID_Web用CSV作成", "frmWizExportWeb"},
    };
    for (const auto& wz : wizards) {
        SCOPED_TRACE(wz.className);
        const auto open = [&](const std::function<void(QDialog*)>& drive) {
            if (wz.menu)
                openFromMenu(wz.menu, wz.tool, wz.className, drive);
            else
                openFromTool(wz.tool, wz.className, drive);
        };
        QPoint left;
        QSize size;
        // Where the window manager has its frame once the program agrees: it
        // may still be on its way to where it was left.
        const auto framedAt = [&left](QDialog* w) {
            EXPECT_TRUE(desktop::waitFramed(w));
            const auto settled = [w] { return desktop::frameOnServer(w) == w->frameGeometry(); };
            desktop::waitUntil([&] { return settled() && w->frameGeometry().topLeft() == left; }, 3000);
            return desktop::frameOnServer(w).topLeft();
        };
        open([&](QDialog* w) {
            ASSERT_TRUE(desktop::waitFramed(w));
            // Moved by the user, clear of the main window's bars (a window
            // over them opens below them): the place is where the window
            // manager puts the frame.
            const QRect was = desktop::frameOnServer(w);
            w->move(main->centralWidget()->mapToGlobal(QPoint(0, 0)) + QPoint(23, 31));
            ASSERT_TRUE(desktop::waitUntil([w, was] {
                const QRect now = desktop::frameOnServer(w);
                return now != was && now == w->frameGeometry();
            }));
            left = desktop::frameOnServer(w).topLeft();
            size = w->size();
            closeBox(w);
        });
        const struct {
            const char* how;
            bool cancel;  // left by ｷｬﾝｾﾙ, else by the close box
        } openings[] = {{"opened again after the close box", false},
                        {"opened again a second time", true},
                        {"opened anew after ｷｬﾝｾﾙ", true}};
        for (const auto& opening : openings) {
            const char* how = opening.how;
            const bool cancel = opening.cancel;
            QPoint at;
            QSize sized;
            open([&](QDialog* w) {
                at = framedAt(w);
                sized = w->size();
                if (cancel)
                    press(child<QPushButton>(w, "CmdCancel"));
                else
                    closeBox(w);
            });
            EXPECT_EQ(at, left) << how << ": at " << at.x() << "," << at.y() << ", left at " << left.x() << ","
                                << left.y();
            EXPECT_EQ(sized, size) << how << ": " << sized.width() << "x" << sized.height() << ", left at "
                                   << size.width() << "x" << size.height();
        }
        EXPECT_FALSE(IsFormLoaded(QString::fromLatin1(wz.className)));
    }
}

// The land-price import has no hiding: its close box unloads it.
TEST_F(WizardCloseBoxTest, TheLandPriceImportIsUnloadedByItsCloseBox)
{
    openFromTool("ID_FILE_IMPORTKOUKI", "FrmWizHikakuImport", [&](QDialog* w) { closeBox(w); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmWizHikakuImport")));
    EXPECT_NE(windowPos("FrmWizHikakuImport"), QStringLiteral("<none>"));
}

}  // namespace
