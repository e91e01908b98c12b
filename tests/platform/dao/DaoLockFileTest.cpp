#include "DaoTestTables.h"

#include "platform/dao/Compactor.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/FileChangeMark.h"
#include "platform/dao/JetError.h"
#include "platform/dao/LockPrimitive.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RepeatedRefusal.h"
#include "platform/notice/BusyNotice.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/LineProcess.h"
#include "support/ShareThatGoesAway.h"
#include "support/StaleJournalListing.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using dao::Database;
using dao::LockPrimitive;

namespace {

// Another machine on the same share: this test program run again for the test
// below, with locks that do not reach across processes (as on a share whose
// byte-range locks do not reach the other machine) and the machine name given.
constexpr char kMachineVariable[] = "QS_DAO_OTHER_MACHINE";

using MachineProcess = LineProcess;

MachineProcess startMachine(const QString& machine, const QString& what, const QString& path)
{
    MachineProcess m;
    m.p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kMachineVariable), machine + QLatin1Char('\n') + what + QLatin1Char('\n') + path);
    m.p->setProcessEnvironment(env);
    m.p->setProgram(QCoreApplication::applicationFilePath());
    m.p->setArguments({QStringLiteral("--gtest_filter=DaoOtherMachine.Run")});
    m.p->start();
    return m;
}

// The error number and text the other machine met doing what (0 when none).
std::pair<int, QString> onOtherMachine(const QString& machine, const QString& what, const QString& path)
{
    MachineProcess m = startMachine(machine, what, path);
    const QByteArray number = m.waitFor("result=");
    const QByteArray text = m.waitFor("text=");
    m.p->waitForFinished(60000);
    return {number.toInt(), QString::fromUtf8(text)};
}

int countRows(Database& db)
{
    return static_cast<int>(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI")).value(0).intValue());
}

bool isSound(const QString& path)
{
    Database db = Database::open(path);
    return db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0).toString() == QLatin1String("ok");
}

void saveRow(Database& db, int code)
{
    db.beginTrans();
    addRow(db, QStringLiteral("T_TOTI"), code, 1, 1);
    db.commitTrans();
}

// One save of a child standing for another program, and what it answers:
// "saved=" and the row's code, or "failed=" the error and "why=" its text.
void saveAndSay(int code, const std::function<void()>& save)
{
    QString why;
    const int failed = errorOf([&] {
        try {
            save();
        } catch (const vb::VbError& e) {
            why = e.description();
            throw;
        }
    });
    if (failed)
        std::printf("failed=%d\nwhy=%s\n", failed, why.simplified().toUtf8().constData());
    else
        std::printf("saved=%d\n", code);
    std::fflush(stdout);
}

QString makeReport(TempDir& tmp)
{
    const QString path = tmp.file(QStringLiteral("report.mdb"));
    Database db = Database::create(path);
    db.createTable(sampleTable(QStringLiteral("T_TOTI")));
    return path;
}

// Locks that do not reach another process for one test, as on such a share.
class LocksNotReaching {
public:
    LocksNotReaching() { LockPrimitive::setReach(LockPrimitive::Reach::ThisProcessOnly); }
    ~LocksNotReaching() { LockPrimitive::setReach(LockPrimitive::Reach::OtherProcesses); }
};

// For one test whose other machine lets go whole, moving no lock aside: a
// take-back need not wait long for a lock to show.
class NoWholeLockWaitShort {
public:
    NoWholeLockWaitShort() { dao::DbLockFile::setNoWholeLockWait(300); }
    ~NoWholeLockWaitShort() { dao::DbLockFile::setNoWholeLockWait(0); }
};

const QString kThisUser = [] {
    const passwd* pw = ::getpwuid(::geteuid());
    return QString::fromLocal8Bit(pw ? pw->pw_name : "");
}();

// Takes the lock of path as the machine named would (a lock of another
// machine taken over, its question answered yes): two locks of this process
// stand for two machines.
dao::DbLockFile::Result takeAs(const QString& machine, dao::DbLockFile& lock, const QString& path)
{
    dao::DbLockFile::setThisMachine(machine);
    ui::MsgRecorder boxes;
    boxes.answer(ui::MsgResult::Yes);
    const dao::DbLockFile::Result r = lock.acquire(path);
    dao::DbLockFile::setThisMachine(QString());
    return r;
}

// The user gives a command (a menu's shortcut): their "No" to a take-over no longer stands.
void userActs()
{
    QObject action;
    QEvent shortcut(QEvent::Shortcut);
    QCoreApplication::sendEvent(&action, &shortcut);
}

// The user clicks a field and types into it: no command, their "No" stands.
void userTypes()
{
    QObject field;
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::KeyPress}) {
        QEvent e(t);
        QCoreApplication::sendEvent(&field, &e);
    }
}

// What the other machine does between two steps of this one, for one test.
class BetweenSteps {
public:
    explicit BetweenSteps(LockPrimitive::StepHook hook) { LockPrimitive::setStepHook(std::move(hook)); }
    ~BetweenSteps() { LockPrimitive::setStepHook(nullptr); }
};

// A check of a lock run on a thread of its own, as the other machine's would
// run meanwhile; started at a step of this one, which waits until the reader
// has either finished or found no whole lock and is to read again.
class ReaderMeanwhile {
public:
    explicit ReaderMeanwhile(dao::DbLockFile& lock) : lock_(lock) {}
    ~ReaderMeanwhile() { join(); }
    void noteWaiting()
    {
        std::lock_guard<std::mutex> g(m_);
        waiting_ = true;
        cv_.notify_all();
    }
    void startAndWait()
    {
        thread_ = std::thread([this] {
            const dao::DbLockFile::Check c = lock_.check();
            std::lock_guard<std::mutex> g(m_);
            result_ = c;
            holder_ = lock_.holder().machine;
            done_ = true;
            cv_.notify_all();
        });
        std::unique_lock<std::mutex> g(m_);
        cv_.wait(g, [this] { return waiting_ || done_; });
    }
    void join()
    {
        if (thread_.joinable())
            thread_.join();
    }
    bool started() const { return thread_.joinable() || done_; }
    dao::DbLockFile::Check result() const { return result_; }
    const QString& holder() const { return holder_; }

private:
    dao::DbLockFile& lock_;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool waiting_ = false;
    bool done_ = false;
    dao::DbLockFile::Check result_ = dao::DbLockFile::Check::Unreadable;
    QString holder_;
};

}  // namespace

TEST(DaoOtherMachine, Run)
{
    const QStringList spec = QString::fromLocal8Bit(qgetenv(kMachineVariable)).split(QLatin1Char('\n'));
    if (spec.size() != 3)
        GTEST_SKIP() << "run by the tests of other machines";
    LockPrimitive::setReach(LockPrimitive::Reach::ThisProcessOnly);
    if (!spec[0].isEmpty())
        dao::DbLockFile::setThisMachine(spec[0]);
    const QString& what = spec[1];
    const QString& path = spec[2];
    ui::MsgRecorder boxes;  // a question is answered no, as its default button says
    boxes.answer(ui::MsgResult::No);
    // "take": its user takes the report over when asked, until told "no".
    bool sayYes = what == QLatin1String("take");
    if (sayYes)
        ui::setMsgHandler([&sayYes](const ui::MsgRequest&) { return sayYes ? ui::MsgResult::Yes : ui::MsgResult::No; });
    int number = 0;
    QString text;
    try {
        if (what == QLatin1String("compact")) {
            dao::Compactor::compactInPlace(path, path + QStringLiteral(".000"));
        } else {
            Database db = Database::open(path, what == QLatin1String("alone"));
            if (what == QLatin1String("hold")) {
                // Saves what it is told, one acknowledged save a line, until its input ends.
                std::printf("holds\n");
                std::fflush(stdout);
                char line[64];
                while (std::fgets(line, sizeof line, stdin)) {
                    saveAndSay(std::atoi(line), [&] { saveRow(db, std::atoi(line)); });
                }
            } else if (what == QLatin1String("unfinished")) {
                // A save under way until told to finish it.
                db.beginTrans();
                addRow(db, QStringLiteral("T_TOTI"), 77, 1, 1);
                std::printf("holds\n");
                std::fflush(stdout);
                char line[16];
                if (std::fgets(line, sizeof line, stdin))
                    db.commitTrans();
            } else if (what == QLatin1String("work") || what == QLatin1String("take")) {
                // As the program works: a report whose connection was lost is
                // opened again before a save. "close" closes it, stopping where
                // its lock has been read its own until told "go".
                std::printf("holds\n");
                std::fflush(stdout);
                char line[64];
                while (std::fgets(line, sizeof line, stdin)) {
                    if (std::strncmp(line, "no", 2) == 0) {
                        sayYes = false;
                        continue;
                    }
                    if (std::strncmp(line, "close", 5) == 0) {
                        LockPrimitive::setStepHook([](LockPrimitive::Step s) {
                            if (s != LockPrimitive::Step::OwnLockRead)
                                return;
                            std::printf("releasing\n");
                            std::fflush(stdout);
                            char go[16];
                            if (!std::fgets(go, sizeof go, stdin))
                                return;
                        });
                        db.close();
                        LockPrimitive::setStepHook(nullptr);
                        std::printf("closed\n");
                        std::fflush(stdout);
                        continue;
                    }
                    saveAndSay(std::atoi(line), [&] {
                        if (!db.isOpen() || db.isLost())
                            db = Database::open(path);
                        saveRow(db, std::atoi(line));
                    });
                }
            } else {
                saveRow(db, 900000 + static_cast<int>(QCoreApplication::applicationPid() % 90000));
            }
        }
    } catch (const vb::VbError& e) {
        number = e.number();
        text = e.description();
    }
    std::printf("result=%d\ntext=%s\n", number, text.simplified().toUtf8().constData());
    std::fflush(stdout);
}

// A share whose byte-range locks do not reach the other machine: while one
// machine has the report open, the other cannot open it (shared or alone),
// write to it or compact it; the refusal names the holder, and the holder's
// file is as it left it.
TEST(DaoLockFile, TheOtherMachineIsRefusedAndToldWhoHoldsIt)
{
    LocksNotReaching share;
    TempDir tmp;
    const QString path = makeReport(tmp);
    const char* whats[] = {"open", "alone", "compact"};
    for (const char* machine : {"", "PC-B"}) {
        for (const char* what : whats) {
            SCOPED_TRACE(std::string(*machine ? machine : "this machine") + ", " + what);
            Database held = Database::open(path);
            saveRow(held, 1 + countRows(held));
            const int rows = countRows(held);
            const auto [number, text] = onOtherMachine(QString::fromLatin1(machine), QString::fromLatin1(what), path);
            EXPECT_EQ(number, dao::ErrFileInUse);
            EXPECT_TRUE(text.contains(QSysInfo::machineHostName())) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("'%1'").arg(kThisUser))) << text.toStdString();
            EXPECT_EQ(countRows(held), rows);
            saveRow(held, 1 + rows);  // still the holder's file, not a compacted copy
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dao::DbLockFile::lockPathOf(path)));
    EXPECT_EQ(onOtherMachine(QStringLiteral("PC-B"), QStringLiteral("open"), path).first, 0);
    EXPECT_EQ(onOtherMachine(QStringLiteral("PC-B"), QStringLiteral("compact"), path).first, 0);
    EXPECT_TRUE(isSound(path));
}

// Both machines save as fast as they can: every save the holder was told was
// kept is in the file, the other machine's saves are all refused, and the
// file is sound. Then the other way round.
TEST(DaoLockFile, NothingAcknowledgedIsLostWhileTheOtherMachineTriesToSave)
{
    LocksNotReaching share;
    TempDir tmp;
    const QString path = makeReport(tmp);
    constexpr int kSaves = 40;
    {
        Database held = Database::open(path);
        for (int i = 1; i <= kSaves; ++i) {
            saveRow(held, i);
            if (i % 10 == 0) {
                EXPECT_EQ(onOtherMachine(QStringLiteral("PC-B"), QStringLiteral("open"), path).first,
                          dao::ErrFileInUse);
            }
        }
    }
    MachineProcess other = startMachine(QStringLiteral("PC-B"), QStringLiteral("hold"), path);
    ASSERT_EQ(other.waitFor("holds"), QByteArray());
    ui::MsgRecorder boxes;  // is PC-B off? no
    int acknowledged = 0;
    for (int i = 1; i <= kSaves; ++i) {
        other.send(QByteArray::number(1000 + i));
        if (other.waitFor("saved=") == QByteArray::number(1000 + i))
            ++acknowledged;
        if (i % 10 == 0) {
            userActs();  // each try a save of its own
            EXPECT_EQ(errorOf([&] {
                          Database db = Database::open(path);
                          saveRow(db, 5000 + i);
                      }),
                      dao::ErrFileInUse);
        }
    }
    other.p->closeWriteChannel();
    EXPECT_EQ(other.waitFor("result="), "0");
    other.p->waitForFinished(60000);
    EXPECT_EQ(acknowledged, kSaves);
    EXPECT_EQ(boxes.count(), kSaves / 10);
    Database db = Database::open(path);
    EXPECT_EQ(countRows(db), 2 * kSaves);
    db.close();
    EXPECT_TRUE(isSound(path));
}

// A lock left by a process of this machine that has ended is taken over
// without a question; another machine's only when the user says that machine
// is off, and the question names it.
TEST(DaoLockFile, ALeftLockIsTakenOverOnlyWhenItsHolderIsGone)
{
    LocksNotReaching share;
    const struct {
        const char* machine;
        bool asks;
        ui::MsgResult answer;
        int number;
    } cases[] = {
        {"", false, ui::MsgResult::No, 0},
        {"PC-B", true, ui::MsgResult::No, dao::ErrFileInUse},
        {"PC-B", true, ui::MsgResult::Yes, 0},
    };
    for (const bool compact : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(*c.machine ? c.machine : "this machine") + (compact ? ", compact" : ", open") +
                         (c.answer == ui::MsgResult::Yes ? ", yes" : ""));
            TempDir tmp;
            const QString path = makeReport(tmp);
            {
                MachineProcess holder = startMachine(QString::fromLatin1(c.machine), QStringLiteral("hold"), path);
                ASSERT_EQ(holder.waitFor("holds"), QByteArray());
                holder.send("7");
                ASSERT_EQ(holder.waitFor("saved="), "7");
                holder.p->kill();  // ends, or its machine goes off, holding the report
                holder.p->waitForFinished(60000);
            }
            const QString lockPath = dao::DbLockFile::lockPathOf(path);
            ASSERT_TRUE(QFileInfo::exists(lockPath));
            ui::MsgRecorder boxes;
            boxes.answer(c.answer);
            const int number = errorOf([&] {
                if (compact) {
                    dao::Compactor::compactInPlace(path, tmp.file(QStringLiteral("report.000")));
                } else {
                    Database db = Database::open(path);
                    EXPECT_EQ(countRows(db), 1);
                    EXPECT_TRUE(fileContents(lockPath).contains(
                        QByteArray("pid=") + QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
                }
            });
            EXPECT_EQ(number, c.number);
            ASSERT_EQ(boxes.count(), c.asks ? 1 : 0);
            if (c.asks) {
                EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("'PC-B'")));
                EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::YesNo);
                EXPECT_EQ(boxes.last().defaultButton, 1);  // no
            }
            dao::Connection::letGoOfTakenOver();  // the report closed
            EXPECT_EQ(QFileInfo::exists(lockPath), c.number != 0);
            if (c.number == 0) {
                Database db = Database::open(path);
                EXPECT_EQ(countRows(db), 1);
            }
        }
    }
}

// Lock files of our pattern only: a lock beside a database is "<name>.lock";
// what is in its place but is no lock file of ours (a folder, a link, a large
// file) is left alone and the database refused, not the thing removed.
TEST(DaoLockFile, WhatIsNoLockFileIsNeverRemoved)
{
    TempDir tmp;
    const QString path = makeReport(tmp);
    const QString lockPath = dao::DbLockFile::lockPathOf(path);
    const QString other = tmp.file(QStringLiteral("precious.txt"));
    ASSERT_TRUE(writeFileContents(other, QByteArray("keep me")));
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"folder", [&] { return QDir().mkdir(lockPath); }},
        {"link", [&] { return QFile::link(other, lockPath); }},
        {"large file", [&] { return writeFileContents(lockPath, QByteArray(8192, 'x')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        EXPECT_EQ(errorOf([&] { Database::open(path); }), dao::ErrFileInUse);
        EXPECT_EQ(errorOf([&] { dao::Compactor::compactInPlace(path, tmp.file(QStringLiteral("report.000"))); }),
                  dao::ErrFileInUse);
        EXPECT_TRUE(QFileInfo::exists(lockPath) || QFileInfo(lockPath).isSymLink());
        EXPECT_EQ(fileContents(other), QByteArray("keep me"));
        if (QFileInfo(lockPath).isDir())
            QDir().rmdir(lockPath);
        else
            QFile::remove(lockPath);
    }
    EXPECT_EQ(errorOf([&] { Database::open(path); }), 0);
}

// The share goes away during a save (3043): the save fails, and once the
// share is back nothing more goes through that connection, neither writes nor
// reads; the file stays at its last acknowledged save, the lock is let go and
// the report opens again as new.
TEST(DaoLockFile, AfterADiskOrNetworkErrorTheConnectionWritesNothing)
{
    TempDir tmp;
    const QString path = makeReport(tmp);
    ShareThatGoesAway share;
    Database db = Database::open(path);
    saveRow(db, 1);
    share.setGone(true);
    EXPECT_EQ(errorOf([&] { saveRow(db, 2); }), dao::ErrDiskIo);
    share.setGone(false);
    const QByteArray acknowledged = fileContents(path);
    EXPECT_EQ(errorOf([&] { saveRow(db, 3); }), dao::ErrDiskIo);
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("DELETE FROM T_TOTI")); }), dao::ErrDiskIo);
    EXPECT_EQ(errorOf([&] { countRows(db); }), dao::ErrDiskIo);
    EXPECT_EQ(errorOf([&] { db.rollback(); }), 0);  // a caller's clean-up still runs
    EXPECT_EQ(fileContents(path), acknowledged);
    EXPECT_FALSE(QFileInfo::exists(dao::DbLockFile::lockPathOf(path)));

    Database again = Database::open(path);
    EXPECT_EQ(countRows(again), 1);
    saveRow(again, 4);
    db.close();
    EXPECT_TRUE(QFileInfo::exists(dao::DbLockFile::lockPathOf(path)));  // the new connection's, left in place
    saveRow(again, 5);
    EXPECT_EQ(countRows(again), 3);
}

// A lock of this machine made under another start of it: left before the
// machine last started, it is taken over; made since (a copy of this system,
// with its name and identity, running elsewhere) it is another machine's.
TEST(DaoLockFile, ALockOfAnEarlierStartOfThisMachineIsTakenOver)
{
    QFile id(QStringLiteral("/etc/machine-id"));
    const QByteArray machineId = id.open(QIODevice::ReadOnly) ? id.readLine().trimmed() : QByteArray();
    const struct {
        const char* what;
        qint64 madeAt;
        int number;
        int questions;
    } cases[] = {
        {"made before this start", 1000, 0, 0},
        {"made since", QDateTime::currentSecsSinceEpoch(), dao::ErrFileInUse, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const QString path = makeReport(tmp);
        const QByteArray record = "QSHYOKA-LOCK 1\nmachine=" + QSysInfo::machineHostName().toUtf8() +
                                  "\nmachine-id=" + machineId + "\nboot=another-start\nuser=someone\npid=" +
                                  QByteArray::number(QCoreApplication::applicationPid()) +
                                  "\nstart=1\nsince=then\nmade-at=" + QByteArray::number(c.madeAt) +
                                  "\ntoken=0123456789abcdef\nwork=\nend\n";
        ASSERT_TRUE(writeFileContents(dao::DbLockFile::lockPathOf(path), record));
        ui::MsgRecorder boxes;
        boxes.answer(ui::MsgResult::No);
        EXPECT_EQ(errorOf([&] { Database::open(path); }), c.number);
        EXPECT_EQ(boxes.count(), c.questions);
        EXPECT_EQ(QFileInfo::exists(dao::DbLockFile::lockPathOf(path)), c.number != 0);
    }
}

// A program killed holding a report stays listed as a process (a zombie)
// until its parent collects it, a second or more after the kill: its lock is
// taken over all the same, while a running holder's refuses the start.
TEST(DaoLockFile, ALockOfAnEndedProcessNotYetCollectedIsTakenOver)
{
    const auto firstLine = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
    };
    const struct {
        const char* what;
        bool ended;
        int number;
    } cases[] = {
        {"ended, not yet collected", true, 0},
        {"running", false, dao::ErrFileInUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const QString path = makeReport(tmp);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!c.ended)
                ::pause();
            ::_exit(0);
        }
        if (c.ended) {
            // Until it has ended, left uncollected.
            siginfo_t info {};
            ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
        }
        const QByteArray stat = firstLine(QStringLiteral("/proc/%1/stat").arg(child));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        ASSERT_GT(fields.size(), 19);
        const QByteArray record =
            "QSHYOKA-LOCK 1\nmachine=" + QSysInfo::machineHostName().toUtf8() +
            "\nmachine-id=" + firstLine(QStringLiteral("/etc/machine-id")) +
            "\nboot=" + firstLine(QStringLiteral("/proc/sys/kernel/random/boot_id")) + "\nuser=someone\npid=" +
            QByteArray::number(child) + "\nstart=" + fields[19] + "\nsince=then\nmade-at=" +
            QByteArray::number(QDateTime::currentSecsSinceEpoch()) + "\ntoken=0123456789abcdef\nwork=\nend\n";
        ASSERT_TRUE(writeFileContents(dao::DbLockFile::lockPathOf(path), record));
        ui::MsgRecorder boxes;
        EXPECT_EQ(errorOf([&] { Database::open(path); }), c.number);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(QFileInfo::exists(dao::DbLockFile::lockPathOf(path)), c.number != 0);
        if (!c.ended)
            ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
}

// A lock that a taker moved aside and left (it died between two steps) goes
// with the next lock taken; a name of another pattern, or one written lately
// (a taker comparing it now), stays.
TEST(DaoLockFile, OnlyLocksMovedAsideLongAgoAreRemoved)
{
    TempDir tmp;
    const QString path = makeReport(tmp);
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-3600);
    const struct {
        const char* suffix;
        bool old;
        bool removed;
    } cases[] = {
        {".0123456789abcdef", true, true},  {".0123456789abcdef0", true, false}, {".0123456789ABCDEF", true, false},
        {".0123456789abcdeg", true, false}, {".precious", true, false},         {".fedcba9876543210", false, false},
    };
    for (const auto& c : cases) {
        const QString name = dao::DbLockFile::lockPathOf(path) + QString::fromLatin1(c.suffix);
        ASSERT_TRUE(writeFileContents(name, QByteArray("keep me")));
        if (c.old) {
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
    }
    Database::open(path);
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(dao::DbLockFile::lockPathOf(path) + QString::fromLatin1(c.suffix)), !c.removed)
            << c.suffix;
}

// A user says yes to "is that machine off?" while it is still working: the
// taker has the report from then on, and the machine that had it learns so at
// its next save (refused, naming the taker) instead of writing beside it. No
// save either side was told was kept is lost.
TEST(DaoLockFile, AHolderWhoseLockWasTakenOverSavesNothingMore)
{
    LocksNotReaching share;
    TempDir tmp;
    const QString path = makeReport(tmp);
    MachineProcess first = startMachine(QStringLiteral("PC-A"), QStringLiteral("hold"), path);
    ASSERT_EQ(first.waitFor("holds"), QByteArray());
    QList<int> kept;
    for (int code = 1; code <= 5; ++code) {
        first.send(QByteArray::number(code));
        ASSERT_EQ(first.waitFor("saved="), QByteArray::number(code));
        kept << code;
    }

    ui::MsgRecorder boxes;
    boxes.answer(ui::MsgResult::Yes);  // wrongly: PC-A is on
    Database taker = Database::open(path);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("'PC-A'")));
    // Written moments ago: in seconds (the holder rewrites it every few).
    EXPECT_TRUE(boxes.last().text.contains(QRegularExpression(QStringLiteral("最後に書かれたのは \\d+ 秒前です"))))
        << boxes.last().text.toStdString();
    for (const int code : {101, 102}) {
        saveRow(taker, code);
        kept << code;
    }

    // Its next saves are refused, naming the taker; the taker's go on.
    for (const int code : {6, 7}) {
        first.send(QByteArray::number(code));
        EXPECT_EQ(first.waitFor("failed="), QByteArray::number(dao::ErrFileInUse)) << code;
        const QString why = QString::fromUtf8(first.waitFor("why="));
        EXPECT_TRUE(why.contains(QStringLiteral("'%1'").arg(QSysInfo::machineHostName()))) << why.toStdString();
        EXPECT_TRUE(why.contains(QStringLiteral("'%1'").arg(kThisUser))) << why.toStdString();
        saveRow(taker, 200 + code);
        kept << 200 + code;
    }
    first.p->closeWriteChannel();
    EXPECT_EQ(first.waitFor("result="), "0");
    first.p->waitForFinished(60000);

    QList<int> stored;
    for (dao::Recordset rs = taker.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TOTI ORDER BY F_CODE"));
         !rs.eof(); rs.moveNext())
        stored << static_cast<int>(rs.value(0).intValue());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(stored, kept);
    taker.close();
    dao::Connection::letGoOfTakenOver();  // the report closed
    EXPECT_TRUE(isSound(path));
    EXPECT_FALSE(QFileInfo::exists(dao::DbLockFile::lockPathOf(path)));  // the taker's, let go; PC-A's left nothing
}

// The question tells a machine that went off (its lock last written long
// ago) from one that is working: how long ago its holder last wrote the lock,
// or, for a lock of an earlier version that never rewrote it, when it was made.
TEST(DaoLockFile, TheQuestionSaysHowLongAgoTheHolderLastWroteItsLock)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const struct {
        const char* what;
        QByteArray lines;
        const char* says;
    } cases[] = {
        {"refreshed two hours ago", "made-at=" + QByteArray::number(now - 86400 * 5) +
                                        "\ntoken=0123456789abcdef\nrefreshed=" + QByteArray::number(now - 7300) +
                                        "       ",
         "最後に書かれたのは 2 時間前です"},
        {"never refreshed, made three days ago",
         "made-at=" + QByteArray::number(now - 86400 * 3 - 100) + "\ntoken=0123456789abcdef",
         "最後に書かれたのは 3 日前です"},
        {"its clock ahead of this one's", "made-at=" + QByteArray::number(now + 600) +
                                             "\ntoken=0123456789abcdef\nrefreshed=" + QByteArray::number(now + 600),
         "最後に書かれたのは 0 秒前です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const QString path = makeReport(tmp);
        const QByteArray record = "QSHYOKA-LOCK 1\nmachine=PC-B\nmachine-id=another\nboot=another\nuser=someone\n"
                                  "pid=1234\nstart=1\nsince=2026/01/05 09:00:00\n" +
                                  c.lines + "\nwork=\nend\n";
        ASSERT_TRUE(writeFileContents(dao::DbLockFile::lockPathOf(path), record));
        ui::MsgRecorder boxes;
        boxes.answer(ui::MsgResult::No);
        EXPECT_EQ(errorOf([&] { Database::open(path); }), dao::ErrFileInUse);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains(QString::fromUtf8(c.says))) << boxes.last().text.toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("（2026/01/05 09:00:00 から）")));
    }
}

// A holder keeps its lock fresh while it has the file open, idle or not: the
// event loop's turns rewrite its time every few seconds, and nothing else in
// the record changes.
TEST(DaoLockFile, AnOpenHolderRewritesItsTime)
{
    TempDir tmp;
    const QString path = makeReport(tmp);
    const QString lockPath = dao::DbLockFile::lockPathOf(path);
    // Rewritten soon, not seconds later: how often is a setting of its own.
    const struct RefreshSoon {
        RefreshSoon() { dao::DbLockFile::setRefreshInterval(200); }
        ~RefreshSoon() { dao::DbLockFile::setRefreshInterval(0); }
    } soon;
    const auto refreshed = [&] {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\nrefreshed=(\\d+) *\n")).match(QString::fromUtf8(fileContents(lockPath)));
        return m.hasMatch() ? m.captured(1).toLongLong() : 0;
    };
    Database db = Database::open(path);
    const QByteArray before = fileContents(lockPath);
    const qint64 first = refreshed();
    ASSERT_GT(first, 0);
    QDeadlineTimer patience(std::chrono::minutes(2));  // only against a hang
    while (refreshed() == first && !patience.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_GT(refreshed(), first);
    const QByteArray after = fileContents(lockPath);
    ASSERT_EQ(after.size(), before.size());
    const qsizetype at = before.indexOf("\nrefreshed=");
    EXPECT_EQ(after.left(at), before.left(at));
    EXPECT_EQ(after.mid(before.indexOf("\nwork=")), before.mid(before.indexOf("\nwork=")));
    saveRow(db, 1);
}

// The lock taken over from another machine meanwhile (its record in place of
// this holder's), found wherever the write starts: at a transaction's begin,
// at its commit (what it wrote is not kept), or a write outside one. The
// write is refused naming the taker, and so is everything after it; the
// taker's lock stays, and the file holds what was acknowledged before.
TEST(DaoLockFile, AWriteAfterTheLockWasTakenIsRefusedNamingTheTaker)
{
    const QByteArray taker = "QSHYOKA-LOCK 1\nmachine=PC-B\nmachine-id=another\nboot=another\nuser=someone-else\n"
                             "pid=1234\nstart=1\nsince=2026/01/05 09:00:00\nmade-at=1\ntoken=fedcba9876543210\n"
                             "refreshed=1\nwork=\nend\n";
    const struct {
        const char* where;
        std::function<void(Database&, const std::function<void()>&)> write;  // takes the lock over at its point
    } cases[] = {
        {"begin",
         [](Database& db, const std::function<void()>& takeOver) {
             takeOver();
             saveRow(db, 2);
         }},
        {"commit",
         [](Database& db, const std::function<void()>& takeOver) {
             db.beginTrans();
             addRow(db, QStringLiteral("T_TOTI"), 2, 1, 1);
             takeOver();
             db.commitTrans();
         }},
        {"outside a transaction",
         [](Database& db, const std::function<void()>& takeOver) {
             takeOver();
             db.execute(QStringLiteral("DELETE FROM T_TOTI"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TempDir tmp;
        const QString path = makeReport(tmp);
        const QString lockPath = dao::DbLockFile::lockPathOf(path);
        Database db = Database::open(path);
        saveRow(db, 1);
        const auto takeOver = [&] {
            ASSERT_TRUE(QFile::remove(lockPath));
            ASSERT_TRUE(writeFileContents(lockPath, taker));
        };
        QString text;
        try {
            c.write(db, takeOver);
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), dao::ErrFileInUse);
            text = e.description();
        }
        EXPECT_TRUE(text.contains(QStringLiteral("'PC-B'")) && text.contains(QStringLiteral("'someone-else'")))
            << text.toStdString();
        EXPECT_TRUE(db.isLost());
        EXPECT_EQ(errorOf([&] { saveRow(db, 3); }), dao::ErrFileInUse);
        EXPECT_EQ(errorOf([&] { countRows(db); }), dao::ErrFileInUse);
        db.close();
        EXPECT_EQ(fileContents(lockPath), taker);
        ASSERT_TRUE(QFile::remove(lockPath));  // the taker lets go
        Database again = Database::open(path);
        EXPECT_EQ(countRows(again), 1);
    }
}

// A holder acts on its lock only when a fresh read of it by its name shows its
// own record: neither when the other machine's lock lies there under the file
// identity its own had (a share's server that gave the new file the old one's
// number, a mount that still shows it by the old), nor when the other machine
// took it over just after the holder read it. Rewriting its time or the work
// file's name, or letting go, leaves the other's lock as it is.
TEST(DaoLockFile, AHolderNeverRewritesOrRemovesALockThatIsNotItsOwn)
{
    LocksNotReaching share;
    const QByteArray other = "QSHYOKA-LOCK 1\nmachine=PC-B-of-a-longer-name\nmachine-id=another\nboot=another\n"
                             "user=someone-else\npid=98765\nstart=1\nsince=2026/01/05 09:00:00\nmade-at=1\n"
                             "token=fedcba9876543210\nrefreshed=1\nwork=\nend\n";
    const struct {
        const char* what;
        std::function<void(dao::DbLockFile&)> act;
    } acts[] = {
        {"rewrites its time", [](dao::DbLockFile& l) { l.refresh(); }},
        {"names a work file", [](dao::DbLockFile& l) { l.setNote("report.001"); }},
        {"lets go", [](dao::DbLockFile& l) { l.release(); }},
    };
    for (const bool sameIdentity : {true, false}) {
        for (const auto& a : acts) {
            SCOPED_TRACE(std::string(a.what) + (sameIdentity ? ", the other's lock in its file" : ", taken over meanwhile"));
            TempDir tmp;
            const QString path = tmp.file(QStringLiteral("report.mdb"));
            const QString lockPath = dao::DbLockFile::lockPathOf(path);
            dao::DbLockFile holder;
            ASSERT_EQ(takeAs(QStringLiteral("PC-A"), holder, path), dao::DbLockFile::Result::Locked);
            dao::DbLockFile taker;
            QByteArray theirs;
            int takenOver = 0;
            if (sameIdentity) {
                ASSERT_TRUE(writeFileContents(lockPath, other));  // the same file, its bytes the other's
                theirs = other;
                a.act(holder);
            } else {
                BetweenSteps meanwhile([&](LockPrimitive::Step s) {
                    if (s != LockPrimitive::Step::OwnLockRead || takenOver++ > 0)
                        return;
                    EXPECT_EQ(takeAs(QStringLiteral("PC-B"), taker, path), dao::DbLockFile::Result::Locked);
                    theirs = fileContents(lockPath);
                });
                a.act(holder);
                EXPECT_EQ(takenOver, 1);
                EXPECT_EQ(taker.check(), dao::DbLockFile::Check::Held);
            }
            EXPECT_EQ(fileContents(lockPath), theirs);
            EXPECT_FALSE(holder.stillHeld());
        }
    }
}

// The taker's lock is moved aside for a moment (the holder it took over
// from, letting go just then, compares it before it removes anything, and
// puts it back): the taker's check meanwhile finds its lock its own, and the
// name holds the taker's lock afterwards.
TEST(DaoLockFile, ALockMovedAsideForAMomentIsStillItsHoldersOwn)
{
    LocksNotReaching share;
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("report.mdb"));
    const QString lockPath = dao::DbLockFile::lockPathOf(path);
    dao::DbLockFile old;
    ASSERT_EQ(takeAs(QStringLiteral("PC-A"), old, path), dao::DbLockFile::Result::Locked);
    dao::DbLockFile taker;
    ReaderMeanwhile reader(taker);
    QByteArray theirs;
    int phase = 0;  // 1: taking over; 2: taken over; 3: the taker's lock moved aside
    {
        BetweenSteps meanwhile([&](LockPrimitive::Step s) {
            if (s == LockPrimitive::Step::NoWholeLock) {
                reader.noteWaiting();
            } else if (s == LockPrimitive::Step::OwnLockRead && phase == 0) {
                phase = 1;
                EXPECT_EQ(takeAs(QStringLiteral("PC-B"), taker, path), dao::DbLockFile::Result::Locked);
                theirs = fileContents(lockPath);
                phase = 2;
            } else if (s == LockPrimitive::Step::MovedAside && phase == 2) {
                phase = 3;
                reader.startAndWait();
            }
        });
        old.release();
        reader.join();
    }
    EXPECT_EQ(phase, 3);
    EXPECT_EQ(reader.result(), dao::DbLockFile::Check::Held);
    EXPECT_EQ(taker.check(), dao::DbLockFile::Check::Held);
    EXPECT_EQ(fileContents(lockPath), theirs);
}

// The old holder checks its lock while another machine takes it over, its
// read falling where the taker has moved the old lock aside or is making its
// own: it never reads half a lock nor takes the gap for a lock of nobody's,
// but names the taker.
TEST(DaoLockFile, TheOldHolderNamesTheTakerWhereverItsReadFallsInTheTakeOver)
{
    LocksNotReaching share;
    const struct {
        const char* where;
        LockPrimitive::Step step;
    } cases[] = {
        {"the old lock moved aside", LockPrimitive::Step::MovedAside},
        {"the new lock being made", LockPrimitive::Step::Making},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TempDir tmp;
        const QString path = tmp.file(QStringLiteral("report.mdb"));
        dao::DbLockFile old;
        ASSERT_EQ(takeAs(QStringLiteral("PC-A"), old, path), dao::DbLockFile::Result::Locked);
        dao::DbLockFile taker;
        ReaderMeanwhile reader(old);
        bool movedAside = false;
        {
            BetweenSteps meanwhile([&](LockPrimitive::Step s) {
                if (s == LockPrimitive::Step::NoWholeLock) {
                    reader.noteWaiting();
                    return;
                }
                // Not before the old lock is moved aside: till then the taker's attempt to make its own fails.
                if (s == c.step && (movedAside || s == LockPrimitive::Step::MovedAside) && !reader.started())
                    reader.startAndWait();
                movedAside = movedAside || s == LockPrimitive::Step::MovedAside;
            });
            EXPECT_EQ(takeAs(QStringLiteral("PC-B"), taker, path), dao::DbLockFile::Result::Locked);
            reader.join();
        }
        ASSERT_TRUE(reader.started());
        EXPECT_EQ(reader.result(), dao::DbLockFile::Check::Taken);
        EXPECT_EQ(reader.holder(), QStringLiteral("PC-B"));
        EXPECT_EQ(taker.check(), dao::DbLockFile::Check::Held);
    }
}

// Told wrongly that the machine holding the report is off, a user takes it
// over: from then on the taker saves without a failure, never asked again;
// the old holder's every save (opening the report again, as the program does
// once its connection is lost) is refused naming the taker; no acknowledged
// save is lost. So too when the old holder closes the report just as it is
// taken over, having read its lock as its own a moment before.
TEST(DaoLockFile, AfterATakeOverTheTakerSavesAndTheOldHolderIsRefusedNamingIt)
{
    LocksNotReaching share;
    constexpr int kSaves = 100;
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "the old holder closes the report as it is taken over" : "the old holder works on");
        TempDir tmp;
        const QString path = makeReport(tmp);
        MachineProcess old = startMachine(QStringLiteral("PC-A"), QStringLiteral("work"), path);
        ASSERT_EQ(old.waitFor("holds"), QByteArray());
        QList<int> kept;
        for (int code = 1; code <= 5; ++code) {
            old.send(QByteArray::number(code));
            ASSERT_EQ(old.waitFor("saved="), QByteArray::number(code));
            kept << code;
        }
        if (closing) {
            old.send("close");
            ASSERT_EQ(old.waitFor("releasing"), QByteArray());
        }

        ui::MsgRecorder boxes;
        boxes.answer(ui::MsgResult::Yes);  // wrongly: PC-A is on
        Database taker = Database::open(path);
        ASSERT_EQ(boxes.count(), 1);
        if (closing) {
            old.send("go");
            ASSERT_EQ(old.waitFor("closed"), QByteArray());
        }

        int takerFailures = 0;
        int refusedNamingTaker = 0;
        for (int i = 1; i <= kSaves; ++i) {
            const int code = 1000 + i;
            if (errorOf([&] { saveRow(taker, code); }) == 0)
                kept << code;
            else
                ++takerFailures;
            old.send(QByteArray::number(5000 + i));
            const QByteArray answer = old.waitFor(QByteArray());
            if (answer == "failed=" + QByteArray::number(dao::ErrFileInUse)) {
                const QString why = QString::fromUtf8(old.waitFor("why="));
                if (why.contains(QStringLiteral("'%1'").arg(QSysInfo::machineHostName())) &&
                    why.contains(QStringLiteral("'%1'").arg(kThisUser)))
                    ++refusedNamingTaker;
                else
                    ADD_FAILURE() << why.toStdString();
            } else if (answer.startsWith("saved=")) {
                kept << 5000 + i;  // acknowledged: must be kept, though it should not have been let through
            }
        }
        old.p->closeWriteChannel();
        EXPECT_EQ(old.waitFor("result="), "0");
        old.p->waitForFinished(60000);
        EXPECT_EQ(takerFailures, 0);
        EXPECT_EQ(refusedNamingTaker, kSaves);
        EXPECT_EQ(boxes.count(), 1);  // its lock never named the old holder again
        EXPECT_TRUE(fileContents(dao::DbLockFile::lockPathOf(path))
                        .contains("pid=" + QByteArray::number(QCoreApplication::applicationPid()) + '\n'));

        QList<int> stored;
        for (dao::Recordset rs = taker.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TOTI ORDER BY F_CODE"));
             !rs.eof(); rs.moveNext())
            stored << static_cast<int>(rs.value(0).intValue());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(stored, kept);
        taker.close();
        dao::Connection::letGoOfTakenOver();  // the report closed
        EXPECT_TRUE(isSound(path));
        EXPECT_FALSE(QFileInfo::exists(dao::DbLockFile::lockPathOf(path)));
    }
}

// A lock that does not read whole (its maker, on a share without links, died
// writing it; or a share's cache shows a live lock cut short) is taken over
// only when it was last written long ago: one written lately refuses the
// open and stays as it is.
TEST(DaoLockFile, ALockNotWholeIsTakenOverOnlyWhenWrittenLongAgo)
{
    const QByteArray cut = "QSHYOKA-LOCK 1\nrefreshed=1                   \nwork=";
    const struct {
        const char* what;
        QByteArray text;
        qint64 age;  // seconds since it was last written
        int number;
    } cases[] = {
        {"cut short, written lately", cut, 0, dao::ErrFileInUse},
        {"empty, written lately", QByteArray(), 0, dao::ErrFileInUse},
        {"cut short, written an hour ago", cut, 3600, 0},
        {"empty, written an hour ago", QByteArray(), 3600, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const QString path = makeReport(tmp);
        const QString lockPath = dao::DbLockFile::lockPathOf(path);
        {
            QFile f(lockPath);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.text), c.text.size());
            ASSERT_TRUE(f.flush());
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-c.age), QFileDevice::FileModificationTime));
        }
        ui::MsgRecorder boxes;
        EXPECT_EQ(errorOf([&] { Database::open(path); }), c.number);
        EXPECT_EQ(boxes.count(), 0);
        if (c.number != 0)
            EXPECT_EQ(fileContents(lockPath), c.text);
        else
            EXPECT_FALSE(QFileInfo::exists(lockPath));
    }
}

// The old holder's save was under way as the report was taken over: it is
// refused at its commit and undone, while the taker's own save is under way.
// The journal's name is the same for both, so the old holder's undoing takes
// the taker's journal away before the taker commits: the taker's save is in
// the file all the same (removing the journal is a commit's last step), and
// it is reported done, the taker going on as holder.
TEST(DaoLockFile, TheOldHoldersSaveUndoneMeanwhileLeavesTheTakersSaveDone)
{
    LocksNotReaching share;
    TempDir tmp;
    const QString path = makeReport(tmp);
    MachineProcess old = startMachine(QStringLiteral("PC-A"), QStringLiteral("unfinished"), path);
    ASSERT_EQ(old.waitFor("holds"), QByteArray());
    ui::MsgRecorder boxes;
    boxes.answer(ui::MsgResult::Yes);  // wrongly: PC-A is on
    Database taker = Database::open(path);
    taker.beginTrans();
    addRow(taker, QStringLiteral("T_TOTI"), 1, 1, 1);
    old.send("finish");
    EXPECT_EQ(old.waitFor("result="), QByteArray::number(dao::ErrFileInUse));
    old.p->waitForFinished(60000);
    EXPECT_EQ(errorOf([&] { taker.commitTrans(); }), 0);
    EXPECT_FALSE(taker.isLost());
    EXPECT_EQ(errorOf([&] { saveRow(taker, 2); }), 0);
    EXPECT_EQ(countRows(taker), 2);  // the old holder's refused row not among them
    EXPECT_EQ(boxes.count(), 1);
    taker.close();
    dao::Connection::letGoOfTakenOver();  // the report closed
    EXPECT_TRUE(isSound(path));
}

// Taking a report over from another machine on the user's word that it is
// off, while that machine's journal is still being written (it is not off: a
// save of it is under way, or being undone): the file is left alone until
// the journal is gone. One that stays as it is (a machine that did go off
// mid-save) is left for the opening to undo.
TEST(DaoLockFile, ATakerLeavesTheFileAloneWhileTheOldHoldersJournalChanges)
{
    LocksNotReaching share;
    for (const bool changing : {true, false}) {
        SCOPED_TRACE(changing ? "being written" : "left as it is");
        TempDir tmp;
        const QString path = tmp.file(QStringLiteral("report.mdb"));
        const QString journal = path + QStringLiteral("-journal");
        ASSERT_TRUE(writeFileContents(journal, QByteArray("pages")));
        dao::DbLockFile old;
        ASSERT_EQ(takeAs(QStringLiteral("PC-A"), old, path), dao::DbLockFile::Result::Locked);
        dao::DbLockFile taker;
        int waits = 0;
        {
            BetweenSteps meanwhile([&](LockPrimitive::Step s) {
                if (s != LockPrimitive::Step::AwaitingJournal || ++waits > 5 || !changing)
                    return;
                QFile f(journal);
                ASSERT_TRUE(f.open(QIODevice::Append));
                f.write("more");
                f.close();
                if (waits == 5)
                    QFile::remove(journal);  // its save done, or undone
            });
            EXPECT_EQ(takeAs(QStringLiteral("PC-B"), taker, path), dao::DbLockFile::Result::Locked);
        }
        EXPECT_GE(waits, changing ? 5 : 1);
        EXPECT_EQ(QFileInfo::exists(journal), !changing);
    }
}

// Told wrongly that the machine holding the report is off, a user takes it
// over while the share's client still lists that machine's journal, removed
// on the server a moment ago: the taker's open waits for the listing to catch
// up, holding the report all the while, and the take-over holds from the yes
// on: the old holder's saves, meanwhile and after, are refused naming the
// taker, the taker's go through, and it is not asked again.
TEST(DaoLockFile, ATakerWaitsForAJournalTheShareStillListsAndKeepsTheReport)
{
    TempDir tmp;
    const QString path = makeReport(tmp);
    MachineProcess old = startMachine(QStringLiteral("PC-A"), QStringLiteral("work"), path);
    ASSERT_EQ(old.waitFor("holds"), QByteArray());
    old.send("1");
    ASSERT_EQ(old.waitFor("saved="), "1");

    int refusedNamingTaker = 0;
    auto oldSaves = [&](int code) {
        old.send(QByteArray::number(code));
        const QByteArray answer = old.waitFor(QByteArray());
        if (answer != "failed=" + QByteArray::number(dao::ErrFileInUse)) {
            ADD_FAILURE() << answer.toStdString();
            return;
        }
        const QString why = QString::fromUtf8(old.waitFor("why="));
        if (why.contains(QStringLiteral("'%1'").arg(QSysInfo::machineHostName())))
            ++refusedNamingTaker;
        else
            ADD_FAILURE() << why.toStdString();
    };
    ui::MsgRecorder boxes;
    boxes.answer(ui::MsgResult::Yes);  // wrongly: PC-A is on
    StaleJournalListing share(path, 6);
    share.meanwhile([&] { oldSaves(100 + share.failedOpens()); });
    Database taker;
    ASSERT_EQ(errorOf([&] { taker = Database::open(path); }), 0);
    EXPECT_EQ(share.failedOpens(), 6);
    EXPECT_EQ(refusedNamingTaker, 6);

    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(errorOf([&] { saveRow(taker, 1000 + i); }), 0);
        oldSaves(5000 + i);
    }
    old.p->closeWriteChannel();
    EXPECT_EQ(old.waitFor("result="), "0");
    old.p->waitForFinished(60000);
    EXPECT_EQ(refusedNamingTaker, 9);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_FALSE(taker.isLost());
    EXPECT_EQ(countRows(taker), 4);
    taker.close();
    dao::Connection::letGoOfTakenOver();  // the report closed
    EXPECT_TRUE(isSound(path));
}

// Two machines, each taking the report from the other on its user's word. The
// user whose report was taken says no to taking it back, action after action:
// each action asks at most once, though the program opens the file again and
// again meanwhile (windows activated after each box, one open while the
// question waits), and shows one box for the refusal. Then the user takes it
// back through an open that only looks and closes, and saves; the other
// machine's next save is refused naming this one. After each step exactly one
// lock lies beside the file, and every acknowledged save is in it.
TEST(DaoLockFile, ANoToTakingBackStandsUntilTheNextActionAndATakeOverKeepsItsLock)
{
    LocksNotReaching share;
    TempDir tmp;
    const QString path = makeReport(tmp);
    const auto locks = [&] {
        return QDir(tmp.path()).entryList({QStringLiteral("report.mdb.lock*")}, QDir::Files | QDir::Hidden);
    };
    const QStringList one = {QStringLiteral("report.mdb.lock")};
    const auto lockNames = [&](const QString& machine) {
        return QString::fromUtf8(fileContents(dao::DbLockFile::lockPathOf(path))).contains("machine=" + machine + '\n');
    };
    const QString here = QSysInfo::machineHostName();

    bool takeBack = false;
    int questions = 0, onScreen = 0, mostOnScreen = 0;
    QStringList errors;  // the error boxes shown, as the one opener shows them
    std::function<void()> meanwhile;
    const ui::MsgHandler before = ui::setMsgHandler([&](const ui::MsgRequest& r) {
        if (r.buttons != ui::MsgButtons::YesNo)
            return ui::MsgResult::Ok;
        ++questions;
        mostOnScreen = std::max(mostOnScreen, ++onScreen);
        if (meanwhile)
            meanwhile();
        --onScreen;
        return takeBack ? ui::MsgResult::Yes : ui::MsgResult::No;
    });
    // An open as the one opener makes it: a refusal the user was shown already shows nothing.
    const auto programOpen = [&](Database& db) {
        try {
            db = Database::open(path);
            return true;
        } catch (const dao::RepeatedRefusal&) {
        } catch (const vb::VbError& e) {
            errors << e.description();
            dao::DbLockFile::refusalShown(path);
        }
        return false;
    };
    meanwhile = [&] {
        Database looking;
        EXPECT_FALSE(programOpen(looking));  // another window, while the question waits
    };
    // The windows activated again after each box open the file to look.
    const auto activations = [&] {
        for (int i = 0; i < 2; ++i) {
            Database looking;
            programOpen(looking);
        }
    };
    QList<int> kept;
    Database mine;
    const auto saveHere = [&](int code) {
        if ((!mine.isOpen() || mine.isLost()) && !programOpen(mine))
            return;
        try {
            saveRow(mine, code);
            kept << code;
        } catch (const vb::VbError& e) {
            errors << e.description();
        }
    };

    saveHere(1);
    ASSERT_EQ(kept, QList<int>{1});
    MachineProcess other = startMachine(QStringLiteral("PC-A"), QStringLiteral("take"), path);
    ASSERT_EQ(other.waitFor("holds"), QByteArray());
    other.send("101");
    ASSERT_EQ(other.waitFor("saved="), "101");
    kept << 101;
    EXPECT_EQ(locks(), one);
    EXPECT_TRUE(lockNames(QStringLiteral("PC-A")));

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        userActs();
        questions = 0;
        errors.clear();
        saveHere(2 + round);
        activations();
        userTypes();
        activations();
        // The first save's connection finds its lock taken (its one box), and
        // the windows activated after that box ask nothing; later saves open
        // it again and ask.
        EXPECT_EQ(questions, round == 0 ? 0 : 1);
        EXPECT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
        for (const QString& e : errors)
            EXPECT_TRUE(e.contains(QStringLiteral("'PC-A'"))) << e.toStdString();
        other.send(QByteArray::number(102 + round));
        ASSERT_EQ(other.waitFor("saved="), QByteArray::number(102 + round));
        kept << 102 + round;
        EXPECT_EQ(locks(), one);
        EXPECT_TRUE(lockNames(QStringLiteral("PC-A")));
    }
    EXPECT_EQ(mostOnScreen, 1);

    // Taken back through an open that only looks and closes.
    takeBack = true;
    userActs();
    questions = 0;
    errors.clear();
    activations();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(locks(), one);
    EXPECT_TRUE(lockNames(here));
    saveHere(50);
    EXPECT_EQ(errors, QStringList());
    EXPECT_TRUE(kept.contains(50));

    other.send("no");
    other.send("201");
    EXPECT_EQ(other.waitFor("failed="), QByteArray::number(dao::ErrFileInUse));
    const QString why = QString::fromUtf8(other.waitFor("why="));
    EXPECT_TRUE(why.contains(QStringLiteral("'%1'").arg(here))) << why.toStdString();
    EXPECT_EQ(locks(), one);
    saveHere(51);
    EXPECT_TRUE(kept.contains(51));
    other.p->closeWriteChannel();
    EXPECT_EQ(other.waitFor("result="), "0");
    other.p->waitForFinished(60000);
    EXPECT_EQ(locks(), one);
    ui::setMsgHandler(before);

    QList<int> stored;
    for (dao::Recordset rs = mine.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TOTI ORDER BY F_CODE")); !rs.eof();
         rs.moveNext())
        stored << static_cast<int>(rs.value(0).intValue());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(stored, kept);
    mine.close();
    dao::Connection::letGoOfTakenOver();  // the report closed
    EXPECT_EQ(locks(), QStringList());
    EXPECT_TRUE(isSound(path));
}

// Another machine took the report over and has let go of it since: nobody's
// lock lies beside the file. The old holder's next save is no refusal naming
// nobody: the file is its own again, the save goes in after what the other
// machine wrote, under a lock of its own.
TEST(DaoLockFile, ASaveAfterATakerLetGoTakesTheFileBackAndKeepsWhatTheTakerWrote)
{
    LocksNotReaching share;
    NoWholeLockWaitShort letsGoWhole;
    TempDir tmp;
    const QString path = makeReport(tmp);
    const QString lockPath = dao::DbLockFile::lockPathOf(path);
    Database db = Database::open(path);
    saveRow(db, 1);
    MachineProcess other = startMachine(QStringLiteral("PC-B"), QStringLiteral("take"), path);
    ASSERT_EQ(other.waitFor("holds"), QByteArray());
    other.send("2");
    ASSERT_EQ(other.waitFor("saved="), "2");
    other.p->closeWriteChannel();
    EXPECT_EQ(other.waitFor("result="), "0");
    other.p->waitForFinished(60000);
    ASSERT_FALSE(QFileInfo::exists(lockPath));

    EXPECT_EQ(errorOf([&] { saveRow(db, 3); }), 0);
    EXPECT_FALSE(db.isLost());
    EXPECT_EQ(countRows(db), 3);
    EXPECT_TRUE(fileContents(lockPath).contains("pid=" + QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
}

// Whenever this process has the report again after another machine had it
// (that machine let go, or went off and its lock was taken over on the
// user's word), the file's mark tells whether that machine wrote it: only
// then is the change generation raised, naming the machine when its lock
// was seen. Saves of this process (in a transaction or outside one) and a
// take-over that wrote nothing raise nothing. The wait for the other's lock
// is shown as busy.
TEST(DaoLockFile, HavingTheReportAgainTellsWhetherTheOtherMachineChangedIt)
{
    LocksNotReaching share;
    NoWholeLockWaitShort letsGoWhole;
    enum class Then { LetGo, WentOff };
    const struct {
        const char* what;
        bool ownWriteOutsideTransaction;
        bool otherSaves;
        bool refusedMeanwhile;  // a write of ours while the other held it: refused naming it
        Then then;
        bool changed;
    } cases[] = {
        {"saved and let go, its lock never seen here", false, true, false, Then::LetGo, true},
        {"saved and let go, refused here meanwhile", false, true, true, Then::LetGo, true},
        {"saved and went off", false, true, false, Then::WentOff, true},
        {"let go without saving, after a write of ours outside a transaction", true, false, false, Then::LetGo, false},
        {"went off without saving", false, false, false, Then::WentOff, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const QString path = makeReport(tmp);
        Database db = Database::open(path);
        saveRow(db, 1);
        if (c.ownWriteOutsideTransaction)
            db.execute(QStringLiteral("UPDATE T_TOTI SET F_BUKKEN_CODE = 5 WHERE F_CODE = 1"));
        const std::uint64_t before = db.changeGeneration();
        MachineProcess other = startMachine(QStringLiteral("PC-B"), QStringLiteral("take"), path);
        ASSERT_EQ(other.waitFor("holds"), QByteArray());
        if (c.otherSaves) {
            other.send("2");
            ASSERT_EQ(other.waitFor("saved="), "2");
        }
        if (c.refusedMeanwhile) {
            EXPECT_EQ(errorOf([&] { saveRow(db, 3); }), dao::ErrFileInUse);
        }
        if (c.then == Then::WentOff) {
            other.p->kill();
            other.p->waitForFinished(60000);
        } else {
            other.p->closeWriteChannel();
            EXPECT_EQ(other.waitFor("result="), "0");
            other.p->waitForFinished(60000);
        }

        QStringList waits;
        const ui::BusyPresenter shown = ui::setBusyPresenter(
            [&waits](const QString& text, bool begins) { waits << (begins ? text : QStringLiteral("end")); });
        ui::MsgRecorder boxes;
        if (c.then == Then::WentOff) {
            EXPECT_EQ(errorOf([&] { saveRow(db, 3); }), dao::ErrFileInUse);
            boxes.answer(ui::MsgResult::Yes);
        }
        userActs();
        if (db.isLost())
            db = Database::open(path);
        EXPECT_EQ(boxes.count(), c.then == Then::WentOff ? 1 : 0) << boxes.texts().join(u'\n').toStdString();
        EXPECT_EQ(errorOf([&] { saveRow(db, 3); }), 0);
        ui::setBusyPresenter(shown);
        EXPECT_EQ(db.changeGeneration(), before + (c.changed ? 1 : 0));
        const bool named = c.changed && (c.refusedMeanwhile || c.then == Then::WentOff);
        EXPECT_EQ(db.changedOn(), named ? QStringLiteral("PC-B") : QString());
        EXPECT_EQ(countRows(db), c.otherSaves ? 3 : 2);
        const bool waited = c.then == Then::LetGo && !c.refusedMeanwhile;  // no lock where its own was
        const QStringList busy = {QStringLiteral("他のコンピュータでの使用を確認しています..."), QStringLiteral("end")};
        EXPECT_EQ(waits, waited ? busy : QStringList());
        // Our own saves since change nothing.
        saveRow(db, 4);
        db.close();
        db = Database::open(path);
        saveRow(db, 5);
        EXPECT_EQ(db.changeGeneration(), before + (c.changed ? 1 : 0));
    }
}

// Another machine took the report over, wrote it and let go; this one's
// next save takes it back only once it has read the file's mark. When that
// read fails (the mark alone, or the share gone), the save fails with the
// error, stores nothing, and the report is not taken back.
TEST(DaoLockFile, ATakeBackThatCannotReadTheMarkFailsTheWrite)
{
    const QByteArray taker = "QSHYOKA-LOCK 1\nmachine=PC-B\nmachine-id=another\nboot=another\nuser=someone-else\n"
                             "pid=1234\nstart=1\nsince=2026/01/05 09:00:00\nmade-at=1\ntoken=fedcba9876543210\n"
                             "refreshed=1\nwork=\nend\n";
    const struct {
        const char* what;
        bool markOnly;
    } cases[] = {
        {"the mark unreadable", true},
        {"the share gone", false},
    };
    dao::DbLockFile::setNoWholeLockWait(300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const QString path = makeReport(tmp);
        const QString lockPath = dao::DbLockFile::lockPathOf(path);
        ShareThatGoesAway share;
        Database db = Database::open(path);
        saveRow(db, 1);
        // The other machine: its lock in place of this one's, its write, and it lets go.
        ASSERT_TRUE(QFile::remove(lockPath));
        ASSERT_TRUE(writeFileContents(lockPath, taker));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "UPDATE T_TOTI SET F_BUKKEN_CODE = 7", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        ASSERT_TRUE(QFile::remove(lockPath));

        if (c.markOnly)
            share.setHeaderUnreadable(true);
        else
            share.setGone(true);
        EXPECT_EQ(errorOf([&] { saveRow(db, 3); }), dao::ErrDiskIo);
        EXPECT_FALSE(QFileInfo::exists(lockPath)) << "not taken back";
        share.setHeaderUnreadable(false);
        share.setGone(false);
        db.close();
        Database again = Database::open(path);
        EXPECT_EQ(countRows(again), 1);
        EXPECT_EQ(again.openSnapshot(QStringLiteral("SELECT F_BUKKEN_CODE FROM T_TOTI WHERE F_CODE = 1")).value(0).intValue(), 7);
    }
    dao::DbLockFile::setNoWholeLockWait(0);
}

// A mark that cannot be read is never "unchanged"; the machine seen in the
// place of this one's lock is named for one change, not for a later one.
TEST(DaoLockFile, AnUnreadableMarkIsAChangeAndTheTakerIsNamedOnce)
{
    using dao::FileChangeMark;
    const QString path = QStringLiteral("/nowhere/change-mark.mdb");
    const QByteArray a("aaaaaaaaaaaa"), b("bbbbbbbbbbbb"), c("cccccccccccc");
    EXPECT_FALSE(FileChangeMark::hadAgain(path, QByteArray(), QString()));  // nothing known, nothing read before
    EXPECT_FALSE(FileChangeMark::hadAgain(path, a, QString()));
    const std::uint64_t before = FileChangeMark::generation(path);
    EXPECT_TRUE(FileChangeMark::hadAgain(path, QByteArray(), QString()));
    EXPECT_EQ(FileChangeMark::generation(path), before + 1);
    EXPECT_FALSE(FileChangeMark::hadAgain(path, a, QString()));  // the last mark known is still compared
    FileChangeMark::otherHolderSeen(path, QStringLiteral("PC-A"));
    EXPECT_TRUE(FileChangeMark::hadAgain(path, b, QString()));
    EXPECT_EQ(FileChangeMark::changedOn(path), QStringLiteral("PC-A"));
    EXPECT_TRUE(FileChangeMark::hadAgain(path, c, QString()));
    EXPECT_EQ(FileChangeMark::changedOn(path), QString());
    EXPECT_EQ(FileChangeMark::generation(path), before + 3);
}
