/*
 * Runs BackupLzh on real temporary folders and compares what it leaves behind with exact bytes,
 * names, counts and box texts. The fixture plays the person changing disks: at each accepted
 * prompt the drive's files move to the shelf, and backup() shelves the disk still in the drive at
 * the end. Disk n can therefore be looked up in shelf/disk n after the run. The recorder answers
 * and keeps the boxes, so a test has to queue a Cancel before it starts the writer. Runs that need
 * a progress object, or another source folder, call BackupLzh directly.
 */
#include "transfer/archive/BackupLzh.h"
#include "transfer/archive/OpenErrorRetry.h"

#include "ArchiveSetFixture.h"
#include "common/ProgramVersion.h"
#include "platform/lha/LhaReader.h"
#include "platform/notice/BeepCounter.h"
#include "platform/notice/MsgRecorder.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <atomic>

namespace {

using archive_test::noise;

const QString kSetName = QStringLiteral("QsQuelboHyoka");

QString diskPrompt(const QString& place, int n)
{
    return place + QStringLiteral("に ") + QString::number(n) +
           QStringLiteral("枚目のディスクをセットして[OK]をクリックして下さい。");
}

// The drive folder holds one disk at a time, and disksSet is the number of that disk. It ties the
// media script to backup(): whoever replaces media.onDisk has to go on setting it, or the last
// disk lands on the shelf under a wrong number.
class BackupLzhTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(data);
        QDir().mkpath(drive);
        // At the prompt for disk n the drive still holds disk n - 1, so that one is shelved first
        // and the writer finds an empty drive. With three pieces the prompts for 2 and 3 shelve
        // disks 1 and 2, and backup() shelves 3.
        media.onDisk = [this](int n) {
            archive_test::ejectDisk(drive, shelf, n - 1);
            disksSet = n;
        };
    }

    void put(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(writeFileContents(data + "/" + name, bytes)); }

    // Runs the writer into the drive; the disk left in it goes to the shelf too.
    ArchiveStatus backup(double split, QString list = QString(), const QString& destination = QString())
    {
        // An earlier run in the same test leaves the number of its last disk here, and disk 1 gets
        // no prompt that would set it back.
        disksSet = 1;
        // The writer takes the list by reference and fills in an empty one, so it goes through a
        // member that the test can read afterwards.
        fileList = list;
        const ArchiveStatus s =
            BackupLzh(data, destination.isEmpty() ? drive : destination, kSetName, split, fileList, 0, &media);
        // No prompt follows the last disk, so it is shelved here. When the run wrote nothing the
        // drive is empty and ejectDisk makes no folder, which is why failed runs can be checked by
        // an empty shelf.
        archive_test::ejectDisk(drive, shelf, disksSet);
        return s;
    }

    QString onShelf(int disk, const QString& name) const
    {
        return shelf + QStringLiteral("/disk") + QString::number(disk) + QLatin1Char('/') + name;
    }
    // Pieces count from 0 and disks from 1: disk 1 holds the piece ending in .000, disk 2 the one
    // ending in .001. Checks therefore pair disk with piece(disk - 1).
    QString piece(int n) const { return kSetName + QStringLiteral(".%1").arg(n, 3, 10, QLatin1Char('0')); }
    QByteArray archiveBytes() const { return fileContents(data + "/" + kSetName + ".lzh"); }
    QStringList piecesInSource() const
    {
        // The pattern takes .000 to .099 and passes over the .lzh beside them. The numbers are
        // zero-padded, so the order by name is the order of the pieces.
        return QDir(data).entryList({kSetName + QStringLiteral(".0*")}, QDir::Files, QDir::Name);
    }
    int listedDiskCount() const
    {
        // The count stands in the fourth line, as in "BackUpDiskCount = 3". The part after "=" is
        // " 3" with the carriage return still on it, which trimmed() removes before toInt(). A
        // list file of fewer than four lines gives -1, a value that no expected count equals.
        const QList<QByteArray> lines = fileContents(onShelf(1, kSetName + ".LST")).split('\n');
        return lines.size() > 3 ? lines[3].mid(lines[3].indexOf('=') + 1).trimmed().toInt() : -1;
    }

    // Declared first because the three paths below are initialised from it, and members are
    // initialised in the order of their declaration.
    TempDir tmp;
    QString data = tmp.file(QStringLiteral("data"));
    QString drive = tmp.file(QStringLiteral("drive"));
    QString shelf = tmp.file(QStringLiteral("shelf"));
    ui::MsgRecorder boxes;
    ui::BeepCounter beeps;
    archive_test::ScriptedMedia media;
    QString fileList;
    int disksSet = 1;
};

TEST_F(BackupLzhTest, ListFileHasExactBytesAndTheArchiveIsFlat)
{
    put(QStringLiteral("QsHyoka.mdb"), "report");
    put(QStringLiteral("評価書.txt"), "text");
    put(QStringLiteral(".hidden"), "not archived");
    QDir().mkpath(data + "/sub");
    ASSERT_TRUE(writeFileContents(data + "/sub/inner.txt", "not archived"));

    ASSERT_EQ(backup(0), ArchiveStatus::Done);
    const ProgramVersion v = GetProgramVersion();
    // The whole file is compared, so the CRLF line ends and the space after "FileType =" count
    // too. The version is read at run time, which keeps the test valid when the program's version
    // changes.
    const QByteArray expected = "AppTitle = \x83\x4e\x83\x47\x83\x8b\x83\x7b\r\n"
                                "AppVersion = " +
                                QByteArray::number(v.major) + '.' + QByteArray::number(v.minor) + '.' +
                                QByteArray::number(v.revision) +
                                "\r\n"
                                "FileType = \r\n"
                                "BackUpDiskCount = 1\r\n";
    EXPECT_EQ(fileContents(onShelf(1, kSetName + ".LST")), expected);
    // The list was passed in empty and comes back as the pattern for the whole folder, with a
    // leading space and the path in quotes.
    EXPECT_EQ(fileList, QStringLiteral(" \"") + data + QStringLiteral("/*.*\""));

    QStringList names;
    for (const lha::ArchiveEntry& e : lha::LhaReader(onShelf(1, piece(0))).entries())
        names << e.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("QsHyoka.mdb"), QStringLiteral("評価書.txt")}));
    EXPECT_EQ(boxes.count(), 0);
    // The archive and its piece stay in the source folder.
    EXPECT_EQ(fileContents(data + "/" + piece(0)), archiveBytes());
}

TEST_F(BackupLzhTest, AGivenFileListChoosesTheFiles)
{
    put(QStringLiteral("a.MDB"), "a");
    put(QStringLiteral("b.mdb"), "b");
    put(QStringLiteral("c.ini"), "c");
    put(QStringLiteral("d.txt"), "d");
    // arg() replaces both %1 with the same folder. The pattern "*.mdb" has to take a.MDB as well,
    // and d.txt stays out because neither pattern fits it.
    const QString list = QStringLiteral(" \"%1/*.mdb\" \"%1/*.ini\"").arg(data);
    ASSERT_EQ(backup(0, list), ArchiveStatus::Done);
    EXPECT_EQ(fileList, list);
    QStringList names;
    for (const lha::ArchiveEntry& e : lha::LhaReader(onShelf(1, piece(0))).entries())
        names << e.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.MDB"), QStringLiteral("b.mdb"), QStringLiteral("c.ini")}));
}

// The disk count is the number of pieces written, for every split size.
TEST_F(BackupLzhTest, DiskCountIsThePiecesWritten)
{
    struct Case {
        const char* what;
        double split;
        qint64 dataBytes;
        int pieces;
        qint64 fullPiece;  // length of every piece but the last
    };
    // In the fourth case 2,400,000 bytes and the archive's overhead make two pieces of 1,000,000
    // and a rest, so three. In the last, 100,000 bytes fill five pieces of 20,000 and the overhead
    // alone goes into a sixth. In the third, 5000.0 means 5,000,000,000 bytes, more than 32 bits
    // can count.
    const Case cases[] = {
        {"no split", 0, 2400000, 1, 0},
        {"a split size below zero is no split", -1.0, 300000, 1, 0},
        {"a piece beyond a 32-bit byte count is no split", 5000.0, 300000, 1, 0},
        {"1.0 megabytes of 1,000,000 bytes", 1.0, 2400000, 3, 1000000},
        // 15,001 bytes make pieces of 20,000: the count from the archive's length would be 7.
        {"an uneven size", 0.015001, 100000, 6, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // QFile::rename does not replace an existing file, so pieces left on the shelf by the case
        // before would keep the new ones from getting there.
        QDir(shelf).removeRecursively();
        boxes.clear();
        put(QStringLiteral("QsHyoka.mdb"), noise(c.dataBytes, 11));
        ASSERT_EQ(backup(c.split), ArchiveStatus::Done);

        const QByteArray archive = archiveBytes();
        EXPECT_EQ(listedDiskCount(), c.pieces);
        EXPECT_EQ(archive_test::diskCountOnShelf(shelf), c.pieces);
        EXPECT_EQ(piecesInSource().size(), c.pieces);
        QStringList prompts;
        QByteArray joined;
        for (int disk = 1; disk <= c.pieces; ++disk) {
            // The first disk is taken to be in the drive already, so a set of three pieces gives
            // two prompts, for disks 2 and 3.
            if (disk >= 2)
                prompts << diskPrompt(drive, disk);
            const QByteArray p = fileContents(onShelf(disk, piece(disk - 1)));
            if (disk < c.pieces) {
                EXPECT_EQ(p.size(), c.fullPiece);
            }
            joined += p;
        }
        EXPECT_EQ(joined, archive);
        EXPECT_EQ(boxes.texts(), prompts);
    }
}

TEST_F(BackupLzhTest, AnArchiveOf2500000BytesGivesThreeDisks)
{
    // The archive of one incompressible file is the file and a fixed overhead.
    put(QStringLiteral("QsHyoka.mdb"), noise(2500000, 5));
    ASSERT_EQ(backup(0), ArchiveStatus::Done);
    // The run without a split measures what the archive adds to its data. Taking that off the data
    // makes the next archive exactly 2,500,000 bytes: with an overhead of 60 the file would have
    // 2,499,940. The name and seed stay the same so that the overhead does too.
    const qint64 overhead = archiveBytes().size() - 2500000;
    put(QStringLiteral("QsHyoka.mdb"), noise(2500000 - overhead, 5));
    QDir(shelf).removeRecursively();

    ASSERT_EQ(backup(1.0, QString(), drive + QLatin1Char('/')), ArchiveStatus::Done);
    ASSERT_EQ(archiveBytes().size(), 2500000);
    EXPECT_EQ(fileContents(onShelf(1, piece(0))).size(), 1000000);
    EXPECT_EQ(fileContents(onShelf(2, piece(1))).size(), 1000000);
    EXPECT_EQ(fileContents(onShelf(3, piece(2))).size(), 500000);
    EXPECT_EQ(listedDiskCount(), 3);
    EXPECT_TRUE(QFileInfo::exists(onShelf(1, kSetName + ".LST")));
    EXPECT_FALSE(QFileInfo::exists(onShelf(2, kSetName + ".LST")));
    // The destination given with its "/" is named without it.
    EXPECT_EQ(boxes.texts(), (QStringList{diskPrompt(drive, 2), diskPrompt(drive, 3)}));
    EXPECT_EQ(boxes.requests()[0].icon, ui::MsgIcon::Information);
    EXPECT_EQ(boxes.requests()[0].buttons, ui::MsgButtons::OkCancel);
}

TEST_F(BackupLzhTest, AnArchiveShorterThanOnePieceIsCopiedWhole)
{
    put(QStringLiteral("QsHyoka.mdb"), noise(800000, 9));
    ASSERT_EQ(backup(1.0), ArchiveStatus::Done);
    EXPECT_EQ(piecesInSource(), QStringList{piece(0)});
    EXPECT_EQ(fileContents(onShelf(1, piece(0))), archiveBytes());
    EXPECT_EQ(listedDiskCount(), 1);
    EXPECT_EQ(boxes.count(), 0);
    // Free space read as 0 is unknown: not tested, the copy goes ahead.
    EXPECT_EQ(media.freeAskedAt, QStringList{drive + QLatin1Char('/')});
}

TEST_F(BackupLzhTest, NothingToBackUpEndsWithoutAMessage)
{
    // The folder is not empty, but it holds just a sub-folder and a hidden file, neither of which
    // goes into an archive.
    QDir().mkpath(data + "/sub");
    ASSERT_TRUE(writeFileContents(data + "/sub/inner.txt", "x"));
    put(QStringLiteral(".hidden"), "x");
    EXPECT_EQ(backup(1.0), ArchiveStatus::Failed);
    // backup() passes the data folder each time, so the call without a source folder is made
    // directly.
    QString empty;
    EXPECT_EQ(BackupLzh(QString(), drive, kSetName, 0, empty, 0, &media), ArchiveStatus::Failed);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(data + "/" + kSetName + ".lzh"));
    EXPECT_EQ(archive_test::snapshot(shelf).size(), 0);
}

TEST_F(BackupLzhTest, ARunDeletesTheEarlierArchiveButNotOldPiecesOnTheDisk)
{
    // Pieces of 20,000 bytes cut this archive into 20,000, 20,000 and a rest of a little over
    // 10,000. The second run makes one piece, so .001 and .002 in the source folder must have
    // gone.
    put(QStringLiteral("QsHyoka.mdb"), noise(50000, 2));
    ASSERT_EQ(backup(0.02), ArchiveStatus::Done);
    ASSERT_EQ(piecesInSource().size(), 3);
    QDir(shelf).removeRecursively();
    // These two lie on disk 1 before the run starts. The first piece is overwritten by the new
    // one; the third has a name the new set does not use, and stays as it was.
    ASSERT_TRUE(writeFileContents(drive + "/" + piece(2), "an older, longer set"));
    ASSERT_TRUE(writeFileContents(drive + "/" + piece(0), "an older first piece"));

    ASSERT_EQ(backup(0), ArchiveStatus::Done);
    EXPECT_EQ(piecesInSource(), QStringList{piece(0)});
    EXPECT_EQ(fileContents(onShelf(1, piece(0))), archiveBytes());
    EXPECT_EQ(fileContents(onShelf(1, piece(2))), QByteArray("an older, longer set"));
}

TEST_F(BackupLzhTest, ArchiverFailureIsTold)
{
    put(QStringLiteral("QsHyoka.mdb"), "x");
    // The folder has a file but the pattern matches none. Unlike a folder with nothing to back up,
    // this ends with a box.
    EXPECT_EQ(backup(0, QStringLiteral(" \"%1/*.none\"").arg(data)), ArchiveStatus::Failed);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("バックアップに失敗しました。"));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(archive_test::snapshot(shelf).size(), 0);
}

TEST_F(BackupLzhTest, CancelAtDiskTwoEndsCancelled)
{
    put(QStringLiteral("QsHyoka.mdb"), noise(50000, 4));
    // The answer goes to the first box of the run, the prompt for disk 2: 50,000 bytes in pieces
    // of 30,000 need two disks. On Cancel onDisk is not called, so disksSet stays 1 and backup()
    // shelves the disk already written as disk 1.
    boxes.answer(ui::MsgResult::Cancel);
    EXPECT_EQ(backup(0.03), ArchiveStatus::Cancelled);
    EXPECT_EQ(boxes.texts(), (QStringList{diskPrompt(drive, 2), QStringLiteral("バックアップファイルは正しく作成されませんでした。")}));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::None);
    EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(archive_test::diskCountOnShelf(shelf), 1);
}

TEST_F(BackupLzhTest, AFullDiskAsksForAnotherAndGoesOnAfterOk)
{
    put(QStringLiteral("QsHyoka.mdb"), noise(50000, 4));
    // The first piece has 30,000 bytes, so 100 and then 50 free bytes bring up the box twice. The
    // third question finds the list used up and gets 0, which counts as unknown, and the copy goes
    // ahead.
    media.free = {100, 50};  // the first disk is full, and so is the next one set
    bool inserted = false;
    media.onRoom = [&] { inserted = true; };
    ASSERT_EQ(backup(0.03), ArchiveStatus::Done);
    EXPECT_TRUE(inserted);
    const QString roomBox = drive + QStringLiteral("ドライブの空き容量が足りません。\r\n"
                                                   "別のディスクを挿入して[OK]ボタンをクリックして下さい。");
    EXPECT_EQ(boxes.texts(), (QStringList{roomBox, roomBox, diskPrompt(drive, 2)}));
    EXPECT_EQ(boxes.requests()[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(boxes.requests()[0].buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(fileContents(onShelf(1, piece(0))).size(), 30000);
    EXPECT_EQ(fileContents(onShelf(2, piece(1))).size(), archiveBytes().size() - 30000);

    // Cancel at the box ends the writer without a further message, before the list file.
    QDir(shelf).removeRecursively();
    boxes.clear();
    media.free = {100};
    boxes.answer(ui::MsgResult::Cancel);
    EXPECT_EQ(backup(0.03), ArchiveStatus::Cancelled);
    EXPECT_EQ(boxes.texts(), QStringList{roomBox});
    EXPECT_EQ(archive_test::snapshot(shelf).size(), 0);
}

TEST_F(BackupLzhTest, ADiskTakenOutGivesTheRetryBox)
{
    put(QStringLiteral("QsHyoka.mdb"), noise(50000, 4));
    // Disk 2 is asked for and the drive is left empty; OK at the retry box comes after it is set.
    media.onDisk = [this](int n) {
        archive_test::ejectDisk(drive, shelf, n - 1);
        QDir(drive).removeRecursively();
        disksSet = n;
    };
    // Setting nullptr hands back the handler in place, which the wrapper below calls so that the
    // boxes are still recorded and answered. The wrapper brings the drive back before the retry
    // box is answered, so the next attempt succeeds.
    auto recorded = ui::setMsgHandler(nullptr);
    ui::setMsgHandler([&](const ui::MsgRequest& r) {
        if (r.caption == QStringLiteral("オープンエラー"))
            QDir().mkpath(drive);
        return recorded(r);
    });
    const ArchiveStatus done = backup(0.03);
    // Put back before the checks: a failing ASSERT leaves the test at once, and the wrapper refers
    // to local variables that would then be gone.
    ui::setMsgHandler(recorded);

    EXPECT_EQ(done, ArchiveStatus::Done);
    ASSERT_EQ(boxes.count(), 2);
    const ui::MsgRequest retry = boxes.requests()[1];
    EXPECT_EQ(retry.caption, QStringLiteral("オープンエラー"));
    EXPECT_EQ(retry.text, QStringLiteral("ディスクがセットされていません！\r\nディスクが準備されていません。\r\n 継続しますか？"));
    EXPECT_EQ(retry.buttons, ui::MsgButtons::OkCancel);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(fileContents(onShelf(2, piece(1))).size(), archiveBytes().size() - 30000);

    // Cancel at the retry box ends the writer.
    QDir(shelf).removeRecursively();
    boxes.clear();
    // OK goes to the prompt for disk 2 and Cancel to the retry box. Without the wrapper the drive
    // stays away. The status is Failed here, not Cancelled as at the disk prompt, and the beep
    // count goes on from the first run.
    boxes.answer({ui::MsgResult::Ok, ui::MsgResult::Cancel});
    EXPECT_EQ(backup(0.03), ArchiveStatus::Failed);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(beeps.count(), 2);
}

TEST(OpenErrorRetry, FirstLineByNumber)
{
    // Number 71 has a first line of its own, while the other two name the number there. The second
    // line depends on the number and the question at the end is the same.
    EXPECT_EQ(openErrorText(71), QStringLiteral("ディスクがセットされていません！\r\nディスクが準備されていません。\r\n 継続しますか？"));
    EXPECT_EQ(openErrorText(61), QStringLiteral("エラー番号 61が発生しました。\r\nディスクの空き容量が不足しています。\r\n 継続しますか？"));
    EXPECT_EQ(openErrorText(55), QStringLiteral("エラー番号 55が発生しました。\r\nファイルは既に開かれています。\r\n 継続しますか？"));
}

}  // namespace

// "*." names the files without an extension, as on Windows; "*.txt" takes either case.
TEST_F(BackupLzhTest, APatternOfNoExtensionTakesTheNamesWithoutADot)
{
    put(QStringLiteral("README"), "r");
    put(QStringLiteral("a.txt"), "a");
    put(QStringLiteral("b.TXT"), "b");
    put(QStringLiteral("c.jpg"), "c");
    ASSERT_EQ(backup(0, QStringLiteral(" \"%1/*.\" \"%1/*.txt\"").arg(data)), ArchiveStatus::Done);
    QStringList names;
    for (const lha::ArchiveEntry& e : lha::LhaReader(onShelf(1, piece(0))).entries())
        names << e.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("README"), QStringLiteral("a.txt"), QStringLiteral("b.TXT")}));
}

// The run tells its progress; a stop is heeded between members and disks, and
// what it leaves is whole: no archive when packing stopped, whole disks only.
// The archive is read back before any piece goes to the disk: one that does
// not decode (here damaged while it is read) fails the backup, naming the
// archive, the member and why, and nothing is copied.
TEST_F(BackupLzhTest, AnArchiveThatDoesNotReadBackFailsTheBackup)
{
    put(QStringLiteral("a.txt"), QByteArray("土地,建物,評価額\r\n").repeated(40000));
    put(QStringLiteral("b.txt"), QByteArray("標準画地,0.85,1234000\r\n").repeated(40000));
    const QString archive = data + "/" + kSetName + ".lzh";
    bool damaged = false;
    ArchiveProgress progress;
    // Calls that come before the archive stands under its own name are passed over. The first one
    // after that damages it, and the flag keeps a later call from turning the same byte back.
    progress.bytes = [&](qint64, qint64) {
        if (damaged || !QFileInfo::exists(archive))
            return;
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() - 40);  // inside the second member's data
        char c = 0;
        f.getChar(&c);
        // getChar() moved the position on by one, so it is set back to overwrite the same byte.
        // XOR with a value other than zero is certain to change it.
        f.seek(f.size() - 40);
        f.putChar(char(c ^ 0x5A));
        damaged = true;
    };
    QString list;
    EXPECT_EQ(BackupLzh(data, drive, kSetName, 0, list, 0, &media, &progress), ArchiveStatus::Failed);
    ASSERT_TRUE(damaged);
    ASSERT_EQ(boxes.count(), 1);
    const QString told = boxes.last().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("バックアップに失敗しました。\r\n") + archive + " の b.txt が壊れています（"))
        << told.toStdString();
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    // The run did not go through backup(), so nothing was shelved and the drive itself shows what
    // was copied.
    EXPECT_TRUE(QDir(drive).entryList(QDir::Files).isEmpty()) << "no piece and no list file on the disk";
}

// A file whose name the archive cannot hold fails the backup, naming the file and why.
TEST_F(BackupLzhTest, ANameTheArchiveCannotHoldFailsTheBackup)
{
    put(QStringLiteral("a.txt"), "text");
    put(QStringLiteral("\u0101.txt"), "a name outside Shift JIS");
    QString list;
    EXPECT_EQ(BackupLzh(data, drive, kSetName, 0, list, 0, &media), ArchiveStatus::Failed);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("バックアップに失敗しました。\r\n") + data + "/" + kSetName +
                                     QStringLiteral(".lzh の \u0101.txt は書庫に入れられません（シフト JIS で表せない名前）"));
}

TEST_F(BackupLzhTest, AStopEndsTheRunBetweenWholeSteps)
{
    // Together 2,500,000 bytes, which with the overhead make three pieces of at most 1,000,000.
    // The total that the progress reports is that of the source files, without the overhead.
    put(QStringLiteral("a.mdb"), noise(1200000, 1));
    put(QStringLiteral("b.mdb"), noise(1300000, 2));
    struct Case {
        const char* what;
        int stopAtDisk;  // 0: while packing
        int disksWritten;
    };
    // Stopping at the notice for disk 2 leaves disk 1 alone on the shelf. No disk has the number
    // 99, so the last case runs to its end.
    const Case cases[] = {{"while packing", 0, 0}, {"before disk 2", 2, 1}, {"never", 99, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(shelf).removeRecursively();
        QDir(drive).removeRecursively();
        QDir().mkpath(drive);
        boxes.clear();
        std::atomic<bool> stop{false};
        qint64 lastDone = -1, lastTotal = 0;
        QList<int> disks;
        ArchiveProgress progress;
        progress.bytes = [&](qint64 done, qint64 total) {
            EXPECT_GE(done, lastDone);
            lastDone = done;
            lastTotal = total;
            // Waiting for done > 0 puts the stop in the middle of packing, after some bytes were
            // taken in.
            if (c.stopAtDisk == 0 && done > 0)
                stop = true;
        };
        progress.disk = [&](int n, int count) {
            disks << n;
            EXPECT_EQ(count, 3);
            if (n == c.stopAtDisk)
                stop = true;
        };
        progress.stop = &stop;
        // The same steps as in backup(), repeated because that helper passes no progress object.
        disksSet = 1;
        QString list;
        const ArchiveStatus s = BackupLzh(data, drive, kSetName, 1.0, list, 0, &media, &progress);
        archive_test::ejectDisk(drive, shelf, disksSet);
        EXPECT_EQ(s, c.disksWritten == 3 ? ArchiveStatus::Done : ArchiveStatus::Cancelled);
        EXPECT_EQ(archive_test::diskCountOnShelf(shelf), c.disksWritten);
        EXPECT_EQ(lastTotal, 2500000);
        if (c.stopAtDisk == 0) {
            EXPECT_FALSE(QFileInfo::exists(data + "/" + kSetName + ".lzh")) << "a stopped packing leaves no archive";
            EXPECT_TRUE(disks.isEmpty());
        }
        // A stop must not cut a piece short, so each disk on the shelf is measured against the
        // piece kept in the source folder.
        for (int d = 1; d <= c.disksWritten; ++d)
            EXPECT_EQ(QFileInfo(onShelf(d, piece(d - 1))).size(), QFileInfo(data + "/" + piece(d - 1)).size());
        // Only the prompts for the disks that were asked for; no failure box.
        for (const QString& t : boxes.texts())
            EXPECT_TRUE(t.contains(QStringLiteral("枚目のディスク"))) << t.toStdString();
    }
}
