#include "transfer/archive/BackupLzh.h"
#include "transfer/archive/FilePieces.h"
#include "transfer/archive/RestoreLzh.h"
#include "transfer/legacy/ConvertJet.h"

#include "ArchiveSetFixture.h"
#include "common/AppFolder.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/notice/BeepCounter.h"
#include "platform/jet/JetFixtures.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/text/Cp932.h"
#include "support/FileContents.h"
#include "support/LhaCraft.h"
#include "support/LhaPack.h"
#include "support/ScopedEnv.h"
#include "support/ShellScript.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>

namespace {

using archive_test::noise;

const QString kSet = QStringLiteral("QsQuelboHyoka");
const QString kNotFirst = QStringLiteral(" にはバックアップファイルは存在しないか、１枚目のディスクではありません！");
const QString kRestoreFailed = QStringLiteral("復元に失敗しました。");

QString restorePrompt(const QString& place, int n)
{
    return place + QStringLiteral("に ") + QString::number(n) +
           QStringLiteral("枚目のディスクをセットして[OK]をクリックして下さい。");
}

QString pieceOf(int n) { return kSet + QStringLiteral(".%1").arg(n, 3, 10, QLatin1Char('0')); }

// Files with Japanese names, as a data folder holds them.
// Whether `dir` was made and lies on another volume than `than`.
bool onAnotherVolume(const QTemporaryDir& dir, const QString& than)
{
    struct stat a {};
    struct stat b {};
    return dir.isValid() && ::stat(QFile::encodeName(dir.path()).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(than).constData(), &b) == 0 && a.st_dev != b.st_dev;
}

QMap<QString, QByteArray> japaneseFiles()
{
    return {{QStringLiteral("評価書１.mdb"), noise(40000, 21)},
            {QStringLiteral("土地 明細.txt"), cp932::encode(QStringLiteral("本件土地は、標準画地である。\r\n"))},
            {QStringLiteral("ｶﾅ写真.jpg"), noise(25000, 22)}};
}

class RestoreLzhTest : public ::testing::Test {
public:  // the case tables' set makers reach in
    void SetUp() override
    {
        previousAppFolder = AppFolder();
        SetAppFolder(app);
        QDir().mkpath(app);
        QDir().mkpath(place);
        media.onDisk = [this](int n) { archive_test::insertDisk(drive, shelf, n); };
    }
    void TearDown() override { SetAppFolder(previousAppFolder); }

    // Cuts an archive into pieces of `pieceSize` bytes, one a disk, with the
    // list file (or the given bytes) on the first; gives the disk count.
    int shelveArchive(const QByteArray& archive, std::int32_t pieceSize, const QByteArray& list = QByteArray())
    {
        const QString work = tmp.file(QStringLiteral("work"));
        QDir().mkpath(work);
        writeFileContents(work + "/" + kSet + ".lzh", archive);
        QString folder = work;
        std::int16_t mode = 2;
        int pieces = 0;
        if (SplitFileToParts(work + "/" + kSet + ".lzh", folder, mode, pieceSize, &pieces) == -4) {
            QFile::copy(work + "/" + kSet + ".lzh", work + "/" + pieceOf(0));
            pieces = 1;
        }
        for (int n = 1; n <= pieces; ++n) {
            QDir().mkpath(disk(n));
            QFile::rename(work + "/" + pieceOf(n - 1), disk(n) + pieceOf(n - 1));
        }
        writeFileContents(disk(1) + kSet + ".LST", list.isNull() ? archiveListFile(pieces) : list);
        return pieces;
    }

    QByteArray packed(const QMap<QString, QByteArray>& files)
    {
        std::vector<std::pair<QString, QByteArray>> members;
        for (auto it = files.begin(); it != files.end(); ++it)
            members.emplace_back(it.key(), it.value());
        const QString path = tmp.file(QStringLiteral("packed.lzh"));
        EXPECT_TRUE(lha_pack::writeArchive(path, members));
        return fileContents(path);
    }

    void fillDestination(const QMap<QString, QByteArray>& files)
    {
        for (auto it = files.begin(); it != files.end(); ++it) {
            QDir().mkpath(QFileInfo(dest + "/" + it.key()).path());
            writeFileContents(dest + "/" + it.key(), it.value());
        }
    }

    // No disks on the shelf; a destination holding the only copy of a report and a sub-folder.
    void emptyShelfAndOldDestination()
    {
        QDir(shelf).removeRecursively();
        QDir(place).removeRecursively();
        QDir().mkpath(place);
        fillDestination({{"QsHyoka.mdb", "the only copy"}, {"sub/keep.txt", "kept"}});
    }

    ArchiveStatus restore(const QString& source = QString())
    {
        archive_test::insertDisk(drive, shelf, 1);
        return RestoreLzh(source.isEmpty() ? drive : source, dest, kSet, &media);
    }

    // The destination after a restore, but for the joined archive, which
    // stays beside the files it held.
    QMap<QString, QByteArray> restoredFiles() const
    {
        QMap<QString, QByteArray> files = archive_test::snapshot(dest);
        EXPECT_TRUE(files.contains(kSet + ".lzh")) << "the joined archive";
        files.remove(kSet + ".lzh");
        return files;
    }

    QString disk(int n) const { return shelf + QStringLiteral("/disk") + QString::number(n) + QLatin1Char('/'); }
    QString restBack() const { return app + QStringLiteral("/RestBack/"); }

    // Runs body in a child with a mount table of its own, once mountIt has
    // mounted what it needs there: 0 when the body's expectations held, 77
    // where nothing may be mounted.
    static int inOwnMountTable(const std::function<bool()>& mountIt, const std::function<void()>& body)
    {
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child < 0)
            return -1;
        if (child == 0) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                !mountIt())
                ::_exit(77);
            body();
            std::fflush(stdout);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    TempDir tmp;
    QString app = tmp.file(QStringLiteral("app"));
    QString drive = tmp.file(QStringLiteral("drive"));
    QString shelf = tmp.file(QStringLiteral("shelf"));
    QString place = tmp.file(QStringLiteral("place"));
    QString dest = tmp.file(QStringLiteral("place/data"));
    QString previousAppFolder;
    ui::MsgRecorder boxes;
    ui::BeepCounter beeps;
    archive_test::ScriptedMedia media;
};

TEST_F(RestoreLzhTest, AThreeDiskSetWithJapaneseNamesComesBackByteForByte)
{
    // Written by the set writer onto three disks.
    const QString data = tmp.file(QStringLiteral("source"));
    QDir().mkpath(data);
    const QMap<QString, QByteArray> files = japaneseFiles();
    for (auto it = files.begin(); it != files.end(); ++it)
        writeFileContents(data + "/" + it.key(), it.value());
    {
        ui::MsgRecorder writerBoxes;
        archive_test::ScriptedMedia writerMedia;
        int set = 1;
        writerMedia.onDisk = [&](int n) {
            archive_test::ejectDisk(drive, shelf, n - 1);
            set = n;
        };
        QDir().mkpath(drive);
        QString list;
        ASSERT_EQ(BackupLzh(data, drive, kSet, 0.03, list, 0, &writerMedia), ArchiveStatus::Done);
        archive_test::ejectDisk(drive, shelf, set);
        ASSERT_EQ(archive_test::diskCountOnShelf(shelf), 3);
    }

    // The source as passed, with its "/", is named so in the prompts.
    ASSERT_EQ(restore(drive + "/"), ArchiveStatus::Done);
    EXPECT_EQ(boxes.texts(), (QStringList{restorePrompt(drive + "/", 2), restorePrompt(drive + "/", 3)}));
    EXPECT_EQ(restoredFiles(), files);
    // Nothing is left beside the destination.
    EXPECT_EQ(QDir(place).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"data"});
    // The pieces stay in the collection folder; the archive joined of them lies in the destination.
    EXPECT_TRUE(QFileInfo::exists(restBack() + pieceOf(2)));
    EXPECT_FALSE(QFileInfo::exists(restBack() + kSet + ".lzh"));
}

TEST_F(RestoreLzhTest, AOneDiskSetJoinsWhatTheFirstDiskHolds)
{
    const QMap<QString, QByteArray> files = japaneseFiles();
    ASSERT_EQ(shelveArchive(packed(files), 1000000), 1);
    // A stray piece 001 on the only disk is joined behind 000 (the reader ignores what follows the end mark).
    writeFileContents(disk(1) + pieceOf(1), "trailing");
    writeFileContents(disk(1) + "readme.txt", "other file");
    writeFileContents(restBack() + "old.bin", "from an earlier run");

    ASSERT_EQ(restore(), ArchiveStatus::Done);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(restoredFiles(), files);
    EXPECT_EQ(fileContents(dest + "/" + kSet + ".lzh"), fileContents(disk(1) + pieceOf(0)) + "trailing");
    EXPECT_EQ(fileContents(restBack() + "readme.txt"), QByteArray("other file"));
    EXPECT_FALSE(QFileInfo::exists(restBack() + "old.bin"));
}

// A file of the set named like the joined archive is restored in its place;
// the joined archive then stays with the pieces.
TEST_F(RestoreLzhTest, AFileNamedLikeTheJoinedArchiveIsRestoredInItsPlace)
{
    QMap<QString, QByteArray> files = japaneseFiles();
    files.insert(kSet + ".lzh", "a file of the set");
    const QByteArray archive = packed(files);
    shelveArchive(archive, 1000000);
    ASSERT_EQ(restore(), ArchiveStatus::Done);
    EXPECT_EQ(archive_test::snapshot(dest), files);
    EXPECT_EQ(fileContents(restBack() + kSet + ".lzh"), archive);
}

// The collection folder is emptied before the pieces are gathered: a set
// lying in it, or a destination that is that folder, is refused before
// anything is deleted, saying why.
TEST_F(RestoreLzhTest, TheCollectionFolderIsNeitherSourceNorDestination)
{
    const QMap<QString, QByteArray> files = japaneseFiles();
    ASSERT_EQ(shelveArchive(packed(files), 1000000), 1);
    QDir().mkpath(restBack());
    for (const QString& name : QDir(disk(1)).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(disk(1) + name, restBack() + name));
    const QStringList setFiles = QDir(restBack()).entryList(QDir::Files);

    for (const QString& source : {restBack(), restBack() + QStringLiteral("../RestBack")}) {
        boxes.clear();
        ASSERT_EQ(RestoreLzh(source, dest, kSet, &media), ArchiveStatus::Failed);
        ASSERT_EQ(boxes.count(), 1);
        // One reason, in the form of the other reasons on the second line.
        EXPECT_EQ(boxes.texts()[0], QStringLiteral("復元に失敗しました。\r\n") + restBack() +
                                        QStringLiteral(" は復元の作業に使うフォルダのため、指定できません"));
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
        EXPECT_EQ(QDir(restBack()).entryList(QDir::Files), setFiles);
    }

    boxes.clear();
    ASSERT_EQ(RestoreLzh(drive, restBack(), kSet, &media), ArchiveStatus::Failed);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(QDir(restBack()).entryList(QDir::Files), setFiles);
}

TEST_F(RestoreLzhTest, TheCountIsReadFromTheFourthLineAndNamesInEitherCase)
{
    const QMap<QString, QByteArray> files = japaneseFiles();
    const QByteArray list = "AppTitle = x\r\nAppVersion = 1.0.0\r\nFileType = \r\nBackUpDiskCount =   3 disks\r\n";
    ASSERT_EQ(shelveArchive(packed(files), 30000, list), 3);
    // Written by another system in lower case.
    QFile::rename(disk(1) + kSet + ".LST", disk(1) + "qsquelbohyoka.lst");
    QFile::rename(disk(2) + pieceOf(1), disk(2) + "qsquelbohyoka.001");

    ASSERT_EQ(restore(), ArchiveStatus::Done);
    EXPECT_EQ(boxes.texts(), (QStringList{restorePrompt(drive, 2), restorePrompt(drive, 3)}));
    EXPECT_EQ(restoredFiles(), files);
}

TEST_F(RestoreLzhTest, NoQuestionWithoutFilesInTheDestination)
{
    const QMap<QString, QByteArray> files = japaneseFiles();
    shelveArchive(packed(files), 1000000);
    for (const bool subFolder : {false, true}) {
        SCOPED_TRACE(subFolder ? "only a sub-folder" : "empty");
        QDir(dest).removeRecursively();
        QDir().mkpath(dest);
        QMap<QString, QByteArray> expected = files;
        if (subFolder) {
            fillDestination({{"sub/keep.txt", "kept"}});
            expected.insert("sub", "<folder>");
            expected.insert("sub/keep.txt", "kept");
        }
        boxes.clear();
        ASSERT_EQ(restore(), ArchiveStatus::Done);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(restoredFiles(), expected);
    }
}

// A restored file named like a sub-folder the destination keeps (いいえ keeps
// sub-folders) cannot take its place: the restore fails before anything of
// the destination is replaced, naming it.
TEST_F(RestoreLzhTest, AFileNamedLikeAKeptSubFolderFailsBeforeAnythingIsReplaced)
{
    QMap<QString, QByteArray> files = japaneseFiles();
    // Named to come last, after the files that could be moved in.
    files.insert(QStringLiteral("ﾜｸ"), "a file");
    shelveArchive(packed(files), 1000000);
    fillDestination({{QStringLiteral("評価書１.mdb"), "the only copy"}, {"old.txt", "old"}, {QStringLiteral("ﾜｸ/keep.txt"), "kept"}});
    const auto before = archive_test::snapshot(dest);
    boxes.answer(ui::MsgResult::No);
    boxes.answer(ui::MsgResult::Cancel);  // a retry box, were one shown
    ASSERT_EQ(restore(), ArchiveStatus::Failed);
    EXPECT_EQ(archive_test::snapshot(dest), before);
    ASSERT_EQ(boxes.count(), 2) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.texts()[1].startsWith(QStringLiteral("復元に失敗しました。\r\n"))) << boxes.texts()[1].toStdString();
    EXPECT_TRUE(boxes.texts()[1].contains(QStringLiteral("ﾜｸ"))) << boxes.texts()[1].toStdString();
}

TEST_F(RestoreLzhTest, TheAnswerDecidesWhatHappensToTheOldFolder)
{
    const ScopedEnv trash("XDG_DATA_HOME", tmp.file(QStringLiteral("share")).toLocal8Bit());
    const QMap<QString, QByteArray> files = japaneseFiles();
    shelveArchive(packed(files), 1000000);
    const QMap<QString, QByteArray> old = {
        {"old.txt", "old"}, {QStringLiteral("評価書１.mdb"), "old report"}, {"sub/keep.txt", "kept"}};

    struct Case {
        const char* what;
        ui::MsgResult answer;
        bool subFolderKept;
        bool inTrash;
    };
    for (const Case& c : {Case{"いいえ deletes the files, not the sub-folders", ui::MsgResult::No, true, false},
                          Case{"はい moves the folder to the trash", ui::MsgResult::Yes, false, true}}) {
        SCOPED_TRACE(c.what);
        QDir(dest).removeRecursively();
        QDir(tmp.file(QStringLiteral("share"))).removeRecursively();
        QDir().mkpath(tmp.file(QStringLiteral("share")));
        fillDestination(old);
        boxes.clear();
        boxes.answer(c.answer);
        ASSERT_EQ(restore(), ArchiveStatus::Done);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("注意！\r\n'") + dest +
                                         QStringLiteral("'フォルダには既にデータが存在します。\r\n"
                                                        "この処理を実行すると復元データで上書きされます。\r\n\r\n"
                                                        "このフォルダをごみ箱へ移動してもよろしいですか？"));
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Question);
        EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::YesNoCancel);
        QMap<QString, QByteArray> expected = files;
        if (c.subFolderKept) {
            expected.insert("sub", "<folder>");
            expected.insert("sub/keep.txt", "kept");
        }
        EXPECT_EQ(restoredFiles(), expected);
        EXPECT_EQ(fileContents(tmp.file(QStringLiteral("share/Trash/files/data/old.txt"))),
                  c.inTrash ? QByteArray("old") : QByteArray());
    }
}

// However the folder is written, はい sends the folder it names to the trash
// and restores into that folder, made again with the old one's mode: a link
// to it stays a link to it, and no work folder is left beside it or in it.
TEST_F(RestoreLzhTest, YesTrashesTheFolderTheDestinationNamesHoweverWritten)
{
    const ScopedEnv trash("XDG_DATA_HOME", tmp.file(QStringLiteral("share")).toLocal8Bit());
    const QMap<QString, QByteArray> files = japaneseFiles();
    shelveArchive(packed(files), 1000000);
    const QString link = tmp.file(QStringLiteral("link"));
    struct Case {
        const char* what;
        QString written;
    };
    const Case cases[] = {
        {"with a trailing slash", dest + QStringLiteral("/")},
        {"ending in a dot", dest + QStringLiteral("/.")},
        {"as a link to it", link},
        {"as a link with a trailing slash", link + QStringLiteral("/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dest).removeRecursively();
        QDir(tmp.file(QStringLiteral("share"))).removeRecursively();
        QDir().mkpath(tmp.file(QStringLiteral("share")));
        QFile::remove(link);
        QDir(link).removeRecursively();
        ASSERT_TRUE(QFile::link(dest, link));
        fillDestination({{"old.txt", "old"}});
        ASSERT_EQ(::chmod(QFile::encodeName(dest).constData(), 0750), 0);
        boxes.clear();
        boxes.answer(ui::MsgResult::Yes);
        archive_test::insertDisk(drive, shelf, 1);
        ASSERT_EQ(RestoreLzh(drive, c.written, kSet, &media), ArchiveStatus::Done);
        EXPECT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(restoredFiles(), files);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), dest);
        struct stat made {};
        ASSERT_EQ(::stat(QFile::encodeName(dest).constData(), &made), 0);
        EXPECT_EQ(made.st_mode & 07777, 0750u) << "the old folder's mode";
        EXPECT_EQ(QDir(place).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("data")});
        EXPECT_EQ(fileContents(tmp.file(QStringLiteral("share/Trash/files/data/old.txt"))), QByteArray("old"));
    }
}

// A mount's root (a disk of its own) cannot go to the trash as a whole: はい
// puts what it holds there instead and restores into it. Run in a child of
// its own mount table; skipped where no file system may be mounted.
TEST_F(RestoreLzhTest, YesOnAMountsRootMovesWhatItHoldsToTheTrash)
{
    const ScopedEnv trash("XDG_DATA_HOME", tmp.file(QStringLiteral("share")).toLocal8Bit());
    const QMap<QString, QByteArray> files = japaneseFiles();
    shelveArchive(packed(files), 1000000);
    dest = place + QStringLiteral("/disk");
    QDir().mkpath(dest);
    const int result = inOwnMountTable(
        [&] { return ::mount("tmpfs", QFile::encodeName(dest).constData(), "tmpfs", 0, "size=4m") == 0; },
        [&] {
            fillDestination({{"old.txt", "old"}, {"sub/keep.txt", "kept"}});
            boxes.answer(ui::MsgResult::Yes);
            EXPECT_EQ(restore(), ArchiveStatus::Done);
            EXPECT_EQ(boxes.count(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(restoredFiles(), files);
            EXPECT_EQ(fileContents(tmp.file(QStringLiteral("share/Trash/files/old.txt"))), QByteArray("old"));
            EXPECT_EQ(fileContents(tmp.file(QStringLiteral("share/Trash/files/sub/keep.txt"))), QByteArray("kept"));
        });
    if (result == 77)
        GTEST_SKIP() << "no file system may be mounted here";
    EXPECT_EQ(result, 0) << "the child's failures are above";
}

// A folder bind-mounted from the same disk: its device is the disk's, yet no
// file renames into it from beside it. The files still come over whole first.
TEST_F(RestoreLzhTest, ADiskThatFillsOnTheWayIntoABindMountLeavesTheOldFiles)
{
    const QString shown = tmp.file(QStringLiteral("shown"));
    QDir().mkpath(shown);
    dest = place + QStringLiteral("/data");
    QDir().mkpath(dest);
    lha_craft::Member first{"a.dat", noise(120000, 1), 0, {}, "-lh0-", 0};
    lha_craft::Member second{"b.dat", noise(150000, 2), 0, {}, "-lh0-", 0};
    shelveArchive(lha_craft::storedArchive({first, second}), 1000000);
    const QMap<QString, QByteArray> old = {{"a.dat", QByteArray(90000, 'A')}, {"b.dat", QByteArray(90000, 'B')}};
    const int result = inOwnMountTable(
        [&] {
            return ::mount(QFile::encodeName(shown).constData(), QFile::encodeName(dest).constData(), nullptr, MS_BIND,
                           nullptr) == 0;
        },
        [&] {
            fillDestination(old);
            // Once the set is unpacked, no file may grow past 100,000 bytes: the disk is full.
            ArchiveProgress progress;
            progress.bytes = [&](qint64 done, qint64 total) {
                if (done == total && total > 0) {
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit full{100000, RLIM_INFINITY};
                    setrlimit(RLIMIT_FSIZE, &full);
                }
            };
            boxes.answer(ui::MsgResult::No);
            boxes.answer(ui::MsgResult::Cancel);  // the retry box
            archive_test::insertDisk(drive, shelf, 1);
            EXPECT_EQ(RestoreLzh(drive, dest, kSet, &media, &progress), ArchiveStatus::Failed);
            EXPECT_EQ(boxes.count(), 2) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(archive_test::snapshot(dest), old);
        });
    if (result == 77)
        GTEST_SKIP() << "no file system may be mounted here";
    EXPECT_EQ(result, 0) << "the child's failures are above";
}

// Staged on another volume than the destination, the restored files come
// over whole before an old one is replaced, and so does the joined archive
// from the program folder's volume: a disk that fills on the way leaves every
// old file as it was, and no file cut short.
TEST_F(RestoreLzhTest, ADiskThatFillsOnTheWayFromAnotherVolumeLeavesTheOldFiles)
{
    struct Case {
        const char* what;
        bool stagedBesideTheDestination;  // else in the program folder, on the other volume
        int firstSize;
        int secondSize;
    };
    const Case cases[] = {
        {"the files do not fit", false, 120000, 150000},
        {"the files fit, their joined archive does not", true, 60000, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The program folder, where the pieces are joined, on another volume.
        QTemporaryDir otherVolume(QStringLiteral("/dev/shm/qs-restore-XXXXXX"));
        if (!onAnotherVolume(otherVolume, tmp.path()))
            GTEST_SKIP() << "no second volume";
        SetAppFolder(otherVolume.path());
        QDir(shelf).removeRecursively();
        QDir(place).removeRecursively();
        QDir().mkpath(place);
        // A name too long for a staging folder beside it.
        dest = place + QLatin1Char('/') +
               (c.stagedBesideTheDestination ? QStringLiteral("data") : QString(240, QLatin1Char('d')));
        lha_craft::Member first{"a.dat", noise(c.firstSize, 1), 0, {}, "-lh0-", 0};
        lha_craft::Member second{"b.dat", noise(c.secondSize, 2), 0, {}, "-lh0-", 0};
        shelveArchive(lha_craft::storedArchive({first, second}), 1000000);
        const QMap<QString, QByteArray> old = {{"a.dat", QByteArray(90000, 'A')}, {"b.dat", QByteArray(90000, 'B')}};
        fillDestination(old);

        // Once the set is unpacked, no file may grow past 100,000 bytes: the disk is full.
        rlimit was {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
        const auto wasHandler = std::signal(SIGXFSZ, SIG_IGN);
        ArchiveProgress progress;
        progress.bytes = [&](qint64 done, qint64 total) {
            if (done == total && total > 0) {
                const rlimit full{100000, was.rlim_max};
                setrlimit(RLIMIT_FSIZE, &full);
            }
        };
        boxes.clear();
        boxes.answer(ui::MsgResult::No);
        boxes.answer(ui::MsgResult::Cancel);  // the retry box
        archive_test::insertDisk(drive, shelf, 1);
        const ArchiveStatus status = RestoreLzh(drive, dest, kSet, &media, &progress);
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, wasHandler);

        EXPECT_EQ(status, ArchiveStatus::Failed);
        ASSERT_EQ(boxes.count(), 2) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(boxes.texts()[1].startsWith(QStringLiteral("エラー番号"))) << boxes.texts()[1].toStdString();
        EXPECT_EQ(archive_test::snapshot(dest), old);
        EXPECT_EQ(QDir(place).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(dest).fileName()});
        // The joined archive stays whole with the pieces, as when anything else stops the restore.
        EXPECT_EQ(fileContents(otherVolume.path() + "/RestBack/" + kSet + ".lzh"),
                  lha_craft::storedArchive({first, second}));
    }
}

// Whatever stops a restore, the destination (and the folder around it) is as it was.
TEST_F(RestoreLzhTest, AStoppedRestoreLeavesTheDestinationAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(RestoreLzhTest&)> makeSet;
        QList<ui::MsgResult> answers;  // the question first
        ArchiveStatus status;
        QString lastBox;
    };
    const QMap<QString, QByteArray> files = japaneseFiles();
    const Case cases[] = {
        {"Cancel at disk 2 after いいえ", [&](RestoreLzhTest& t) { t.shelveArchive(t.packed(files), 30000); },
         {ui::MsgResult::No, ui::MsgResult::Cancel}, ArchiveStatus::Cancelled, kRestoreFailed},
        {"Cancel at disk 2 after はい", [&](RestoreLzhTest& t) { t.shelveArchive(t.packed(files), 30000); },
         {ui::MsgResult::Yes, ui::MsgResult::Cancel}, ArchiveStatus::Cancelled, kRestoreFailed},
        {"a corrupted piece",
         [&](RestoreLzhTest& t) {
             t.shelveArchive(t.packed(files), 30000);
             QByteArray p = fileContents(t.disk(2) + pieceOf(1));
             p[15000] = char(p[15000] ^ 0x5A);
             writeFileContents(t.disk(2) + pieceOf(1), p);
         },
         {ui::MsgResult::Yes}, ArchiveStatus::Failed, kRestoreFailed},
        {"a refused entry",
         [&](RestoreLzhTest& t) {
             lha_craft::Member good{"good.txt", "fine", 0, {}, "-lh0-", 0};
             lha_craft::Member evil{"..\\evil.txt", noise(40000, 8), 0, {}, "-lh0-", 0};
             t.shelveArchive(lha_craft::storedArchive({good, evil}), 20000);
         },
         {ui::MsgResult::No}, ArchiveStatus::Failed, kRestoreFailed},
        {"no piece to join",
         [&](RestoreLzhTest& t) {
             QDir().mkpath(t.disk(1));
             writeFileContents(t.disk(1) + kSet + ".LST", archiveListFile(0));
         },
         {ui::MsgResult::No}, ArchiveStatus::Failed, QStringLiteral("ﾌｧｲﾙの結合に失敗しました。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyShelfAndOldDestination();
        writeFileContents(place + "/beside.txt", "next to it");
        const auto before = archive_test::snapshot(place);
        c.makeSet(*this);
        boxes.clear();
        for (ui::MsgResult a : c.answers)
            boxes.answer(a);

        EXPECT_EQ(restore(), c.status);
        // The message, then why on the next line.
        const QStringList told = boxes.last().text.split(QStringLiteral("\r\n"));
        EXPECT_EQ(told.value(0), c.lastBox);
        EXPECT_EQ(told.size(), 2) << boxes.last().text.toStdString();
        EXPECT_FALSE(told.value(1).isEmpty());
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
        EXPECT_EQ(archive_test::snapshot(place), before);
        EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("evil.txt"))));
    }
}

// A stop asked for from the window ends the run before the destination is
// touched, whatever the question's answer was; the progress tells each disk
// and the unpacked bytes.
TEST_F(RestoreLzhTest, AStopFromTheWindowLeavesTheDestinationAsItWas)
{
    const QMap<QString, QByteArray> files = japaneseFiles();
    struct Case {
        const char* what;
        int stopAtDisk;  // 0: while unpacking
        ui::MsgResult answer;
    };
    const Case cases[] = {{"before disk 2 after はい", 2, ui::MsgResult::Yes},
                          {"while unpacking after いいえ", 0, ui::MsgResult::No},
                          {"while unpacking after はい", 0, ui::MsgResult::Yes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyShelfAndOldDestination();
        const auto before = archive_test::snapshot(place);
        const int disks = shelveArchive(packed(files), 30000);
        ASSERT_GE(disks, 2);
        boxes.clear();
        boxes.answer(c.answer);
        std::atomic<bool> stop{false};
        QList<int> told;
        qint64 unpacked = 0;
        ArchiveProgress progress;
        progress.disk = [&](int n, int count) {
            told << n;
            EXPECT_EQ(count, disks);
            if (n == c.stopAtDisk)
                stop = true;
        };
        progress.bytes = [&](qint64 done, qint64) {
            unpacked = done;
            if (c.stopAtDisk == 0 && done > 0)
                stop = true;
        };
        progress.stop = &stop;
        archive_test::insertDisk(drive, shelf, 1);
        EXPECT_EQ(RestoreLzh(drive, dest, kSet, &media, &progress), ArchiveStatus::Cancelled);
        EXPECT_EQ(archive_test::snapshot(place), before);
        EXPECT_EQ(boxes.count(), c.stopAtDisk == 0 ? disks : 1) << "the question and the disk prompts only";
        if (c.stopAtDisk == 0) {
            EXPECT_EQ(told.size(), disks);
            EXPECT_GT(unpacked, 0);
        } else {
            EXPECT_EQ(told, (QList<int>{1, 2}));
        }
    }
}

TEST_F(RestoreLzhTest, CancelAtTheQuestionEndsWithoutAMessage)
{
    shelveArchive(packed(japaneseFiles()), 1000000);
    fillDestination({{"QsHyoka.mdb", "mine"}});
    const auto before = archive_test::snapshot(place);
    boxes.answer(ui::MsgResult::Cancel);
    EXPECT_EQ(restore(), ArchiveStatus::Cancelled);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(archive_test::snapshot(place), before);
    EXPECT_FALSE(QFileInfo::exists(restBack()));
}

TEST_F(RestoreLzhTest, AListFileThatIsNotAFirstDisksIsTold)
{
    struct Case {
        const char* what;
        QByteArray list;  // null: no list file
        QString box;
    };
    const Case cases[] = {
        {"no list file", QByteArray(), drive + "/" + kSet + ".LST" + kNotFirst},
        {"a fourth line without =", "AppTitle = x\r\nAppVersion = 1\r\nFileType = \r\nBackUpDiskCount 3\r\n",
         drive + "\r\n" + kNotFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(shelf).removeRecursively();
        QDir().mkpath(disk(1));
        if (!c.list.isNull())
            writeFileContents(disk(1) + kSet + ".LST", c.list);
        boxes.clear();
        EXPECT_EQ(restore(), ArchiveStatus::Failed);
        EXPECT_EQ(boxes.texts(), QStringList{c.box});
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
        EXPECT_FALSE(QFileInfo::exists(dest));
    }
}

// A failed restore keeps its message and tells, on the next line, the file
// and why: the piece that is missing, the member that is damaged or refused.
// The destination stays as it was.
TEST_F(RestoreLzhTest, AFailedRestoreSaysWhyAndNamesTheFile)
{
    const QMap<QString, QByteArray> files = japaneseFiles();
    const QByteArray good = packed(files);
    QByteArray flipped = good;
    flipped[flipped.size() - 100] = char(flipped[flipped.size() - 100] ^ 0x5A);
    const QByteArray climbing = lha_craft::storedArchive({{"OK.TXT", "ok", 0, {}}, {"../EVIL.TXT", "x", 0, {}}});
    // The first member's header declares one byte less than its data holds,
    // with the CRC of the bytes it declares.
    QByteArray report;
    while (report.size() < 60000)
        report += cp932::encode(QStringLiteral("本件土地は、標準画地である。\r\n"));
    QByteArray overlong = packed({{QStringLiteral("評価書１.mdb"), report}, {QStringLiteral("ｶﾅ写真.jpg"), noise(25000, 22)}});
    lha_craft::declareLevelTwo(overlong, 0, quint32(report.size() - 1), lha_craft::crc16(report.left(report.size() - 1)));
    const QString first = drive + "/" + pieceOf(0);
    const struct {
        const char* what;
        QByteArray archive;
        std::int32_t pieceSize;
        int missingDisk;  // 0: none
        QList<ui::MsgResult> answers;  // the question about the old folder first
        QString reasonStart;
        const char* reasonHas;
    } cases[] = {
        // いいえ, OK at the prompt for disk 2, Cancel at the retry box.
        {"a piece missing", good, 30000, 2, {ui::MsgResult::No, ui::MsgResult::Ok, ui::MsgResult::Cancel},
         drive + "/" + pieceOf(1) + " がありません", "枚中 2 枚目"},
        {"a damaged member", flipped, 1000000, 0, {ui::MsgResult::No}, first + " の ", "が壊れています（"},
        {"a member that goes on past its declared size", overlong, 30000, 0, {ui::MsgResult::No},
         first + " の 評価書１.mdb が壊れています（", "バイトを超える展開データ）"},
        {"a refused member", climbing, 1000000, 0, {ui::MsgResult::No}, first + " の ../EVIL.TXT は展開できません（",
         "「..」を含むパス）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        emptyShelfAndOldDestination();
        const auto before = archive_test::snapshot(dest);
        const int disks = shelveArchive(c.archive, c.pieceSize);
        if (c.missingDisk > 0) {
            ASSERT_GE(disks, c.missingDisk);
            QFile::remove(disk(c.missingDisk) + pieceOf(c.missingDisk - 1));
        }
        boxes.clear();
        for (ui::MsgResult a : c.answers)
            boxes.answer(a);
        EXPECT_EQ(restore(), ArchiveStatus::Failed);
        const QString text = boxes.last().text;
        EXPECT_TRUE(text.startsWith(kRestoreFailed + "\r\n" + c.reasonStart)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reasonHas))) << text.toStdString();
        EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
        EXPECT_EQ(archive_test::snapshot(dest), before) << "the destination is untouched";
    }
}

TEST_F(RestoreLzhTest, FileErrorsOfferTheRetryBox)
{
    // A list file short of its fourth line fails there until Cancel.
    QDir().mkpath(disk(1));
    writeFileContents(disk(1) + kSet + ".LST", "AppTitle = x\r\nAppVersion = 1\r\nFileType = \r\n");
    boxes.answer({ui::MsgResult::Ok, ui::MsgResult::Cancel});
    EXPECT_EQ(restore(), ArchiveStatus::Failed);
    const QString shortList =
        QStringLiteral("エラー番号 62が発生しました。\r\nファイルにこれ以上データがありません。\r\n 継続しますか？");
    EXPECT_EQ(boxes.texts(), (QStringList{shortList, shortList}));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("オープンエラー"));
    EXPECT_EQ(beeps.count(), 2);

    // The drive left empty at disk 2: OK at the retry box once the disk is in goes on.
    QDir(shelf).removeRecursively();
    const QMap<QString, QByteArray> files = japaneseFiles();
    shelveArchive(packed(files), 30000);
    media.onDisk = [this](int n) {
        if (n == 2)
            QDir(drive).removeRecursively();
        else
            archive_test::insertDisk(drive, shelf, n);
    };
    auto recorded = ui::setMsgHandler(nullptr);
    ui::setMsgHandler([&](const ui::MsgRequest& r) {
        if (r.caption == QStringLiteral("オープンエラー"))
            archive_test::insertDisk(drive, shelf, 2);
        return recorded(r);
    });
    boxes.clear();
    const ArchiveStatus s = restore();
    ui::setMsgHandler(recorded);
    EXPECT_EQ(s, ArchiveStatus::Done);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.requests()[1].text,
              QStringLiteral("ディスクがセットされていません！\r\nディスクが準備されていません。\r\n 継続しますか？"));
    EXPECT_EQ(beeps.count(), 3);
    EXPECT_EQ(restoredFiles(), files);
}

}  // namespace

TEST_F(RestoreLzhTest, JetDatabasesAreConvertedBeforeTheDestinationIsReplaced)
{
    SKIP_WITHOUT_SAMPLE(jetPath, "DateTestDatabase.mdb");
    const QByteArray jet = fileContents(jetPath);

    ASSERT_EQ(shelveArchive(packed({{"QsHyoka.mdb", jet}, {"photo.jpg", "picture"}}), 1000000), 1);
    ASSERT_EQ(restore(), ArchiveStatus::Done);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('\n').toStdString();
    const QMap<QString, QByteArray> got = archive_test::snapshot(dest);
    EXPECT_EQ(got.keys(), (QStringList{"QsHyoka.mdb", "QsHyoka.mdb.jet", "QsQuelboHyoka.lzh", "photo.jpg"}));
    EXPECT_TRUE(got.value("QsHyoka.mdb").startsWith(QByteArray("SQLite format 3\0", 16)));
    EXPECT_EQ(got.value("QsHyoka.mdb.jet"), jet);
    EXPECT_EQ(got.value("photo.jpg"), QByteArray("picture"));

    // A damaged Jet database replaces nothing.
    emptyShelfAndOldDestination();
    const QMap<QString, QByteArray> before = archive_test::snapshot(dest);
    ASSERT_EQ(shelveArchive(packed({{"QsMST.mdb", jet.left(4096 * 3)}}), 1000000), 1);
    EXPECT_EQ(restore(), ArchiveStatus::Failed);
    // The message, then the file and why on the next line.
    const QStringList told = boxes.texts().last().split(QStringLiteral("\r\n"));
    EXPECT_EQ(told.value(0), QStringLiteral("コンバートに失敗しました。"));
    EXPECT_TRUE(told.value(1).contains(QStringLiteral("QsMST.mdb"))) << told.join('|').toStdString();
    EXPECT_EQ(archive_test::snapshot(dest), before);
}

// A Jet database the converter cannot convert: the box's second line is the
// file and the reason that stopped it, not what was said before it.
TEST_F(RestoreLzhTest, AFailedConversionNamesTheFileAndWhyOnTheSecondLine)
{
    const QString script = helperScript(tmp, QStringLiteral("converter.sh"),
                                        "echo 'QSJET 1'\n"
                                        "echo 'log T_TOTI%3A%20%E5%88%97%20F_PIC%20not%20carried'\n"
                                        "echo 'log T_TOTI%3A%203%20%E8%A1%8C%E7%9B%AE%20broken'\nexit 4\n");
    ASSERT_FALSE(script.isEmpty());
    const QByteArray jet = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4096, '\0');
    const QMap<QString, QByteArray> before = archive_test::snapshot(dest);
    ASSERT_EQ(shelveArchive(packed({{"QsMST.mdb", jet}}), 1000000), 1);
    const JetConverterLimits saved = JetConverterLimitsNow();
    JetConverterLimits limits;
    limits.program = script;
    SetJetConverterLimits(limits);
    EXPECT_EQ(restore(), ArchiveStatus::Failed);
    SetJetConverterLimits(saved);
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(boxes.texts().last(),
              QStringLiteral("コンバートに失敗しました。\r\nQsMST.mdb: T_TOTI: 3 行目 broken"));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(archive_test::snapshot(dest), before);
}

// A database of the destination that someone has open (here, or on another
// machine through its lock file) is not replaced: the user is told who has it
// and the folder stays as it was. A lock file in the archive is not restored.
TEST_F(RestoreLzhTest, AnOpenDatabaseOfTheDestinationIsNotReplaced)
{
    QMap<QString, QByteArray> files = japaneseFiles();
    files.insert(QStringLiteral("評価書１.mdb.lock"), "QSHYOKA-LOCK 1\nmachine=PC-OLD\n");
    shelveArchive(packed(files), 1000000);
    const QString report = dest + QStringLiteral("/評価書１.mdb");
    QDir().mkpath(dest);
    for (const bool openHere : {true, false}) {
        SCOPED_TRACE(openHere ? "open here" : "locked by another holder");
        QFile::remove(report);
        dao::Database::create(report).execute(QStringLiteral("CREATE TABLE T_VERSION (F_ID INTEGER)"));
        const QByteArray before = fileContents(report);
        dao::Database held;
        dao::DbLockFile lock;
        if (openHere)
            held = dao::Database::open(report);
        else
            ASSERT_EQ(lock.acquire(dao::Connection::normalisePath(report)), dao::DbLockFile::Result::Locked);
        boxes.clear();
        boxes.answer(ui::MsgResult::No);
        EXPECT_EQ(restore(), ArchiveStatus::Failed);
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_TRUE(boxes.texts()[1].contains(QStringLiteral("既に使用されています"))) << boxes.texts()[1].toStdString();
        EXPECT_TRUE(boxes.texts()[1].contains(QSysInfo::machineHostName()));
        EXPECT_EQ(fileContents(report), before);
    }
    boxes.clear();
    boxes.answer(ui::MsgResult::No);
    EXPECT_EQ(restore(), ArchiveStatus::Done);
    files.remove(QStringLiteral("評価書１.mdb.lock"));
    EXPECT_EQ(restoredFiles(), files);
}

// A restored file has the mode an unpacked file gets, whether it was renamed
// into the folder or copied there from another volume: a folder shared by a
// group (umask 002) keeps its files writable by the group.
TEST_F(RestoreLzhTest, ARestoredFileHasTheSameModeFromAnyVolume)
{
    QTemporaryDir otherVolume(QStringLiteral("/dev/shm/qs-restore-XXXXXX"));
    if (!onAnotherVolume(otherVolume, tmp.path()))
        GTEST_SKIP() << "no second volume";
    const QMap<QString, QByteArray> files = japaneseFiles();
    const mode_t was = ::umask(002);
    for (const bool across : {false, true}) {
        SCOPED_TRACE(across ? "staged on another volume" : "staged beside the folder");
        // The program folder on another volume, and a name too long for a staging folder beside it.
        SetAppFolder(across ? otherVolume.path() : app);
        dest = place + QLatin1Char('/') + (across ? QString(240, QLatin1Char('d')) : QStringLiteral("data"));
        QDir(shelf).removeRecursively();
        shelveArchive(packed(files), 1000000);
        ASSERT_EQ(restore(), ArchiveStatus::Done);
        for (const QString& name : QDir(dest).entryList(QDir::Files)) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(dest + "/" + name).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0664u) << name.toStdString();
        }
    }
    ::umask(was);
}
