#include "ProgramFolderFixture.h"
#include "platform/ui/DialogRecorder.h"
#include "shell/FrmVerCheck.h"
#include "shell/frmAbout.h"
#include "shell/frmDlgNew.h"
#include "shell/frmDlgOpen.h"
#include "shell/frmMsgTrash.h"
#include "shell/frmMsgUpdate.h"
#include "shell/frmOptions.h"
#include "platform/controls/ListView.h"
#include "common/IniFiles.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Runs `act` on the dialog once its modal loop runs.
void WhenShown(QDialog* dlg, std::function<void()> act)
{
    QTimer::singleShot(0, dlg, [dlg, act] {
        if (dlg->isVisible())
            act();
    });
}

// The addresses handed to the desktop, in their order.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QStringList urls;
public slots:
    void open(const QUrl& url) { urls << url.toString(); }
};

}  // namespace

TEST_F(ProgramFolderTest, ConfirmationWindowsGiveTheButtonNumberAndZeroWhenClosed)
{
    for (int n = 0; n < 5; ++n) {
        frmMsgUpdate update;
        WhenShown(&update, [&update, n] { update.findChild<QPushButton*>(QStringLiteral("cmdButton_%1").arg(n))->click(); });
        EXPECT_EQ(update.Disp(QStringLiteral("一行目\r\n二行目")), n);
        EXPECT_EQ(update.messageLabel()->text(), QStringLiteral("一行目\r\n二行目"));
    }
    frmMsgUpdate update;
    WhenShown(&update, [&update] { update.close(); });
    EXPECT_EQ(update.Disp(QStringLiteral("x")), 0);

    frmMsgTrash trash;
    WhenShown(&trash, [&trash] { trash.press(1); });
    EXPECT_EQ(trash.Disp(), 1);
    WhenShown(&trash, [&trash] { trash.close(); });
    EXPECT_EQ(trash.Disp(), 0);
}

TEST_F(ProgramFolderTest, AboutShowsVersionAndFolderAndHasNoSystemInformation)
{
    frmAbout about;
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2024.11.6"));
    about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
    // No update host: the version button answers that no check was possible.
    about.findChild<QPushButton*>(QStringLiteral("cmdVerCheck"))->click();
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("確認がとれませんでした。")));
}

TEST_F(ProgramFolderTest, OptionsStoreValidFoldersAndRefuseInvalidOnes)
{
    const QString invalid = QStringLiteral("フォルダが指定されていないか、無効なフォルダが指定されています。");
    QFile blocker(app + QStringLiteral("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SetRootFolder(app + QStringLiteral("Root"));
    frmOptions dlg;
    // A root that cannot be made, and a folder code page 932 cannot hold.
    for (const QString& root : {app + QStringLiteral("blocker/Dat"), app + QStringLiteral("Dat\u00e9\u0101")}) {
        boxes.clear();
        dlg.folderField(1)->setText(root);
        EXPECT_FALSE(dlg.Commit());
        EXPECT_EQ(boxes.last().text, invalid);
        EXPECT_EQ(RootFolder(), app + QStringLiteral("Root/"));
        EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("RootFolder")), QStringLiteral("<none>"));
    }
    // Defaults, then OK: stored without and held with a trailing "/", each made.
    boxes.clear();
    dlg.RestoreDefaults();
    dlg.folderField(0)->clear();  // an empty master folder is accepted
    dlg.scaleField()->setValue(80);
    EXPECT_TRUE(dlg.Commit());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("RootFolder")), app + QStringLiteral("Dat"));
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("TemplateFolder")), app + QStringLiteral("Template"));
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("MstFolder")), QString());
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("PicZoom")), QStringLiteral("80"));
    EXPECT_EQ(RootFolder(), app + QStringLiteral("Dat/"));
    EXPECT_EQ(MstH01Folder(), app + QStringLiteral("MstH01/"));
    for (const char* f : {"Dat", "Template", "MstH01"})
        EXPECT_TRUE(QFileInfo(app + QString::fromUtf8(f)).isDir()) << f;
}

TEST_F(ProgramFolderTest, OptionsCloseBoxValidatesLikeOkAndCancelStoresNothing)
{
    stageKihon();
    SetRootFolder(app + QStringLiteral("Root"));
    QFile blocker(app + QStringLiteral("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        frmOptions dlg;
        QTimer::singleShot(0, &dlg, [&dlg, this] {
            dlg.folderField(1)->setText(app + QStringLiteral("blocker/Dat"));
            dlg.close();  // refused: stays open with the box
            EXPECT_TRUE(dlg.isVisible());
            // The next key mends the folder refused.
            EXPECT_EQ(dlg.focusWidget(), dlg.folderField(1));
            dlg.folderField(1)->setText(app + QStringLiteral("Dat2"));
            dlg.close();
        });
        EXPECT_TRUE(dlg.ShowForm());
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(RootFolder(), app + QStringLiteral("Dat2/"));
    }
    frmOptions dlg;
    QTimer::singleShot(0, &dlg, [&dlg, this] {
        dlg.folderField(1)->setText(app + QStringLiteral("Other"));
        dlg.reject();
    });
    EXPECT_FALSE(dlg.ShowForm());
    EXPECT_EQ(RootFolder(), app + QStringLiteral("Dat2/"));
}

// Enter on a focused button presses that button (OK, 閉じる); Enter in an
// input field moves on to the next field and presses no button: no update
// check, no web page, no folder picker, and the window stays open.
TEST_F(ProgramFolderTest, EnterPressesTheWindowsOwnButtonOnly)
{
    stageKihon();
    ui::DialogRecorder pickers;
    frmAbout about;
    FrmVerCheck news;
    frmOptions options;
    frmDlgNew newItem;
    frmDlgOpen openItem;
    auto buttonOf = [](QWidget* w, const QString& caption) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == caption)
                return static_cast<QWidget*>(b);
        return static_cast<QWidget*>(nullptr);
    };
    QWidget* newsText = news.findChild<QPlainTextEdit*>();
    QWidget* newsCheck = news.findChild<QCheckBox*>();
    const struct {
        const char* what;
        QDialog* window;
        QWidget* focus;  // nullptr: where the window puts it
        QWidget* next;   // where Enter moves the focus; nullptr: it closes the window
    } cases[] = {
        {"version window", &about, nullptr, nullptr},
        {"new-version window, on 閉じる", &news, buttonOf(&news, QStringLiteral("閉じる")), nullptr},
        {"new-version window, in the message", &news, newsText, newsCheck},
        {"options, in the master folder", &options, options.folderField(0), options.folderField(1)},
        {"options, in the scale", &options, options.scaleField(), options.scaleField()},
        {"new item, in the name", &newItem, newItem.findChild<QLineEdit*>(), newItem.findChild<QLineEdit*>()},
        {"open, in the name", &openItem, openItem.findChild<QLineEdit*>(), openItem.findChild<QLineEdit*>()},
        // A list view is no list box: Enter there goes on to the name.
        {"new item, in the list of kinds", &newItem, newItem.findChild<ctl::ListView*>(),
         newItem.findChild<QLineEdit*>()},
        {"open, in the list", &openItem, openItem.findChild<ctl::ListView*>(), openItem.findChild<QLineEdit*>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        bool open = true;
        QWidget* focused = nullptr;
        QTimer::singleShot(0, c.window, [&c, &open, &focused] {
            keys::showActive(c.window);
            if (c.focus)
                keys::focus(c.focus);
            keys::press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                        QApplication::focusWidget() ? QApplication::focusWidget() : c.window);
            open = c.window->isVisible();
            focused = QApplication::focusWidget();
            if (open)
                c.window->reject();
        });
        c.window->exec();
        EXPECT_EQ(open, c.next != nullptr);
        if (c.next)
            EXPECT_EQ(focused, c.next);
        else
            EXPECT_EQ(c.window->result(), QDialog::Accepted);
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(pickers.count(), 0);
    }
}

// The maker's addresses in the version window open with a click: the web
// address in the browser, the mail address as a new mail.
TEST_F(ProgramFolderTest, AboutOpensTheMakersAddressesWithAClick)
{
    WriteIni(QStringLiteral("FrmVerCheck"), QStringLiteral("Host"), defStyle(), QStringLiteral("www.example.test"));
    WriteIni(QStringLiteral("frmAbout"), QStringLiteral("Mail"), defStyle(), QStringLiteral("info@example.test"));
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &opened, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &opened, "open");
    {
        frmAbout about;
        ASSERT_TRUE(keys::showActive(&about));
        for (const char* name : {"lblWeb", "lblMail"}) {
            auto* label = about.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            mouse::click(label);
        }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    EXPECT_EQ(opened.urls,
              QStringList({QStringLiteral("https://www.example.test/"), QStringLiteral("mailto:info@example.test")}));
}

#include "SmallWindowsTest.moc"

// Esc answers neither question: the confirmation windows stay open until a
// button (or the close box) answers; before, Esc gave 0, overwrite or move.
TEST_F(ProgramFolderTest, EscapeLeavesTheConfirmationWindowsOpen)
{
    frmMsgUpdate update;
    frmMsgTrash trash;
    const struct {
        const char* what;
        QDialog* window;
        std::function<int()> disp;
    } cases[] = {
        {"上書き確認", &update, [&update] { return update.Disp(QStringLiteral("x")); }},
        {"移動の確認", &trash, [&trash] { return trash.Disp(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool open = false;
        QTimer::singleShot(0, c.window, [&c, &open] {
            keys::showActive(c.window);
            QWidget* focus = QApplication::focusWidget();
            keys::press(Qt::Key_Escape, Qt::NoModifier, QString(),
                        focus && c.window->isAncestorOf(focus) ? focus : c.window);
            open = c.window->isVisible();
            mouse::click(c.window->findChild<QPushButton*>(QStringLiteral("cmdButton_1")));
        });
        EXPECT_EQ(c.disp(), 1);
        EXPECT_TRUE(open);
    }
}
