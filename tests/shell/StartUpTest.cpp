#include "ProgramFolderFixture.h"
#include "shell/InstanceLock.h"
#include "shell/ProgramIcon.h"
#include "shell/StartUp.h"
#include "support/ReadOnlyTree.h"
#include "support/ScopedEnv.h"

#include <QLockFile>
#include <QDateTime>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QTimer>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

TEST_F(ProgramFolderTest, WithoutTheTemplateMasterTheStartEndsWithTheThreeLineBox)
{
    EXPECT_EQ(Main(), nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(boxes.last().text, QStringLiteral("『") + app + QStringLiteral("Kihon/』が存在しません。\r\n"
                                                                    "Ver1.3.25以降のシステムがインストールされていません。\r\n"
                                                                    "これ以上動作できませんので処理を終了します。"));
    EXPECT_EQ(frmMain::instance(), nullptr);
    // DefaultMst.ini is written before the check; no folder setting is.
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("DefaultMst.ini")));
    EXPECT_FALSE(QFileInfo::exists(defStyle()));
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("Mst")));
}

TEST_F(ProgramFolderTest, WithoutDefStyleTheFixedFoldersAndCopiesAreMadeAndQuitWritesThem)
{
    stageKihon();
    frmMain* w = Main();
    ASSERT_NE(w, nullptr) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("クエルボ"));
    for (const char* f : {"Dat", "Mst", "MstH01", "TmpFolder", "Trash", "Tmp", "Option"})
        EXPECT_TRUE(QFileInfo(app + QString::fromUtf8(f)).isDir()) << f;
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("Mst/QsMST.mdb")));
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("Option/00/QsHyoka.mdb")));
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("Option/20/QsHyoka.mdb")));
    // The home screen takes the data root when no data folder was stored.
    EXPECT_EQ(DatFolder(), app + QStringLiteral("Dat/"));
    EXPECT_EQ(RootFolder(), app + QStringLiteral("Dat/"));
    EXPECT_TRUE(w->Tool(QStringLiteral("ID_重複起動チェックを行う"))->isChecked());
    EXPECT_EQ(GetAppSetting(QStringLiteral("Brinmor"), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                            QStringLiteral("AppPath"), QString()),
              app.chopped(1));

    // Quit: the question, then the folder keys and the window's place.
    boxes.answer(ui::MsgResult::Cancel);
    w->close();
    EXPECT_NE(frmMain::instance(), nullptr);
    EXPECT_EQ(boxes.last().text, QStringLiteral("クエルボを終了します。よろしいですか？"));
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("WindowPos.ini")));
    boxes.answer(ui::MsgResult::Ok);
    w->close();
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("RootFolder")), app + QStringLiteral("Dat/"));
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("DatFolder")), app + QStringLiteral("Dat/"));
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("MstFolder")), app + QStringLiteral("Mst/"));
    EXPECT_EQ(iniValue(QStringLiteral("frmMain"), QStringLiteral("MstH01Folder")), QStringLiteral("<none>"));
    const QString pos = app + QStringLiteral("WindowPos.ini");
    EXPECT_NE(ReadIni(QStringLiteral("frmMain"), QStringLiteral("FormState"), pos, QString()), QString());
    EXPECT_NE(ReadIni(QStringLiteral("frmMain.Docks"), QStringLiteral("Count"), pos, QString()), QString());
}

// An installed program folder is read-only: the start works in the user's copy
// of it, under the program's name in the user's data folder, and writes
// nothing where the program is installed, also on quitting.
TEST_F(ProgramFolderTest, AReadOnlyProgramFolderIsWorkedInThroughTheUsersCopy)
{
    stageKihon();
    ScopedEnv data("XDG_DATA_HOME", dir.file(QStringLiteral("data")).toLocal8Bit());
    const QString user = dir.file(QStringLiteral("data/")) +
                         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QLatin1Char('/');
    ReadOnlyTree readOnly(app);
    const QStringList installed = ReadOnlyTree::snapshot(app);

    frmMain* w = Main();
    ASSERT_NE(w, nullptr) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(AppFolder(), user);
    EXPECT_EQ(KihonFolder(), user + QStringLiteral("Kihon/"));
    for (const char* f : {"Dat", "Mst", "MstH01", "TmpFolder", "Trash", "Tmp", "Option"})
        EXPECT_TRUE(QFileInfo(user + QString::fromUtf8(f)).isDir()) << f;
    for (const char* f : {"DefaultMst.ini", "Mst/QsMST.mdb", "Option/00/QsHyoka.mdb", "Option/20/QsHyoka.mdb"})
        EXPECT_TRUE(QFileInfo::exists(user + QString::fromUtf8(f))) << f;

    boxes.answer(ui::MsgResult::Ok);
    w->close();
    EXPECT_EQ(ReadIni(QStringLiteral("frmMain"), QStringLiteral("MstFolder"), user + QStringLiteral("DefStyle.ini"),
                      QString()),
              user + QStringLiteral("Mst/"));
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("WindowPos.ini")));
    EXPECT_EQ(ReadOnlyTree::snapshot(app), installed);
}

TEST_F(ProgramFolderTest, ASecondStartIsRefusedWhileTheCheckIsOnAndAllowedWithZero)
{
    stageKihon();
    // Another instance of this program folder holds the lock.
    QLockFile other(InstanceLockPath(app));
    ASSERT_TRUE(other.tryLock(0));

    EXPECT_EQ(Main(), nullptr);
    EXPECT_EQ(boxes.last().text, QStringLiteral("クエルボは既に起動されています。"));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);

    WriteIni(QStringLiteral("frmMain"), QStringLiteral("STARTCHECK"), defStyle(), QStringLiteral("0"));
    boxes.clear();
    frmMain* w = Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(w->Tool(QStringLiteral("ID_重複起動チェックを行う"))->isChecked());
}

// Another user of this machine ran the program from the same folder and it
// ended (killed) leaving its lock, which this user may not remove: this
// user's start is no second start.
TEST_F(ProgramFolderTest, AnotherUsersEndedProgramDoesNotStopThisUsersStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to start a process as another user";
    ReleaseInstanceLock();
    // An installed program folder, which every user reads.
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readable));
    ASSERT_TRUE(QFile::setPermissions(app, readable));
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        QLockFile lock(InstanceLockPath(app));
        ::_exit(lock.tryLock(0) ? 0 : 1);  // ends holding it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(InstanceLockPath(app)));

    const pid_t user = ::fork();
    ASSERT_GE(user, 0);
    if (user == 0) {
        const uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        const bool first = AcquireInstanceLock(app) == InstanceLockState::Held;
        ReleaseInstanceLock();
        ::_exit(first ? 0 : 1);
    }
    ASSERT_EQ(::waitpid(user, &status, 0), user);
    QFile::remove(InstanceLockPath(app));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// What lies where this user's locks go in the shared temporary folder and is
// not a folder of this user's (another user may have put it there) neither
// refuses every start nor is written through: the start goes on and says so.
TEST_F(ProgramFolderTest, ALockFolderNotTheUsersOwnIsNeitherWrittenThroughNorAStop)
{
    stageKihon();
    ReleaseInstanceLock();
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("tmp"))));
    ScopedEnv tmp("TMPDIR", dir.file(QStringLiteral("tmp")).toLocal8Bit());
    const QString folder = InstanceLockFolder();
    ASSERT_TRUE(folder.startsWith(dir.file(QStringLiteral("tmp/"))));
    const QString elsewhere = dir.file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString told = QStringLiteral("『") + folder +
                         QStringLiteral("』に重複起動チェックのロックを作成できないため、チェックを行わずに起動します。\r\n"
                                        "別のユーザーが作成したファイルやフォルダがこの名前にある場合は、管理者に削除を依頼してください。");
    enum class Put { LinkToAFolder, File, FolderOfAnotherUser };
    for (const Put put : {Put::LinkToAFolder, Put::File, Put::FolderOfAnotherUser}) {
        SCOPED_TRACE(static_cast<int>(put));
        if (!QFile::remove(folder))
            QDir().rmdir(folder);
        switch (put) {
        case Put::LinkToAFolder:
            ASSERT_TRUE(QFile::link(elsewhere, folder));
            break;
        case Put::File: {
            QFile f(folder);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            break;
        }
        case Put::FolderOfAnotherUser:
            if (::geteuid() != 0)
                continue;  // only the superuser gives a folder away
            ASSERT_TRUE(QDir().mkdir(folder));
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
            break;
        }
        boxes.clear();
        frmMain* w = Main();
        ASSERT_NE(w, nullptr) << boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, told);
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
        EXPECT_TRUE(w->Tool(QStringLiteral("ID_重複起動チェックを行う"))->isChecked());
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
        if (put == Put::FolderOfAnotherUser) {
            EXPECT_TRUE(QDir(folder).isEmpty());
        }
        closeMain();
    }
    // With the test switched off there is nothing to tell.
    WriteIni(QStringLiteral("frmMain"), QStringLiteral("STARTCHECK"), defStyle(), QStringLiteral("0"));
    boxes.clear();
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A lock that names no process was left by a start that died while making
// it: it stops no later start. One just made may be being filled by a start
// this moment, so it still counts.
TEST_F(ProgramFolderTest, AnOwnLockNamingNoProcessStopsAStartOnlyWhileNew)
{
    stageKihon();
    ReleaseInstanceLock();
    const QString path = InstanceLockPath(app);
    ASSERT_FALSE(path.isEmpty());
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();

    EXPECT_EQ(Main(), nullptr);
    EXPECT_EQ(boxes.last().text, QStringLiteral("クエルボは既に起動されています。"));

    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();
    boxes.clear();
    ASSERT_NE(Main(), nullptr) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgramFolderTest, AFolderThatCannotBeMadeOpensTheOptionsBeforeTheMainWindow)
{
    stageKihon();
    QFile blocker(app + QStringLiteral("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WriteIni(QStringLiteral("frmMain"), QStringLiteral("RootFolder"), defStyle(), app + QStringLiteral("blocker/Dat"));
    bool optionsShown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("frmOptions") && top->isVisible()) {
                optionsShown = true;
                // ｷｬﾝｾﾙ: settings as they were.
                qobject_cast<QDialog*>(top)->reject();
            }
    });
    poll.start();
    frmMain* w = Main();
    EXPECT_TRUE(optionsShown);
    EXPECT_NE(w, nullptr);
}

// Every window shows the program's own drawing as its icon, at every size a
// desktop asks for, without an icon plugin.
TEST_F(ProgramFolderTest, EveryWindowShowsTheProgramsIcon)
{
    stageKihon();
    QApplication::setWindowIcon(QIcon());
    frmMain* w = Main();
    ASSERT_NE(w, nullptr) << boxes.texts().join(QLatin1Char('|')).toStdString();
    const QIcon icon = ProgramIcon();
    for (int size : {16, 32, 48, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    const QImage ours = icon.pixmap(64, 64).toImage();
    // The house's wall, drawn in the page's blue.
    EXPECT_EQ(ours.pixelColor(25, 40), QColor(0x2b, 0x4a, 0x7a));
    EXPECT_EQ(ours.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(w->windowIcon().pixmap(64, 64).toImage(), ours);
    QDialog dialog;
    EXPECT_EQ(dialog.windowIcon().pixmap(64, 64).toImage(), ours);
    ours.save(QStringLiteral("/tmp/qshyoka-icon.png"));
}
