#include "DaoTestTables.h"

#include "platform/dao/Compactor.h"
#include "platform/dao/Database.h"
#include "platform/dao/FileLock.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/StaleJournalListing.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>

using dao::Database;
using dao::Recordset;
using vb::Variant;

namespace {

// A report-sized file: 3,010 rows of T_TOTI (or as many as asked for) with their two indexes.
void makeReportFile(const QString& path, int rows = 3010)
{
    Database db = Database::create(path);
    db.createTable(sampleTable(QStringLiteral("T_TOTI")));
    db.beginTrans();
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    for (int i = 1; i <= rows; ++i) {
        rs.addNew();
        rs.setValue(0, L(i));
        rs.setValue(1, L(i % 7));
        rs.setValue(3, Variant(QStringLiteral("名前%1").arg(i)));
        rs.setValue(4, Variant(QString(120, QLatin1Char('x'))));
        rs.update();
    }
    db.commitTrans();
}

}  // namespace

// 200 random bytes written past the first page: every kind of open fails with
// 3049 and leaves the file as it was, instead of reading part of the rows.
TEST(DaoOpenChecks, ADamagedPageFailsTheOpen)
{
    TempDir tmp;
    const QString sound = tmp.file(QStringLiteral("sound.mdb"));
    makeReportFile(sound);
    const qint64 size = QFileInfo(sound).size();
    {
        QElapsedTimer timer;
        timer.start();
        Database db = Database::open(sound);
        // The whole file is read at open: report-sized files stay well under a second.
        EXPECT_LT(timer.elapsed(), 1000) << size << " bytes";
        EXPECT_EQ(db.openTable(QStringLiteral("T_TOTI")).recordCount(), 3010);
    }

    const QString damaged = tmp.file(QStringLiteral("damaged.mdb"));
    QRandomGenerator random(13);
    for (const qint64 at : {size / 5, size / 2, size * 4 / 5, size - 300}) {
        SCOPED_TRACE(at);
        QFile::remove(damaged);
        ASSERT_TRUE(QFile::copy(sound, damaged));
        {
            QFile f(damaged);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray noise(200, '\0');
            for (char& c : noise)
                c = static_cast<char>(random.bounded(256));
            f.seek(at);
            f.write(noise);
        }
        const QByteArray before = fileContents(damaged);
        EXPECT_EQ(errorOf([&] { Database::open(damaged); }), dao::ErrCorrupt);
        EXPECT_EQ(errorOf([&] { Database::open(damaged, true); }), dao::ErrCorrupt);
        EXPECT_EQ(errorOf([&] { Database::open(damaged, false, true); }), dao::ErrCorrupt);
        EXPECT_EQ(fileContents(damaged), before);
        EXPECT_FALSE(QFileInfo::exists(damaged + QStringLiteral("-journal")));
    }
}

namespace {

// Another program's file in write-ahead-log mode, made and closed by it; with
// logPages, its last rows are left in the log, as a program that does not copy
// its log back on close leaves them.
void makeForeignWalFile(const QString& path, bool logPages)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode = WAL; CREATE TABLE T_OTHER (F_CODE INTEGER PRIMARY KEY, F_NAME TEXT);"
                           "INSERT INTO T_OTHER VALUES (1, 'one'); PRAGMA wal_checkpoint(TRUNCATE);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    if (logPages) {
        sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(other, "INSERT INTO T_OTHER VALUES (2, 'two')", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(other);
}

}  // namespace

// A file the program only reads, or opens and gives up, keeps every byte and
// its log; once the program writes to it, the rows are there for every reader.
TEST(DaoOpenChecks, AnotherProgramsLogFileIsLeftAsItIsUnlessWritten)
{
    TempDir tmp;
    const struct {
        const char* what;
        bool logPages;
        std::function<void(const QString&)> use;
    } cases[] = {
        {"opened and closed", false, [](const QString& p) { Database::open(p); }},
        {"read through a read-only handle", false,
         [](const QString& p) {
             Database db = Database::open(p, false, true);
             EXPECT_EQ(db.openTable(QStringLiteral("T_OTHER")).recordCount(), 1);
         }},
        {"read alone", true,
         [](const QString& p) {
             Database db = Database::open(p, true);
             EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_OTHER")).value(0), L(2));
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = tmp.file(QStringLiteral("wal%1.db").arg(++n));
        makeForeignWalFile(path, c.logPages);
        const QByteArray before = fileContents(path);
        const QByteArray logBefore = fileContents(path + QStringLiteral("-wal"));
        c.use(path);
        EXPECT_EQ(fileContents(path), before);
        EXPECT_EQ(fileContents(path + QStringLiteral("-wal")), logBefore);
    }

    const QString written = tmp.file(QStringLiteral("written.db"));
    makeForeignWalFile(written, true);
    {
        Database db = Database::open(written);
        db.execute(QStringLiteral("INSERT INTO T_OTHER VALUES (3, ?)"), {Variant("three")});
    }
    EXPECT_FALSE(QFileInfo::exists(written + QStringLiteral("-wal")));  // the log is in the file
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(written).constData(), &other), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT group_concat(F_NAME) FROM T_OTHER", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "one,two,three");
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

namespace {

// Another copy of the program: this test program run again for the one test
// below, which does what the variable tells it and prints the error number.
constexpr char kChildVariable[] = "QS_DAO_OTHER_PROCESS";

QProcess* startOtherProcess(const QString& what, const QString& path)
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), what + QLatin1Char('\n') + path);
    p->setProcessEnvironment(env);
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments({QStringLiteral("--gtest_filter=DaoOtherProcess.Run")});
    p->start();
    return p;
}

int rowsOf(Database& db)
{
    return static_cast<int>(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI")).value(0).intValue());
}

void addNextRow(Database& db)
{
    const int last = static_cast<int>(
        db.openSnapshot(QStringLiteral("SELECT coalesce(max(F_CODE), 0) FROM T_TOTI")).value(0).toDouble());
    addRow(db, QStringLiteral("T_TOTI"), last + 1, 1, 1);
}

// The error number the other process met doing what; -1 when it gave none.
int inOtherProcess(const QString& what, const QString& path)
{
    std::unique_ptr<QProcess> p(startOtherProcess(what, path));
    if (!p->waitForFinished(60000))
        return -1;
    const QString out = QString::fromUtf8(p->readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("other-process-result=(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

TEST(DaoOtherProcess, Run)
{
    const QStringList spec = QString::fromLocal8Bit(qgetenv(kChildVariable)).split(QLatin1Char('\n'));
    if (spec.size() != 2)
        GTEST_SKIP() << "run by the tests of other processes";
    const QString& what = spec[0];
    const QString& path = spec[1];
    const int number = errorOf([&] {
        if (what == QLatin1String("compact")) {
            dao::Compactor::compactInPlace(path, path + QStringLiteral(".000"));
            return;
        }
        if (what == QLatin1String("compact-until-killed")) {
            for (;;)
                dao::Compactor::compactInPlace(path, path + QStringLiteral(".000"));
        }
        Database db = Database::open(path, what == QLatin1String("alone") || what == QLatin1String("hold"));
        addNextRow(db);
        if (what == QLatin1String("hold")) {
            std::printf("other-process-holds\n");
            std::fflush(stdout);
            char line[8];
            while (std::fgets(line, sizeof line, stdin)) {
            }
        }
    });
    std::printf("other-process-result=%d\n", number);
}

// One process has the file at a time: while this process has it open, shared
// or alone, another cannot open or compact it (the rename would leave this
// process writing to the old file). A killed holder's lock is taken over.
TEST(DaoOpenChecks, ExclusiveHoldsAgainstOtherProcesses)
{
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("shared.mdb"));
    {
        Database db = Database::create(path);
        db.createTable(sampleTable(QStringLiteral("T_TOTI")));
    }
    const struct {
        bool alone;
        const char* what;
        int number;
    } cases[] = {
        {true, "open", dao::ErrFileInUse}, {true, "alone", dao::ErrFileInUse}, {true, "compact", dao::ErrFileInUse},
        {false, "open", dao::ErrFileInUse}, {false, "alone", dao::ErrFileInUse}, {false, "compact", dao::ErrFileInUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.alone ? "held alone, " : "held, ") + c.what);
        Database held = Database::open(path, c.alone);
        const int rows = rowsOf(held);
        EXPECT_EQ(inOtherProcess(QString::fromLatin1(c.what), path), c.number);
        EXPECT_EQ(rowsOf(held), rows + (c.number == 0 ? 1 : 0));
        addNextRow(held);  // still this process's file
    }
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lock")));  // nobody holds it now
    EXPECT_EQ(inOtherProcess(QStringLiteral("alone"), path), 0);
    EXPECT_EQ(inOtherProcess(QStringLiteral("compact"), path), 0);

    // The other process holds it alone; killed, it lets go.
    std::unique_ptr<QProcess> holder(startOtherProcess(QStringLiteral("hold"), path));
    QByteArray out;
    while (!out.contains("other-process-holds") && holder->waitForReadyRead(60000))
        out += holder->readAllStandardOutput();
    ASSERT_TRUE(out.contains("other-process-holds")) << out.toStdString();
    EXPECT_EQ(errorOf([&] { Database::open(path); }), dao::ErrFileInUse);
    EXPECT_EQ(errorOf([&] { dao::Compactor::compactInPlace(path, tmp.file(QStringLiteral("shared.000"))); }),
              dao::ErrFileInUse);
    holder->kill();
    ASSERT_TRUE(holder->waitForFinished(60000));
    Database alone = Database::open(path, true);
    EXPECT_EQ(rowsOf(alone), 8);
}

// A compaction killed midway leaves its work file (and journal); the next open
// or compaction removes them, unless a process holds the work file.
TEST(DaoOpenChecks, AKilledCompactionsWorkFileGoesWithTheNextOpenOrCompaction)
{
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("killed.mdb"));
    const QString work = path + QStringLiteral(".000");
    makeReportFile(path);
    auto killMidway = [&] {
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::unique_ptr<QProcess> p(startOtherProcess(QStringLiteral("compact-until-killed"), path));
            QElapsedTimer timer;
            timer.start();
            // Killed while the copy is being written.
            while (QFileInfo(work).size() == 0 && timer.elapsed() < 30000 && p->state() != QProcess::NotRunning)
                QThread::usleep(100);
            p->kill();
            p->waitForFinished(60000);
            if (QFileInfo::exists(work))
                return true;
        }
        return false;
    };

    ASSERT_TRUE(killMidway());
    {
        dao::FileLock writing;  // as a compaction that runs now holds it
        ASSERT_EQ(writing.lockFile(work, true), dao::FileLock::Result::Locked);
        Database::open(path);
        EXPECT_TRUE(QFileInfo::exists(work));
    }
    {
        Database db = Database::open(path);
        EXPECT_EQ(rowsOf(db), 3010);
    }
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lock")));

    ASSERT_TRUE(killMidway());
    dao::Compactor::compactInPlace(path, path + QStringLiteral(".001"));
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".001")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lock")));
    Database db = Database::open(path);
    EXPECT_EQ(rowsOf(db), 3010);
}

// A lock file left behind (or planted) may name anything: the next open or
// compaction removes only a work file of the compaction's own pattern beside
// the database, and clears the note either way.
TEST(DaoOpenChecks, ALockFilesNoteRemovesOnlyTheCompactionsOwnWorkFile)
{
    const struct {
        const char* note;
        bool removed;
    } cases[] = {
        {"precious.txt", false}, {"x.mdb", false},     {"y.000", false},  {"x.00", false},
        {"x.0a0", false},        {"x.000.txt", false}, {"x.000-journal", false},
        {"x.000", true},         {"x.mdb.001", true},  {"x.1234", true},
    };
    TempDir made;
    const QString original = made.file(QStringLiteral("x.mdb"));
    makeReportFile(original);
    for (const bool compact : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(compact ? "compact, " : "open, ") + c.note);
            TempDir tmp;
            const QString path = tmp.file(QStringLiteral("x.mdb"));
            ASSERT_TRUE(QFile::copy(original, path));
            const QString named = tmp.file(QString::fromLatin1(c.note));
            if (!QFileInfo::exists(named)) {
                ASSERT_TRUE(writeFileContents(named, QByteArray("keep me")));
            }
            const QByteArray before = fileContents(path);
            ASSERT_TRUE(writeFileContents(path + QStringLiteral(".lock"), QByteArray(c.note)));
            if (compact)
                dao::Compactor::compactInPlace(path, tmp.file(QStringLiteral("x.002")));
            else
                Database::open(path);
            EXPECT_EQ(QFileInfo::exists(named), !c.removed);
            EXPECT_TRUE(QFileInfo::exists(path));
            if (!compact) {
                EXPECT_EQ(fileContents(path), before);
            }
            EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lock")));  // the note is cleared, the file goes
            Database db = Database::open(path);
            EXPECT_EQ(rowsOf(db), 3010);
        }
    }
}

namespace {

constexpr int kFewRows = 200;  // a few pages

bool checksSound(Database& db)
{
    return db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0).toString() == QLatin1String("ok");
}

// Leaves a save cut short by a crash, which renamed every row and added many:
// part of it written over the file's pages (the page cache spilled), the
// journal holding those pages as they were. False when SQLite did not leave
// it so.
bool leaveSaveCutShort(const QString& path)
{
    const QString cut = path + QStringLiteral(".cut");
    const QString journal = path + QStringLiteral("-journal");
    const QByteArray before = fileContents(path);
    sqlite3* db = nullptr;
    bool left = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
                sqlite3_exec(db,
                             "PRAGMA cache_size = 10; BEGIN; UPDATE T_TOTI SET F_NAME = 'cut short';"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                             "INSERT INTO T_TOTI (F_CODE, F_MEMO) SELECT 10000 + i, hex(randomblob(500)) FROM n",
                             nullptr, nullptr, nullptr) == SQLITE_OK &&
                QFile::copy(path, cut) && QFile::copy(journal, cut + QStringLiteral("-journal"));
    sqlite3_close(db);  // rolls the save back, and the journal goes
    left = left && fileContents(cut).left(before.size()) != before && QFile::remove(path) && QFile::rename(cut, path) &&
           QFile::rename(cut + QStringLiteral("-journal"), journal);
    return left;
}

}  // namespace

// A share's client may list from its cache a journal that its server no
// longer has (a holder of another machine saved and removed it a moment
// ago), which SQLite takes for a crash's and cannot open. An open or a
// compaction waits, holding the lock, until the listing catches up; one that
// never does fails as a disk or network error, not as a wrong path, and
// leaves the file as it was and no lock behind.
TEST(DaoOpenChecks, AJournalTheShareListsButNoLongerHasIsWaitedFor)
{
    const struct {
        const char* what;
        int opensUntilCaughtUp;
        int number;
    } cases[] = {
        {"caught up", 6, 0},
        {"never caught up", -1, dao::ErrDiskIo},
    };
    TempDir made;
    const QString original = made.file(QStringLiteral("x.mdb"));
    makeReportFile(original, kFewRows);
    for (const bool compact : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(compact ? "compact, " : "open, ") + c.what);
            TempDir tmp;
            const QString path = tmp.file(QStringLiteral("x.mdb"));
            const QString work = tmp.file(QStringLiteral("x.000"));
            ASSERT_TRUE(QFile::copy(original, path));
            const QByteArray before = fileContents(path);
            int locked = 0;
            int number = 0;
            {
                StaleJournalListing share(path, c.opensUntilCaughtUp);
                share.meanwhile([&] { locked += QFileInfo::exists(path + QStringLiteral(".lock")) ? 1 : 0; });
                number = errorOf([&] {
                    if (compact) {
                        dao::Compactor::compactInPlace(path, work);
                    } else {
                        Database db = Database::open(path);
                        addRow(db, QStringLiteral("T_TOTI"), kFewRows + 1, 1, 1);
                    }
                });
                if (c.opensUntilCaughtUp > 0) {
                    EXPECT_EQ(share.failedOpens(), c.opensUntilCaughtUp);
                } else {
                    EXPECT_GT(share.failedOpens(), 2);  // tried again
                }
                EXPECT_EQ(locked, share.failedOpens());
            }
            EXPECT_EQ(number, c.number);
            EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lock")));
            EXPECT_FALSE(QFileInfo::exists(work));
            if (number != 0) {
                EXPECT_EQ(fileContents(path), before);
            }
            Database db = Database::open(path);
            EXPECT_EQ(rowsOf(db), number == 0 && !compact ? kFewRows + 1 : kFewRows);
            EXPECT_TRUE(checksSound(db));
        }
    }
}

// A journal that a crash left, and that can be read, is rolled back by the
// next open or compaction, never passed over: so too when the share's client
// lets it be opened only after a while.
TEST(DaoOpenChecks, AJournalLeftByACrashIsRolledBack)
{
    TempDir made;
    const QString original = made.file(QStringLiteral("x.mdb"));
    makeReportFile(original, kFewRows);
    for (const bool compact : {false, true}) {
        for (const int failedOpens : {0, 4}) {
            SCOPED_TRACE(std::string(compact ? "compact, " : "open, ") +
                         (failedOpens ? "opened after a while" : "opened at once"));
            TempDir tmp;
            const QString path = tmp.file(QStringLiteral("x.mdb"));
            ASSERT_TRUE(QFile::copy(original, path));
            ASSERT_TRUE(leaveSaveCutShort(path));
            {
                std::unique_ptr<StaleJournalListing> share;
                if (failedOpens)
                    share = std::make_unique<StaleJournalListing>(path, failedOpens);
                EXPECT_EQ(errorOf([&] {
                              if (compact)
                                  dao::Compactor::compactInPlace(path, tmp.file(QStringLiteral("x.000")));
                              else
                                  Database::open(path);
                          }),
                          0);
                if (share) {
                    EXPECT_EQ(share->failedOpens(), failedOpens);
                }
            }
            EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
            Database db = Database::open(path);
            EXPECT_EQ(rowsOf(db), kFewRows);
            EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI WHERE F_NAME = 'cut short'"))
                          .value(0)
                          .intValue(),
                      0);
            EXPECT_TRUE(checksSound(db));
        }
    }
}
