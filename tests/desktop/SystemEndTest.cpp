// The program ended by the system (SIGTERM at a log-out or a shutdown, SIGHUP
// when the session goes away) ends as 終了 does, without a box to answer: the
// open screen stores what was typed, a dialog or box open then closes as its
// cancel closes it, the process exits normally, and the report is left
// whole with no lock of ours beside it. The program is this test program run
// again with a report open in the main window, as the program opens one,
// watching the signals as the program's start does.
#include "desktop/DesktopTreeTest.h"
#include "shell/ProgramFolderFixture.h"

#include "platform/controls/ImText.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MessageBox.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/controls/TreeView.h"
#include "shell/StartUp.h"
#include "shell/SystemEnd.h"
#include "shell/frmHome.h"
#include "shell/frmMain.h"
#include "support/LineProcess.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/types.h>

namespace {

constexpr char kSystemEndChild[] = "QS_SYSTEM_END_CHILD";
constexpr char kSystemEndHomeChild[] = "QS_SYSTEM_END_HOME_CHILD";
constexpr char kSystemEndStartChild[] = "QS_SYSTEM_END_START_CHILD";

// What is open when the signal comes. Underway: a save has begun its
// transaction and waits (events go on), so the end waits for it.
enum class OpenAtEnd { Screen, Dialog, Box, Underway };

struct SystemEnding {
    const char* name;
    int signal;
    OpenAtEnd open;
};

void sayToTest(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// From here on as the program runs: real boxes, nobody to answer them, the
// system's signals watched. The test learns where the program's files are.
void runAsTheProgram(const QByteArray& where)
{
    ui::setMsgHandler({});
    ui::installMessageBoxes();
    SystemEnd::watch();
    sayToTest(where);
}

// `line` said to the test once `there` holds, looked at as events go on
// while `timer` runs.
void sayWhen(QTimer& timer, const QByteArray& line, std::function<bool()> there)
{
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&timer, line, there = std::move(there)] {
        if (there()) {
            timer.stop();
            sayToTest(line);
        }
    });
}

// The program with the report: the cover screen, "77" typed as its 整理番号,
// and, as asked, the options dialog or 再計算's question open over it.
// A test of these runs only as the child process its test starts.
template <class Base, const char* Child>
class ChildProgram : public Base {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(Child))
            GTEST_SKIP() << "run by the tests of the program ended by the system";
        Base::SetUp();
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsEmpty(Child))
            Base::TearDown();
    }
};

class SystemEndProgram : public ChildProgram<DesktopTreeTest, kSystemEndChild> {};

TEST_F(SystemEndProgram, Run)
{
    const OpenAtEnd open = OpenAtEnd(qEnvironmentVariableIntValue(kSystemEndChild) - 1);
    window.main->confirmClose = true;
    ReportScreenFrame* cover = openScreen(QStringLiteral("frmH10"));
    ASSERT_NE(cover, nullptr);
    ctl::ImText* typed = cover->ImText1[17];
    cover->ScrollToControl(typed);
    desktop::click(typed);
    ASSERT_TRUE(desktop::waitFocus(typed));
    desktop::type(QStringLiteral("77"));
    ASSERT_EQ(typed->text(), QStringLiteral("77"));
    QToolButton* recalc = window.toolButton(QStringLiteral("ID_再計算"));
    ASSERT_NE(recalc, nullptr);
    QToolButton* options = window.toolButton(QStringLiteral("ID_TOOL_OPTION"));
    ASSERT_NE(options, nullptr);

    runAsTheProgram("data=" + QDir(data).canonicalPath().toUtf8());
    QTimer ready;
    sayWhen(ready, "ready", [open] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool there = open == OpenAtEnd::Screen   ? modal == nullptr
                           : open == OpenAtEnd::Dialog ? qobject_cast<QDialog*>(modal) && !qobject_cast<QMessageBox*>(modal)
                                                       : qobject_cast<QMessageBox*>(modal) != nullptr;
        return there && QApplication::activeWindow();
    });
    ready.start();
    // A save underway: a row written in its transaction, not yet committed,
    // while events go on; the end waits for it ("ending" once it does).
    dao::Database report;
    QTimer ending;
    sayWhen(ending, "ending", [this] { return window.main->EndingBySystem(); });
    if (open == OpenAtEnd::Underway) {
        ready.stop();
        QTimer::singleShot(0, [&] {
            report = dao::Database::open(data + QStringLiteral("/QsHyoka.mdb"));
            report.beginTrans();
            report.execute(QStringLiteral("CREATE TABLE T_HALF (F_CODE INTEGER)"));
            report.execute(QStringLiteral("INSERT INTO T_HALF (F_CODE) VALUES (1)"));
            ending.start();
            sayToTest("ready");
            QEventLoop underway;
            underway.exec();
        });
    }
    // The user's click comes while the program waits in its main loop.
    QTimer::singleShot(0, [&] {
        if (open == OpenAtEnd::Dialog)
            desktop::click(options);
        else if (open == OpenAtEnd::Box)
            desktop::click(recalc);
    });
    QApplication::exec();
    sayToTest("ended");
    // The program's end: what its main's return runs.
    std::exit(0);
}

// The program at its home screen, folder A of the data folder chosen in the
// folder tree and 削除 clicked: the question whether to move A to the trash
// (its default "Yes") is open when the signal comes.
class SystemEndHomeProgram : public ChildProgram<ProgramFolderTest, kSystemEndHomeChild> {};

TEST_F(SystemEndHomeProgram, Run)
{
    stageKihon();
    const QString folderA = app + QStringLiteral("Dat/A");
    ASSERT_TRUE(QDir().mkpath(folderA));
    frmMain* main = Main();
    ASSERT_NE(main, nullptr);
    main->confirmClose = true;
    ASSERT_TRUE(desktop::waitActive(main));
    auto* home = qobject_cast<frmHome*>(FindLoadedForm(QStringLiteral("frmHome")));
    ASSERT_NE(home, nullptr);
    ctl::TreeView* tree = home->FolderTree();
    QString key = RootFolder();
    if (!key.endsWith(QLatin1Char('/')))
        key += QLatin1Char('/');
    QTreeWidgetItem* folder = tree->node(key + QStringLiteral("A"));
    ASSERT_NE(folder, nullptr);
    tree->scrollToItem(folder);
    desktop::click(tree->viewport(), tree->visualItemRect(folder).center());
    ASSERT_TRUE(desktop::waitUntil([&] { return tree->selectedNode() == folder; }));
    runAsTheProgram("data=" + QDir(folderA).canonicalPath().toUtf8());
    QTimer ready;
    sayWhen(ready, "ready", [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->text().contains(QStringLiteral("ごみ箱に移しますか")) && QApplication::activeWindow();
    });
    ready.start();
    // 削除 of the folder tree's menu.
    QTimer::singleShot(0, [&] {
        const QPoint at = tree->visualItemRect(folder).center();
        desktop::rightPress(tree->viewport(), at);
        desktop::rightRelease(tree->viewport(), at);
        if (!desktop::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5000))
            return;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* a : menu ? menu->actions() : QList<QAction*>())
            if (a->text() == QStringLiteral("削除(&D)"))
                desktop::click(menu, menu->actionGeometry(a).center());
    });
    QApplication::exec();
    sayToTest("ended");
    std::exit(0);
}

// The program's start as its main runs it, watching the signals from the
// first: the options dialog open at the start (a folder that cannot be
// made) or over the home screen (its tool clicked), or a signal already
// come before the start (the main loop not yet running).
enum class AtStart { OptionsOpen, OptionsOverHome, SignalBeforeTheLoop };

class SystemEndStartProgram : public ChildProgram<ProgramFolderTest, kSystemEndStartChild> {};

TEST_F(SystemEndStartProgram, Run)
{
    const AtStart at = AtStart(qEnvironmentVariableIntValue(kSystemEndStartChild) - 1);
    stageKihon();
    if (at == AtStart::OptionsOpen) {
        QFile blocker(app + QStringLiteral("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        WriteIni(QStringLiteral("frmMain"), QStringLiteral("RootFolder"), defStyle(), app + QStringLiteral("blocker/Dat"));
    }
    runAsTheProgram("app=" + QDir(app).canonicalPath().toUtf8());
    QTimer ready;
    sayWhen(ready, "ready", [] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->objectName() == QStringLiteral("frmOptions") && QApplication::activeWindow() == modal;
    });
    if (at == AtStart::SignalBeforeTheLoop)
        ::raise(SIGTERM);
    else
        ready.start();
    frmMain* main = Main();
    if (main && SystemEnd::received())
        main->EndBySystem();
    if (main && at == AtStart::OptionsOverHome)
        QTimer::singleShot(0, [main] {
            ASSERT_TRUE(desktop::waitActive(main));
            for (auto* b : main->findChildren<QToolButton*>())
                if (b->defaultAction() == main->Tool(QStringLiteral("ID_TOOL_OPTION")) && b->isVisible()) {
                    desktop::click(b);
                    return;
                }
            FAIL() << "no options tool";
        });
    const int code = main ? QApplication::exec() : 0;
    sayToTest("ended");
    std::exit(code);
}

// A child of this test program, run with env set to value.
void startChild(LineProcess& program, const char* env, int value, const char* filter)
{
    program.p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QString::fromLatin1(env), QString::number(value));
    program.p->setProcessEnvironment(e);
    program.p->setProgram(QCoreApplication::applicationFilePath());
    program.p->setArguments({QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    program.p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.p->start();
    ASSERT_TRUE(program.p->waitForStarted());
}

// The child program's own temporary folder (qstest-*), which its end leaves.
void removeChildsFolder(const QString& made)
{
    const QFileInfo folder(made);
    if (folder.fileName().startsWith(QLatin1String("qstest-")))
        QDir(folder.absoluteFilePath()).removeRecursively();
}

// A question open when the signal comes is answered as nobody's answer is:
// Cancel, else No, never its default "Yes".
TEST(SystemEndHomeTest, TheDeleteQuestionOpenAtTheEndLeavesTheFolder)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    LineProcess program;
    ASSERT_NO_FATAL_FAILURE(startChild(program, kSystemEndHomeChild, 1, "SystemEndHomeProgram.Run"));
    const QString folder = QString::fromUtf8(program.waitFor("data="));
    ASSERT_NE(folder, QStringLiteral("timeout"));
    ASSERT_EQ(program.waitFor("ready"), "");
    ::kill(pid_t(program.p->processId()), SIGTERM);
    EXPECT_EQ(program.waitFor("ended"), "");
    ASSERT_TRUE(program.p->state() == QProcess::NotRunning || program.p->waitForFinished(60000));
    EXPECT_EQ(program.p->exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the folder stays where it was";
    removeChildsFolder(QDir(folder + QStringLiteral("/../../..")).canonicalPath());  // …/qstest-*/prog/Dat/A
}

class SystemEndTest : public ::testing::TestWithParam<SystemEnding> {};

TEST_P(SystemEndTest, TheProgramEndsAs終了DoesAndLeavesNoLockBehind)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    LineProcess program;
    ASSERT_NO_FATAL_FAILURE(startChild(program, kSystemEndChild, int(GetParam().open) + 1, "SystemEndProgram.Run"));
    const QString data = QString::fromUtf8(program.waitFor("data="));
    ASSERT_NE(data, QStringLiteral("timeout"));
    ASSERT_EQ(program.waitFor("ready"), "");
    const QString path = data + QStringLiteral("/QsHyoka.mdb");
    const QString lock = dao::DbLockFile::lockPathOf(path);
    ASSERT_TRUE(QFileInfo::exists(lock));

    ::kill(pid_t(program.p->processId()), GetParam().signal);
    EXPECT_EQ(program.waitFor("ended"), "");
    // Finished already, or once its end is through.
    ASSERT_TRUE(program.p->state() == QProcess::NotRunning || program.p->waitForFinished(60000));
    EXPECT_EQ(program.p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.p->exitCode(), 0);

    const QStringList beside = QDir(data).entryList({QStringLiteral("QsHyoka.mdb*")}, QDir::Files);
    EXPECT_EQ(beside, QStringList{QStringLiteral("QsHyoka.mdb")}) << "no lock, no journal";
    dao::Database db = dao::Database::open(path);
    EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0).toString(), QStringLiteral("ok"));
    dao::Recordset typed = db.openSnapshot(QStringLiteral("SELECT F_SEIRI_NO FROM T_HYODAI"));
    ASSERT_FALSE(typed.eof());
    EXPECT_EQ(typed.value(0).toString(), QStringLiteral("77")) << "stored as 終了 stores it";
    db.close();
    removeChildsFolder(QFileInfo(data).absolutePath());
}

const SystemEnding kSystemEndings[] = {
    {"TermWithTheScreen", SIGTERM, OpenAtEnd::Screen},
    {"HangUpWithTheScreen", SIGHUP, OpenAtEnd::Screen},
    {"TermWithADialogOpen", SIGTERM, OpenAtEnd::Dialog},
    {"TermWithABoxOpen", SIGTERM, OpenAtEnd::Box},
};

INSTANTIATE_TEST_SUITE_P(Signals, SystemEndTest, ::testing::ValuesIn(kSystemEndings),
                         [](const ::testing::TestParamInfo<SystemEnding>& info) { return std::string(info.param.name); });

// The database locks left anywhere under folder.
QStringList locksUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*.lock")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// A second signal while the first end waits for a save underway ends the
// program at once; its lock goes all the same, and the save's half is
// undone: the file is whole, without what that save had begun.
TEST(SystemEndTwiceTest, ASecondSignalEndsAtOnceAndLetsTheLockGo)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    const struct {
        const char* what;
        int first;
        int second;
    } cases[] = {
        {"TERM, TERM", SIGTERM, SIGTERM},
        {"HUP, TERM", SIGHUP, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineProcess program;
        ASSERT_NO_FATAL_FAILURE(
            startChild(program, kSystemEndChild, int(OpenAtEnd::Underway) + 1, "SystemEndProgram.Run"));
        const QString data = QString::fromUtf8(program.waitFor("data="));
        ASSERT_NE(data, QStringLiteral("timeout"));
        ASSERT_EQ(program.waitFor("ready"), "");
        const QString path = data + QStringLiteral("/QsHyoka.mdb");
        const QString lock = dao::DbLockFile::lockPathOf(path);
        ASSERT_TRUE(QFileInfo::exists(lock));
        ::kill(pid_t(program.p->processId()), c.first);
        ASSERT_EQ(program.waitFor("ending"), "");
        ::kill(pid_t(program.p->processId()), c.second);
        ASSERT_TRUE(program.p->state() == QProcess::NotRunning || program.p->waitForFinished(60000));
        EXPECT_EQ(program.p->exitStatus(), QProcess::CrashExit) << "ended by the signal";

        EXPECT_FALSE(QFileInfo::exists(lock)) << "its lock let go";
        dao::Database db = dao::Database::open(path);
        EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0).toString(), QStringLiteral("ok"));
        EXPECT_TRUE(db.openSnapshot(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'T_HALF'")).eof())
            << "the save begun is undone";
        // What its journal left beside the file is no obstacle to the next save.
        db.beginTrans();
        db.execute(QStringLiteral("CREATE TABLE T_AFTER (F_CODE INTEGER)"));
        db.commitTrans();
        db.close();
        EXPECT_EQ(QDir(data).entryList({QStringLiteral("QsHyoka.mdb*")}, QDir::Files),
                  QStringList{QStringLiteral("QsHyoka.mdb")});
        removeChildsFolder(QFileInfo(data).absolutePath());
    }
}

// A signal at the start, with a dialog of the start open or before the main
// loop runs, is not lost: the dialog closes as its cancel closes it and the
// program ends normally, leaving no lock behind.
TEST(SystemEndStartTest, ASignalAtTheStartEndsTheProgramAndLeavesNoLock)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    const struct {
        const char* what;
        AtStart at;
        int signal;
    } cases[] = {
        {"the options open at the start, TERM", AtStart::OptionsOpen, SIGTERM},
        {"the options open at the start, HUP", AtStart::OptionsOpen, SIGHUP},
        {"the options open over the home screen, TERM", AtStart::OptionsOverHome, SIGTERM},
        {"TERM before the main loop runs", AtStart::SignalBeforeTheLoop, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LineProcess program;
        ASSERT_NO_FATAL_FAILURE(startChild(program, kSystemEndStartChild, int(c.at) + 1, "SystemEndStartProgram.Run"));
        const QString app = QString::fromUtf8(program.waitFor("app="));
        ASSERT_NE(app, QStringLiteral("timeout"));
        if (c.signal) {
            ASSERT_EQ(program.waitFor("ready"), "");
            ::kill(pid_t(program.p->processId()), c.signal);
        }
        EXPECT_EQ(program.waitFor("ended"), "");
        ASSERT_TRUE(program.p->state() == QProcess::NotRunning || program.p->waitForFinished(60000));
        EXPECT_EQ(program.p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.p->exitCode(), 0);
        EXPECT_EQ(locksUnder(app), QStringList());
        removeChildsFolder(QFileInfo(app).absolutePath());  // …/qstest-*/prog
    }
}

}  // namespace
