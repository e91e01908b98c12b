#include "ProgramFolderFixture.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTTree.h"
#include "platform/dao/Database.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/MainWindowCalls.h"
#include "common/widgets/ReportScreen.h"
#include "common/widgets/WindowPos.h"
#include "platform/controls/ImText.h"
#include "platform/ui/DialogRecorder.h"
#include "support/DamagedPages.h"
#include "support/FileContents.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"
#include "shell/frmStep.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolBar>

class MainWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        w = new frmMain;
        w->confirmClose = false;
        w->resize(1100, 700);
        w->show();
    }
    frmMain* w = nullptr;
};

TEST_F(MainWindowTest, EveryToolIsAnActionNamedByItsIdentifierAndUnknownOnesSayNotFound)
{
    for (const char* id : {"ID_FILE_EXIT", "ID_Web事例起動", "ID_TRASN_CLA", "ID_重複起動チェックを行う", "ID_HOSEI"})
        ASSERT_NE(w->Tool(QString::fromUtf8(id)), nullptr) << id;
    EXPECT_EQ(w->Tool(QStringLiteral("ID_Web事例起動"))->text(), QStringLiteral("Web事例サービス起動"));

    // Commands without a handler, including a near miss of a real one.
    for (const char* id : {"ID_EDIT_NUMBER", "ID_TOOL_CODE", "ID_EDIT_ROWINSERT", "ID_TRASH_CLA", "ID_NOTHING"}) {
        boxes.clear();
        w->Dispatch(QString::fromUtf8(id));
        ASSERT_EQ(boxes.count(), 1) << id;
        EXPECT_EQ(boxes.last().text, QStringLiteral("[ ") + QString::fromUtf8(id) + QStringLiteral(" ] が存在しません！"));
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    }
    // A menu tool sends no command.
    boxes.clear();
    w->Dispatch(QStringLiteral("ID_EDIT_MENU"));
    EXPECT_EQ(boxes.count(), 0);
    // Clicking a tool dispatches it.
    w->Tool(QStringLiteral("ID_EDIT_ROWDELETE"))->trigger();
    EXPECT_EQ(boxes.last().text, QStringLiteral("[ ID_EDIT_ROWDELETE ] が存在しません！"));
}

TEST_F(MainWindowTest, ExitAndBackAreNeverShownTogetherAndEachModeShowsOneToolbar)
{
    const struct {
        int mode;
        const char* bar;
    } cases[] = {{1, "評価ツールバー"}, {2, "標準画地ツールバー"}, {0, "ホームツールバー"}, {7, "ホームツールバー"}};
    for (const auto& c : cases) {
        w->DispToolbar(c.mode);
        const bool exitShown = w->Tool(QStringLiteral("ID_FILE_EXIT"))->isVisible();
        const bool backShown = w->Tool(QStringLiteral("ID_FOLDER_CLOSEALL"))->isVisible();
        EXPECT_NE(exitShown, backShown) << c.mode;
        EXPECT_EQ(exitShown, c.mode == 0 || c.mode == 7);
        for (const char* bar : {"ホームツールバー", "評価ツールバー", "標準画地ツールバー"})
            EXPECT_EQ(w->Bar(QString::fromUtf8(bar))->isVisible(), QString::fromUtf8(bar) == QString::fromUtf8(c.bar))
                << c.mode << bar;
    }
    // Without a readable data folder the shared-use tool stays hidden.
    w->DispToolbar(1);
    EXPECT_FALSE(w->Tool(QStringLiteral("ID_供用一括査定"))->isVisible());
}

TEST_F(MainWindowTest, ProgressStatusAndAddress)
{
    QProgressBar* bar = w->ProgressBar();
    w->Initialize_ProgressBar(0, 10, 4);
    w->Initialize_ProgressBar(-5, 0, 9);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 1);
    w->Initialize_ProgressBar(2, 5, 5);
    w->Update_ProgressBar();
    EXPECT_EQ(bar->value(), 5);
    w->Initialize_ProgressBar(2, 5, 3);
    w->Update_ProgressBar();
    EXPECT_EQ(bar->value(), 4);

    w->Put_StatusBar(QStringLiteral("Status"), QStringLiteral("読み込んでいます..."));
    EXPECT_EQ(w->StatusText(QStringLiteral("Status")), QStringLiteral("読み込んでいます..."));
    w->SetAddressBar(QStringLiteral("ホーム > 評価書"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("ID_ADDRESS_BOX"))->text(), QStringLiteral("ホーム > 評価書"));
}

TEST_F(MainWindowTest, StatusAndProgressAreReachedByNameFromBelowTheShell)
{
    QProgressBar* bar = w->ProgressBar();
    EXPECT_TRUE(PutStatusBar(QStringLiteral("保存しています...")));
    EXPECT_EQ(w->StatusText(QStringLiteral("Status")), QStringLiteral("保存しています..."));
    EXPECT_TRUE(InitializeProgressBar(0, 3, 0));
    EXPECT_TRUE(UpdateProgressBar());
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_TRUE(PutStatusBar(QString()));
    EXPECT_EQ(w->StatusText(QStringLiteral("Status")), QString());
}

TEST_F(MainWindowTest, DocksStayHiddenUntilAReportScreenAsksAndPasteNeedsText)
{
    EXPECT_FALSE(w->Dock(QStringLiteral("frmMenu"))->isVisible());
    EXPECT_FALSE(w->Dock(QStringLiteral("frmProperty"))->isVisible());
    w->Dispatch(QStringLiteral("ID_VIEW_MENUWINDOW"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("ここでは操作できません。"));
    EXPECT_FALSE(w->Dock(QStringLiteral("frmMenu"))->isVisible());

    auto* screen = new QWidget;
    SetFormClassName(screen, QStringLiteral("frmH10"));
    auto* edit = new QLineEdit(screen);
    w->AddChild(screen);
    screen->show();
    w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().first());
    edit->setFocus();
    w->Dispatch(QStringLiteral("ID_VIEW_PROPWINDOW"));
    EXPECT_TRUE(w->Dock(QStringLiteral("frmProperty"))->isVisible());

    boxes.clear();
    auto* image = new QMimeData;
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(image);
    w->Dispatch(QStringLiteral("ID_EDIT_PASTE"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("データの型が一致しません！"));

    // Back with one screen and nothing else returns to the home screen.
    w->CloseFormAll();
    EXPECT_FALSE(w->Dock(QStringLiteral("frmProperty"))->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmH10")));
}

// 編集 > 選択の解除 in a text field of a screen makes the selection's length
// 0: the caret stays where the selection started, not at the text's start.
TEST_F(MainWindowTest, DeselectLeavesTheCaretWhereTheSelectionStarted)
{
    auto* screen = new QWidget;
    SetFormClassName(screen, QStringLiteral("frmH10"));
    auto* text = new ctl::ImText(screen);
    text->setGeometry(10, 10, 200, 24);
    w->AddChild(screen);
    screen->show();
    w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().first());
    w->DispToolbar(1);
    ASSERT_TRUE(keys::showActive(w));
    const struct {
        const char* what;
        int home;  // Qt::Key_Home or Qt::Key_End first
        int shiftKey;
        int shifts;
        int selStart;  // where the selection started
        int selLength;
    } cases[] = {
        {"caret at the end", Qt::Key_End, 0, 0, 6, 0},
        {"selected leftwards from the end", Qt::Key_End, Qt::Key_Left, 4, 2, 4},
        {"selected rightwards from the start", Qt::Key_Home, Qt::Key_Right, 3, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text->setText(QStringLiteral("abcdef"));
        ASSERT_TRUE(keys::focus(text));
        keys::press(c.home);
        for (int i = 0; i < c.shifts; ++i)
            keys::press(c.shiftKey, Qt::ShiftModifier);
        ASSERT_EQ(text->selStart(), c.selStart);
        ASSERT_EQ(text->selLength(), c.selLength);
        w->Tool(QStringLiteral("ID_EDIT_SELECTCLA"))->trigger();
        EXPECT_EQ(text->selStart(), c.selStart);
        EXPECT_EQ(text->selLength(), 0);
        EXPECT_EQ(text->text(), QStringLiteral("abcdef"));
    }
    // From the middle: a selection of "cd" leaves the caret before "c".
    keys::press(Qt::Key_Home);
    keys::press(Qt::Key_Right);
    keys::press(Qt::Key_Right);
    keys::press(Qt::Key_Right, Qt::ShiftModifier);
    keys::press(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(text->selText(), QStringLiteral("cd"));
    w->Tool(QStringLiteral("ID_EDIT_SELECTCLA"))->trigger();
    EXPECT_EQ(text->selStart(), 2);
    EXPECT_EQ(text->selLength(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MainWindowTest, RepairListsEachDatabaseWithItsSizes)
{
    const QString data = dir.file("data") + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(data));
    // Named in any case, as folders from Windows hold them.
    for (const char* name : {"QsHyoka.mdb", "QsMSTH01.MDB", "Zaiko.Mdb"}) {
        dao::Database db;
        ASSERT_TRUE(CreateDB(db, data + QString::fromUtf8(name)));
        CloseDB(db);
    }
    QFile other(data + QStringLiteral("note.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // A database one of whose table pages is damaged: repaired, what was lost named in a box of its own.
    const QString damagedFile = data + QStringLiteral("Damaged.mdb");
    {
        dao::Database db;
        ASSERT_TRUE(CreateDB(db, damagedFile));
        db.execute(QStringLiteral("CREATE TABLE T_TOTI (F_CODE INTEGER PRIMARY KEY, F_LINK_CODE INTEGER, F_NAME TEXT)"));
        db.execute(QStringLiteral("CREATE INDEX \"T_TOTI.F_LINK_CODE\" ON T_TOTI (F_LINK_CODE)"));
        db.beginTrans();
        for (int i = 1; i <= 600; ++i)
            db.execute(QStringLiteral("INSERT INTO T_TOTI VALUES (?, ?, ?)"),
                       {vb::Variant(std::int32_t(i)), vb::Variant(std::int32_t(i % 9)), vb::Variant(QString(80, u'x'))});
        db.commitTrans();
        CloseDB(db);
    }
    ASSERT_TRUE(damaged::overwritePage(damagedFile, damaged::middleLeaf(damagedFile, 0x0d)));
    const QByteArray damagedBytes = fileContents(damagedFile);
    SetDatFolder(data);

    boxes.answer(ui::MsgResult::No);
    w->Dispatch(QStringLiteral("ID_FILE_COMPACT"));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().defaultButton, 1);

    boxes.clear();
    boxes.answer(ui::MsgResult::Yes);
    w->mnuFileCompactDB_Click();
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_TRUE(boxes.texts()[1].startsWith(
        QStringLiteral("データベース 'Damaged.mdb' は壊れていたため修復しましたが、読み取れなかった行があります。\r\n  T_TOTI：")))
        << boxes.texts()[1].toStdString();
    EXPECT_TRUE(boxes.texts()[1].endsWith(damagedFile + QStringLiteral(".damaged")));
    EXPECT_EQ(fileContents(damagedFile + QStringLiteral(".damaged")), damagedBytes);
    const QString text = boxes.last().text;
    EXPECT_TRUE(text.startsWith(data + QStringLiteral("*.MDB\r\n修復と最適を実行しました。\r\n[Damaged.mdb] ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n[QsHyoka.mdb] ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n[QsMSTH01.MDB] ")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n[Zaiko.Mdb] ")));
    EXPECT_EQ(text.count(QStringLiteral("Byte-->")), 4);
    {
        dao::Database db;
        ASSERT_TRUE(OpenDB(db, damagedFile, false));  // sound now
        EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0), vb::Variant("ok"));
        CloseDB(db);
    }
    EXPECT_FALSE(text.contains(QStringLiteral("note.txt")));

    // No data folder: the folder is asked for, and no answer ends the command.
    SetDatFolder(QString());
    ui::DialogRecorder dialogs;
    dialogs.cancel();
    boxes.clear();
    w->mnuFileCompactDB_Click();
    EXPECT_EQ(dialogs.last().title, QStringLiteral("修復と最適化するフォルダを選択してください。"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MainWindowTest, StartCheckToolWritesTheSettingAndWebCasesNeedAHost)
{
    QAction* check = w->Tool(QStringLiteral("ID_重複起動チェックを行う"));
    check->setChecked(true);
    w->Dispatch(check->objectName());
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("STARTCHECK")), QStringLiteral("1"));
    check->trigger();  // unchecks
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("STARTCHECK")), QStringLiteral("0"));
    // No host set: nothing opens, and the box says why, as the update check does.
    QAction* web = w->Tool(QStringLiteral("ID_WEB"));
    QWidget* webButton = nullptr;
    for (QToolBar* bar : w->findChildren<QToolBar*>())
        if (QWidget* b = bar->widgetForAction(web); b && b->isVisible())
            webButton = b;
    ASSERT_NE(webButton, nullptr);
    QTimer pick;
    pick.setInterval(10);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->objectName() != QStringLiteral("ID_WEB"))
            return;
        pick.stop();
        mouse::click(menu, menu->actionGeometry(w->Tool(QStringLiteral("ID_Web事例起動"))).center());
    });
    pick.start();
    boxes.clear();
    mouse::click(webButton);
    QDeadlineTimer patience(std::chrono::seconds(30));  // only against a hang
    while (boxes.count() == 0 && !patience.hasExpired())
        QApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Web事例サービスを起動できませんでした。\r\n接続先が設定されていません。\r\n"));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Information);
}

TEST_F(MainWindowTest, Screenshot)
{
    QApplication::processEvents();
    const QString out = qEnvironmentVariable("QS_SHELL_SCREENSHOT");
    QImage shot = w->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (!out.isEmpty())
        shot.save(out);
}

namespace {

// A report screen that counts its saves.
class CountingScreen : public QWidget, public ReportScreen {
public:
    void ShowForm(const QString&, std::int32_t, std::int32_t, bool) override {}
    void Load_Data() override {}
    void Save_Data() override { ++saves; }
    int saves = 0;
};

}  // namespace

TEST_F(MainWindowTest, SaveReachesTheActiveReportScreenAndBackClosesIt)
{
    auto* screen = new CountingScreen;
    SetFormClassName(screen, QStringLiteral("frmH20"));
    w->AddChild(screen);
    screen->show();
    w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().first());
    w->Dispatch(QStringLiteral("ID_FILE_SAVE"));
    w->Dispatch(QStringLiteral("ID_FILE_DOC_PRN"));
    EXPECT_EQ(screen->saves, 2);
    w->Dispatch(QStringLiteral("ID_FOLDER_CLOSEALL"));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmH20")));
}

TEST_F(MainWindowTest, SharedUseToolShowsOnlyForAReportWithASharedUseNode)
{
    const QString data = dir.file("data") + QLatin1Char('/');
    std::int32_t plain = 0, withKyoyo = 0;
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), true));
        plain = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("一般"));
        withKyoyo = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("供用あり"));
        ClsTTree n;
        n.Clear();
        n.COLDATA(ClsTTree::col("F_CODE"), vb::Variant(GetNewCode(db, QStringLiteral("T_TREE"))));
        n.COLDATA(ClsTTree::col("F_LINK_CODE"), vb::Variant(withKyoyo));
        n.COLDATA(ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(std::int16_t(14)));
        n.COLDATA(ClsTTree::col("F_TITLE"), vb::Variant(QStringLiteral("1")));
        dao::Recordset rs = db.openTable(QStringLiteral("T_TREE"));
        rs.addNew();
        n.ObjToRs(rs);
        rs.update();
        rs.close();
        CloseDB(db);
    }
    SetDatFolder(data);
    const struct {
        std::int32_t report;
        bool shown;
    } cases[] = {{withKyoyo, true}, {plain, false}};
    for (const auto& c : cases) {
        SetCurrentItemCode(c.report);
        w->DispToolbar(1);
        EXPECT_EQ(w->Tool(QStringLiteral("ID_供用一括査定"))->isVisible(), c.shown) << c.report;
    }
    SetCurrentItemCode(0);
}

TEST_F(MainWindowTest, BackClosesOnlyTheActiveWindowWhileAnotherIsOpen)
{
    auto* screen = new QWidget;
    SetFormClassName(screen, QStringLiteral("frmH20"));
    auto* sub = new QWidget;
    SetFormClassName(sub, QStringLiteral("frmH30"));
    w->AddChild(screen);
    screen->show();
    w->AddChild(sub);
    sub->show();
    w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().last());
    w->Dispatch(QStringLiteral("ID_FOLDER_CLOSEALL"));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmH30")));
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmH20")));
    w->CloseFormAll();
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmH20")));
}

// The way back: whatever was opened and closed beside a screen, 戻る ends at
// the home screen with 終了 shown again.
TEST_F(MainWindowTest, BackReachesTheHomeScreenAfterTheStepWindowWasOpenedOrClosed)
{
    auto* home = new QWidget;
    SetFormClassName(home, QStringLiteral("frmHome"));
    w->AddChild(home);
    home->show();
    const struct {
        const char* name;
        bool closeStep;  // the step window closed with its button before 戻る
    } cases[] = {{"closed", true}, {"still open", false}};
    for (const auto& c : cases) {
        auto* screen = new QWidget;
        SetFormClassName(screen, QStringLiteral("frmH00"));
        w->AddChild(screen);
        screen->show();
        home->hide();  // as the home screen does when a report opens
        w->MdiArea()->setActiveSubWindow(w->MdiArea()->subWindowList().last());
        w->DispToolbar(1);
        w->SetAddressBar(QStringLiteral("ホーム > 評価書 > ナビゲーション"));
        auto* step = new frmStep(screen);
        step->ShowForm(1);
        if (c.closeStep)
            step->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        QApplication::processEvents();

        w->Dispatch(QStringLiteral("ID_FOLDER_CLOSEALL"));
        QApplication::processEvents();
        EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmH00"))) << c.name;
        EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmStep"))) << c.name;
        EXPECT_TRUE(home->isVisible()) << c.name;
        EXPECT_EQ(w->ActiveChild(), home) << c.name;
        EXPECT_TRUE(w->Tool(QStringLiteral("ID_FILE_EXIT"))->isVisible()) << c.name;
        EXPECT_FALSE(w->Tool(QStringLiteral("ID_FOLDER_CLOSEALL"))->isVisible()) << c.name;
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("ID_ADDRESS_BOX"))->text(), QStringLiteral("ホーム"))
            << c.name;
    }
    // 戻る on the home screen itself keeps it there.
    w->Dispatch(QStringLiteral("ID_FOLDER_CLOSEALL"));
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(w->Tool(QStringLiteral("ID_FILE_EXIT"))->isVisible());
}

// The step window opens over its screen, not in the corner where 戻る is.
TEST_F(MainWindowTest, StepWindowOpensCentredOverItsOwner)
{
    w->setGeometry(60, 40, 720, 540);
    auto* screen = new QWidget;
    SetFormClassName(screen, QStringLiteral("frmH00"));
    w->AddChild(screen);
    screen->show();
    auto* step = new frmStep(screen);
    step->ShowForm(3);
    QApplication::processEvents();
    const QPoint owner = w->frameGeometry().center();
    const QPoint centre = step->frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - owner.x()), 20) << centre.x() << " " << owner.x();
    EXPECT_LE(std::abs(centre.y() - owner.y()), 20) << centre.y() << " " << owner.y();
    EXPECT_GT(step->frameGeometry().top(), w->frameGeometry().top());
    UnloadForm(step);
    UnloadForm(screen);
}

// A WindowPos.ini without the main window's section opens it at the size it
// is built at, not at the toolkit's small default.
TEST_F(MainWindowTest, WithoutItsSectionTheMainWindowOpensAtItsDesignedSize)
{
    closeMain();  // it stores its own place as it closes
    QFile::remove(WindowPosFile());
    WriteIni(QStringLiteral("frmMst"), QStringLiteral("FormTop"), WindowPosFile(), QStringLiteral("600"));
    w = new frmMain;
    w->confirmClose = false;
    w->PlaceWindow();
    w->show();
    QApplication::processEvents();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(w->size(), QSize(1120, 700));
}

// The main window's place is stored when it changes, not only when the
// program closes; a WindowPos.ini without the main window's section centres
// it at its current size.
TEST_F(MainWindowTest, MainWindowPlaceIsStoredWhenItChangesAndComesBackAfterAKill)
{
    WriteIni(QStringLiteral("frmMst"), QStringLiteral("FormTop"), WindowPosFile(), QStringLiteral("600"));
    w->hide();
    w->PlaceWindow();
    w->show();
    QApplication::processEvents();
    const QRect avail = w->screen()->availableGeometry();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(w->size(), QSize(1100, 700));
    EXPECT_LE(std::abs(w->frameGeometry().center().x() - avail.center().x()), 20) << w->frameGeometry().x();
    EXPECT_LE(std::abs(w->frameGeometry().center().y() - avail.center().y()), 40) << w->frameGeometry().y();

    // Stored by itself once the window rests: waited for, however long this machine takes to get there.
    w->setWindowState(Qt::WindowNoState);
    w->setGeometry(60, 50, 700, 460);
    const ScreenMetrics m = GetScreenMetrics(w);
    const auto storedWidth = [&] {
        return ReadIni(QStringLiteral("frmMain"), QStringLiteral("FormWidth"), WindowPosFile(), QString()).toDouble();
    };
    QDeadlineTimer patience(std::chrono::minutes(2));  // only against a hang, never reached when it works
    while ((w->WindowPosPending() || storedWidth() != 700 * m.twipsPerPixelX) && !patience.hasExpired()) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(w->WindowPosPending());
    EXPECT_EQ(storedWidth(), 700 * m.twipsPerPixelX);
    EXPECT_EQ(ReadIni(QStringLiteral("frmMain"), QStringLiteral("FormState"), WindowPosFile(), QString()), "0");

    // Killed: nothing more is written; the next start finds the place.
    auto* next = new frmMain;
    next->confirmClose = false;
    next->PlaceWindow();
    EXPECT_EQ(next->size(), QSize(700, 460));
    EXPECT_FALSE(next->isMaximized());
    delete next;
    w->confirmClose = false;
    w->close();
    delete w;
    w = nullptr;
}

// The window commands, which come by their identifier alone: two screens
// tiled one above the other, then side by side, then cascaded; minimized,
// lined up along the bottom edge.
TEST_F(MainWindowTest, WindowCommandsTileAndCascadeTheScreensAndLineUpTheMinimizedOnes)
{
    QList<QMdiSubWindow*> subs;
    for (int i = 0; i < 2; ++i) {
        auto* screen = new QWidget;
        SetFormClassName(screen, QStringLiteral("frmH1%1").arg(i));
        w->AddChild(screen);
        screen->show();
        subs << w->MdiArea()->subWindowList().last();
    }
    const QRect area = w->MdiArea()->viewport()->rect();
    w->Dispatch(QStringLiteral("ID_WINDOW_H"));
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(subs[1]->geometry(), QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2));
    w->Dispatch(QStringLiteral("ID_WINDOW_V"));
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(subs[1]->geometry(), QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height()));
    // Cascaded: the lower one in the corner, the upper one a step down and to
    // the right, both of one size that keeps them inside the area, not shrunk
    // to their title bars.
    w->Dispatch(QStringLiteral("ID_WINDOW_C"));
    QList<QMdiSubWindow*> stacked;
    for (QMdiSubWindow* s : w->MdiArea()->subWindowList(QMdiArea::StackingOrder))
        if (subs.contains(s))
            stacked << s;
    ASSERT_EQ(stacked.size(), 2);
    EXPECT_EQ(stacked[0]->pos(), QPoint(0, 0));
    const QPoint step = stacked[1]->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.y(), step.x());
    EXPECT_EQ(stacked[1]->size(), stacked[0]->size());
    EXPECT_TRUE(area.contains(stacked[1]->geometry()));
    EXPECT_GT(stacked[0]->width(), area.width() / 2);
    EXPECT_GT(stacked[0]->height(), area.height() / 2);
    for (QMdiSubWindow* s : subs) {
        s->showMinimized();
        s->move(300, 100);
    }
    w->Dispatch(QStringLiteral("ID_WINDOW_I"));
    EXPECT_EQ(subs[0]->geometry().bottomLeft(), QPoint(0, area.height() - 1));
    EXPECT_EQ(subs[1]->geometry().bottomLeft(), QPoint(subs[0]->width(), area.height() - 1));
    EXPECT_EQ(boxes.count(), 0);
}

// Tiled or cascaded, the shown screens leave the row of the minimized ones
// free along the bottom edge, where that row is lined up first.
TEST_F(MainWindowTest, TiledAndCascadedScreensLeaveTheMinimizedOnesInSight)
{
    QList<QMdiSubWindow*> subs;
    for (int i = 0; i < 3; ++i) {
        auto* screen = new QWidget;
        SetFormClassName(screen, QStringLiteral("frmH1%1").arg(i));
        w->AddChild(screen);
        screen->show();
        subs << w->MdiArea()->subWindowList().last();
    }
    QMdiSubWindow* minimized = subs.takeLast();
    minimized->showMinimized();
    const QRect area = w->MdiArea()->viewport()->rect();
    for (const char* command : {"ID_WINDOW_H", "ID_WINDOW_V", "ID_WINDOW_C"}) {
        SCOPED_TRACE(command);
        minimized->move(300, 100);
        w->Dispatch(QString::fromLatin1(command));
        EXPECT_EQ(minimized->geometry().bottomLeft(), QPoint(0, area.height() - 1));
        for (QMdiSubWindow* s : subs) {
            EXPECT_TRUE(area.contains(s->geometry())) << s->geometry().height();
            EXPECT_FALSE(s->geometry().intersects(minimized->geometry()));
        }
    }
}

// More minimized screens than a row holds: the row goes on above the first,
// every one inside the area.
TEST_F(MainWindowTest, MinimizedScreensBeyondARowGoOnInARowAbove)
{
    QList<QMdiSubWindow*> subs;
    const QRect area = w->MdiArea()->viewport()->rect();
    while (subs.size() < 2 || subs.size() * subs.first()->width() <= area.width()) {
        auto* screen = new QWidget;
        SetFormClassName(screen, QStringLiteral("frmH%1").arg(10 + subs.size()));
        w->AddChild(screen);
        screen->show();
        subs << w->MdiArea()->subWindowList().last();
        subs.last()->showMinimized();
        ASSERT_LT(subs.size(), 60);
    }
    w->Dispatch(QStringLiteral("ID_WINDOW_I"));
    EXPECT_EQ(subs.first()->geometry().bottomLeft(), QPoint(0, area.height() - 1));
    EXPECT_LT(subs.last()->geometry().bottom(), subs.first()->geometry().top());
    for (QMdiSubWindow* s : subs)
        EXPECT_TRUE(area.contains(s->geometry())) << s->geometry().x() << "," << s->geometry().y();
}

// プリンタの設定, by its identifier: the printer set-up dialog; a cancel says nothing.
TEST_F(MainWindowTest, PrinterSetUpShowsThePrintDialogAndACancelIsSilent)
{
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        }
    });
    w->Dispatch(QStringLiteral("ID_FILE_STYLE"));
    EXPECT_TRUE(shown.contains(QStringLiteral("PrintDialog"))) << shown.toStdString();
    EXPECT_EQ(boxes.count(), 0);
}

// An end asked for by the system waits while the program is inside a loop of
// its own (a save taking the report back); the wait must leave the processor
// to the program, not wake the loop over and over.
TEST_F(MainWindowTest, AnEndBySystemWaitingForAnInnerLoopLeavesTheLoopAsleep)
{
    w->EndBySystem();  // what the signal's handler calls
    int wakes = 0;
    const auto counted =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakes; });
    bool shownInside = false;
    QEventLoop main;  // the program's own, the inner one run from it
    QTimer::singleShot(0, &main, [&] {
        QEventLoop inner;
        QTimer::singleShot(500, &inner, &QEventLoop::quit);
        inner.exec();
        shownInside = w->isVisible();
        main.quit();
    });
    main.exec();
    QObject::disconnect(counted);
    // A loop woken on each turn counts thousands here; one look every tenth
    // of a second, a handful.
    EXPECT_LT(wakes, 60);
    EXPECT_TRUE(shownInside);  // nothing ended inside the loop
}
