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
#include <sys/types.h>

namespace {

constexpr char kSystemEndChild[] = "QS_SYSTEM_END_CHILD";
constexpr char kSystemEndHomeChild[] = "QS_SYSTEM_END_HOME_CHILD";

// What is open when the signal comes.
enum class OpenAtEnd { Screen, Dialog, Box };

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

// The program with the report: the cover screen, "77" typed as its 整理番号,
// and, as asked, the options dialog or 再計算's question open over it.
class SystemEndProgram : public DesktopTreeTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(kSystemEndChild))
            GTEST_SKIP() << "run by the tests of the program ended by the system";
        DesktopTreeTest::SetUp();
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsEmpty(kSystemEndChild))
            DesktopTreeTest::TearDown();
    }
};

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

    // From here on as the program runs: real boxes, nobody to answer them.
    ui::setMsgHandler({});
    ui::installMessageBoxes();
    SystemEnd::watch();
    sayToTest("data=" + QDir(data).canonicalPath().toUtf8());
    QTimer ready;
    ready.setInterval(20);
    QObject::connect(&ready, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool there = open == OpenAtEnd::Screen   ? modal == nullptr
                           : open == OpenAtEnd::Dialog ? qobject_cast<QDialog*>(modal) && !qobject_cast<QMessageBox*>(modal)
                                                       : qobject_cast<QMessageBox*>(modal) != nullptr;
        if (there && QApplication::activeWindow()) {
            ready.stop();
            sayToTest("ready");
        }
    });
    ready.start();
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
class SystemEndHomeProgram : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(kSystemEndHomeChild))
            GTEST_SKIP() << "run by the tests of the program ended by the system";
        ProgramFolderTest::SetUp();
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsEmpty(kSystemEndHomeChild))
            ProgramFolderTest::TearDown();
    }
};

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
    ui::setMsgHandler({});
    ui::installMessageBoxes();
    SystemEnd::watch();
    sayToTest("data=" + QDir(folderA).canonicalPath().toUtf8());
    QTimer ready;
    ready.setInterval(20);
    QObject::connect(&ready, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->text().contains(QStringLiteral("ごみ箱に移しますか")) && QApplication::activeWindow()) {
            ready.stop();
            sayToTest("ready");
        }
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

// A question open when the signal comes is answered as nobody's answer is:
// Cancel, else No, never its default "Yes".
TEST(SystemEndHomeTest, TheDeleteQuestionOpenAtTheEndLeavesTheFolder)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    LineProcess program;
    program.p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSystemEndHomeChild), QStringLiteral("1"));
    program.p->setProcessEnvironment(env);
    program.p->setProgram(QCoreApplication::applicationFilePath());
    program.p->setArguments({QStringLiteral("--gtest_filter=SystemEndHomeProgram.Run")});
    program.p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.p->start();
    ASSERT_TRUE(program.p->waitForStarted());
    const QString folder = QString::fromUtf8(program.waitFor("data="));
    ASSERT_NE(folder, QStringLiteral("timeout"));
    ASSERT_EQ(program.waitFor("ready"), "");
    ::kill(pid_t(program.p->processId()), SIGTERM);
    EXPECT_EQ(program.waitFor("ended"), "");
    ASSERT_TRUE(program.p->state() == QProcess::NotRunning || program.p->waitForFinished(60000));
    EXPECT_EQ(program.p->exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "the folder stays where it was";
    // The program's own temporary folder (…/qstest-*/prog/Dat/A), which its end leaves.
    const QFileInfo made(QDir(folder + QStringLiteral("/../../..")).canonicalPath());
    if (made.fileName().startsWith(QLatin1String("qstest-")))
        QDir(made.absoluteFilePath()).removeRecursively();
}

class SystemEndTest : public ::testing::TestWithParam<SystemEnding> {};

TEST_P(SystemEndTest, TheProgramEndsAs終了DoesAndLeavesNoLockBehind)
{
    ASSERT_TRUE(desktop::available()) << "run by tests/support/with_desktop.sh";
    LineProcess program;
    program.p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSystemEndChild), QString::number(int(GetParam().open) + 1));
    program.p->setProcessEnvironment(env);
    program.p->setProgram(QCoreApplication::applicationFilePath());
    program.p->setArguments({QStringLiteral("--gtest_filter=SystemEndProgram.Run")});
    program.p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.p->start();
    ASSERT_TRUE(program.p->waitForStarted());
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
    // The program's own temporary folder, which its end leaves.
    const QFileInfo made(QFileInfo(data).absolutePath());
    if (made.fileName().startsWith(QLatin1String("qstest-")))
        QDir(made.absoluteFilePath()).removeRecursively();
}

const SystemEnding kSystemEndings[] = {
    {"TermWithTheScreen", SIGTERM, OpenAtEnd::Screen},
    {"HangUpWithTheScreen", SIGHUP, OpenAtEnd::Screen},
    {"TermWithADialogOpen", SIGTERM, OpenAtEnd::Dialog},
    {"TermWithABoxOpen", SIGTERM, OpenAtEnd::Box},
};

INSTANTIATE_TEST_SUITE_P(Signals, SystemEndTest, ::testing::ValuesIn(kSystemEndings),
                         [](const ::testing::TestParamInfo<SystemEnding>& info) { return std::string(info.param.name); });

}  // namespace
