// Two machines on one shared data folder: each "machine" is a process of its
// own that reaches the folder through its own path. Given two mounts of one
// folder (a FUSE bind mount twice, whose locks do not cross mounts, as on a
// share mounted "nolock" or "nobrl"):
//     shared_folder_trial <mount A> <mount B>
// Without arguments both machines use one temporary folder with locks that do
// not reach across processes (LockPrimitive), which stands for such a share.
// Prints, per step, the other machine's opens and compactions that got through,
// the saves acknowledged and those of them lost, and damaged files; for an
// open while its client still lists the holder's journal, the opens that got
// through or failed; for a take-over while the holder works, also the taker's
// failed saves, the questions it was asked again, and the old holder's saves
// let through and refusals that named nobody; for a user who says no to
// taking the report back five times and then takes it back, the questions and
// boxes of one save, the lock files after each step and the other's refusal.
// scripts/shared_folder_mounts.sh makes two sshfs mounts of one folder.

#include "BenchTiming.h"

#include "platform/dao/Compactor.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/JetError.h"
#include "platform/dao/LockPrimitive.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/RepeatedRefusal.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <poll.h>

using dao::Database;

namespace {

const QString kFile = QStringLiteral("trial.mdb");

void say(const char* format, int n = 0)
{
    std::printf(format, n);
    std::fflush(stdout);
}

void saveRow(Database& db, int code)
{
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO T_SAVES (F_CODE, F_TEXT) VALUES (?, ?)"),
               {vb::Variant(std::int32_t(code)), vb::Variant(QString(200, QLatin1Char('x')))});
    db.commitTrans();
}

// The machine a refusal names, "nobody" when none.
QByteArray refusedBy(const vb::VbError& e)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("コンピュータ '([^']*)'")).match(e.description());
    return m.hasMatch() ? m.captured(1).toUtf8() : QByteArray("nobody");
}

// True once the trial has written a line to this machine's input.
bool toldToStop()
{
    pollfd p{0, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

// One machine's part. Acknowledged saves are printed "ack <code>", refusals
// "refused by <machine>", other failures "error <number>", questions "asked".
int runMachine(const QStringList& a)
{
    const QString role = a[0];
    const QString path = a[2];
    const int count = a[3].toInt();
    const int tag = a[4].toInt();
    dao::DbLockFile::setThisMachine(a[1]);
    if (a.contains(QStringLiteral("--no-locks")))
        dao::LockPrimitive::setReach(dao::LockPrimitive::Reach::ThisProcessOnly);
    const bool othersOff = a.contains(QStringLiteral("--others-off"));
    // Is the other machine off? Only where the trial has switched it off.
    ui::setMsgHandler([othersOff](const ui::MsgRequest&) {
        say("asked\n");
        return othersOff ? ui::MsgResult::Yes : ui::MsgResult::No;
    });
    auto attempt = [](auto&& f) {
        try {
            f();
            return 0;
        } catch (const vb::VbError& e) {
            if (e.number() == dao::ErrFileInUse)
                std::printf("refused by %s\n", refusedBy(e).constData());
            else
                std::printf("error %d\n", e.number());
            std::fflush(stdout);
            return e.number();
        }
    };
    if (role == QLatin1String("hold") || role == QLatin1String("hold-alone")) {
        // Holds the report with an unfinished save until told to finish it.
        Database db;
        if (attempt([&] { db = Database::open(path, role == QLatin1String("hold-alone")); }) != 0)
            return 1;
        db.beginTrans();
        db.execute(QStringLiteral("INSERT INTO T_SAVES (F_CODE, F_TEXT) VALUES (?, 'unfinished')"),
                   {vb::Variant(std::int32_t(tag))});
        say("holds\n");
        char line[16];
        if (std::fgets(line, sizeof line, stdin)) {
            db.commitTrans();
            say("ack %d\n", tag);
        }
        return 0;
    }
    if (role == QLatin1String("open") || role == QLatin1String("alone") || role == QLatin1String("write")) {
        attempt([&] {
            Database db = Database::open(path, role == QLatin1String("alone"));
            if (role == QLatin1String("write"))
                saveRow(db, tag);
            say("got-through\n");
        });
        return 0;
    }
    if (role == QLatin1String("compact")) {
        for (int i = 0; i < count; ++i) {
            attempt([&] {
                dao::Compactor::compactInPlace(path, path + QStringLiteral(".000"));
                say("got-through\n");
            });
            QThread::msleep(5);
        }
        return 0;
    }
    if (role == QLatin1String("keep-saving")) {
        // Opens once (waiting while the other has it) and saves count rows.
        Database db;
        for (int tries = 0; tries < 2000; ++tries) {
            if (attempt([&] { db = Database::open(path); }) == 0)
                break;
            QThread::msleep(5);
        }
        if (!db.isOpen())
            return 1;
        for (int i = 0; i < count; ++i) {
            if (attempt([&] { saveRow(db, tag + i); }) == 0)
                say("ack %d\n", tag + i);
            QThread::msleep(1);
        }
        char line[16];
        while (std::fgets(line, sizeof line, stdin)) {
        }  // holds the report until the trial lets go
        return 0;
    }
    if (role == QLatin1String("work-on")) {
        // Saves count rows as the program does, opening the report again
        // whenever its connection is lost; stops early when told.
        Database db;
        for (int i = 0; i < count && !toldToStop(); ++i) {
            if (attempt([&] {
                    if (!db.isOpen() || db.isLost())
                        db = Database::open(path);
                    saveRow(db, tag + i);
                }) == 0)
                say("ack %d\n", tag + i);
            QThread::msleep(1);
        }
        say("done\n");
        char line[16];
        while (std::fgets(line, sizeof line, stdin)) {
        }  // holds the report until the trial lets go
        return 0;
    }
    if (role == QLatin1String("user")) {
        // A user of the program, told what to do a line at a time: "yes" or
        // "no" answers the take-over question from then on; "save <code>" is a
        // key press and a save, which opens the report again when its
        // connection was lost; "look" is a window's activation, an open that
        // only looks and closes. Prints "asked" (and "asked twice" for a
        // question while another is on screen), "box" for an error box of the
        // one opener, "quiet" for a refusal told already, "ack", "refused by".
        bool yes = a.contains(QStringLiteral("--others-off"));
        int onScreen = 0;
        Database db;
        const auto open = [&](Database& into) {
            try {
                into = Database::open(path);
                return true;
            } catch (const dao::RepeatedRefusal&) {
                say("quiet\n");
            } catch (const vb::VbError& e) {
                say("box\n");
                dao::DbLockFile::refusalShown(path);
                std::printf("refused by %s\n", refusedBy(e).constData());
                std::fflush(stdout);
            }
            return false;
        };
        ui::setMsgHandler([&](const ui::MsgRequest&) {
            say(++onScreen > 1 ? "asked twice\n" : "asked\n");
            Database meanwhile;  // another window looks while the question waits
            open(meanwhile);
            --onScreen;
            return yes ? ui::MsgResult::Yes : ui::MsgResult::No;
        });
        QObject window;
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
            const QByteArray l = QByteArray(line).trimmed();
            if (l == "yes" || l == "no") {
                yes = l == "yes";
            } else if (l == "look") {
                Database looking;
                open(looking);
            } else if (l.startsWith("save ")) {
                QEvent press(QEvent::Shortcut);  // the user's command: 保存
                QCoreApplication::sendEvent(&window, &press);
                const int code = l.mid(5).toInt();
                if ((db.isOpen() && !db.isLost()) || open(db)) {
                    if (attempt([&] { saveRow(db, code); }) == 0)
                        say("ack %d\n", code);
                }
            }
            say("done\n");
        }
        db.close();
        dao::Connection::letGoOfTakenOver();  // the report closed
        return 0;
    }
    if (role == QLatin1String("save-each")) {
        // Opens, saves one row and closes, count times; a refused save is tried again.
        for (int i = 0; i < count;) {
            if (attempt([&] {
                    Database db = Database::open(path);
                    saveRow(db, tag + i);
                }) == 0) {
                say("ack %d\n", tag + i);
                ++i;
            }
            QThread::msleep(1);
        }
        return 0;
    }
    return 2;
}

struct Machine {
    QString name;
    QString folder;
};

class Trial {
public:
    Trial(Machine a, Machine b, bool noLocks) : a_(std::move(a)), b_(std::move(b)), noLocks_(noLocks) {}

    std::unique_ptr<QProcess> start(const Machine& m, const QString& role, int count, int tag, bool othersOff = false)
    {
        auto p = std::make_unique<QProcess>();
        QStringList args = {QStringLiteral("--machine"), role, m.name, m.folder + kFile, QString::number(count),
                            QString::number(tag)};
        if (noLocks_)
            args << QStringLiteral("--no-locks");
        if (othersOff)
            args << QStringLiteral("--others-off");
        p->start(QCoreApplication::applicationFilePath(), args);
        p->waitForStarted();
        return p;
    }
    static QByteArray finish(QProcess& p)
    {
        p.closeWriteChannel();
        p.waitForFinished(600000);
        return p.readAllStandardOutput();
    }
    static bool waitFor(QProcess& p, const QByteArray& word, QByteArray& out)
    {
        while (!out.contains(word)) {
            if (!p.waitForReadyRead(60000))
                return false;
            out += p.readAllStandardOutput();
        }
        return true;
    }

    void fresh()
    {
        QDir(a_.folder).removeRecursively();  // the folder's files, through machine A's path
        QDir().mkpath(a_.folder);
        Database db = Database::create(a_.folder + kFile);
        db.execute(QStringLiteral("CREATE TABLE T_SAVES (F_CODE INTEGER PRIMARY KEY, F_TEXT TEXT)"));
    }

    // The codes in the file; damaged when it does not open or check sound.
    QSet<int> rows(bool& damaged)
    {
        QSet<int> codes;
        damaged = false;
        try {
            Database db = Database::open(a_.folder + kFile);
            damaged = db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0).toString() !=
                      QLatin1String("ok");
            dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_SAVES"));
            for (; !rs.eof(); rs.moveNext())
                codes.insert(rs.value(0).intValue());
        } catch (const vb::VbError&) {
            damaged = true;
        }
        return codes;
    }

    static QList<int> acks(const QByteArray& out)
    {
        QList<int> codes;
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("ack "))
                codes << line.mid(4).toInt();
        return codes;
    }

    void report(const char* step, int runs, int through, int acked, int lost, int damaged)
    {
        std::printf("%-58s runs %2d  other machine got through %3d  saves acknowledged %5d  lost %3d  damaged %d\n",
                    step, runs, through, acked, lost, damaged);
        std::fflush(stdout);
    }

    int lostOf(const QList<int>& acked, int& damagedRuns)
    {
        bool damaged = false;
        const QSet<int> kept = rows(damaged);
        damagedRuns += damaged ? 1 : 0;
        int lost = 0;
        for (int code : acked)
            lost += kept.contains(code) ? 0 : 1;
        return lost;
    }

    // One machine holds the report (alone, or shared) with a save under way;
    // the other opens alone, opens and writes, opens, compacts.
    void holderAndIntruder(bool alone)
    {
        fresh();
        auto holder = start(a_, alone ? QStringLiteral("hold-alone") : QStringLiteral("hold"), 0, 1);
        QByteArray out;
        waitFor(*holder, "holds", out);
        int through = 0;
        for (const char* role : {"alone", "write", "open", "compact"}) {
            auto other = start(b_, QString::fromLatin1(role), 1, 2);
            through += static_cast<int>(finish(*other).count("got-through"));
        }
        holder->write("finish\n");
        out += finish(*holder);
        int damaged = 0;
        const QList<int> acked = acks(out);
        report(alone ? "held alone; other opens alone/writes/opens/compacts"
                     : "held; other opens alone/writes/opens/compacts",
               1, through, static_cast<int>(acked.size()), lostOf(acked, damaged), damaged);
    }

    void holderSavesWhileOtherSaves(int saves)
    {
        fresh();
        auto holder = start(a_, QStringLiteral("keep-saving"), saves, 100000);
        QByteArray first;
        waitFor(*holder, "ack", first);  // saving
        int through = 0;
        QList<int> acked;
        for (int i = 0; i < saves / 10; ++i) {
            auto o = start(b_, QStringLiteral("write"), 1, 200000 + i);
            const QByteArray out = finish(*o);
            through += static_cast<int>(out.count("got-through"));
            if (out.contains("got-through"))
                acked << 200000 + i;
        }
        acked += acks(first + finish(*holder));
        int damaged = 0;
        report("holder keeps saving; other machine saves meanwhile", 1, through, static_cast<int>(acked.size()),
               lostOf(acked, damaged), damaged);
    }

    void bothSaveFreely(int runs, int saves)
    {
        int acked = 0, lost = 0, damaged = 0;
        for (int r = 0; r < runs; ++r) {
            fresh();
            auto pa = start(a_, QStringLiteral("save-each"), saves, 100000);
            auto pb = start(b_, QStringLiteral("save-each"), saves, 200000);
            const QList<int> codes = acks(finish(*pa)) + acks(finish(*pb));
            acked += static_cast<int>(codes.size());
            lost += lostOf(codes, damaged);
        }
        report("both machines open, save and close freely", runs, 0, acked, lost, damaged);
    }

    void compactionWhileOpen(int saves)
    {
        fresh();
        auto holder = start(a_, QStringLiteral("keep-saving"), saves, 100000);
        QByteArray first;
        waitFor(*holder, "ack", first);  // saving
        auto compactor = start(b_, QStringLiteral("compact"), 20, 0);
        const int through = static_cast<int>(finish(*compactor).count("got-through"));
        const QList<int> acked = acks(first + finish(*holder));
        int damaged = 0;
        report("other machine compacts while the report is open", 1, through, static_cast<int>(acked.size()),
               lostOf(acked, damaged), damaged);
    }

    // The holder is killed during its saves (its machine goes off); the other
    // machine is then told it is off and takes the report over.
    void killedDuringSaves(int runs)
    {
        int acked = 0, lost = 0, damaged = 0, through = 0;
        for (int r = 0; r < runs; ++r) {
            fresh();
            auto holder = start(a_, QStringLiteral("keep-saving"), 100000, 100000);
            QByteArray out;
            while (out.count("ack") < 20 + r * 7 && holder->waitForReadyRead(60000))
                out += holder->readAllStandardOutput();
            holder->kill();
            holder->waitForFinished();
            out += holder->readAllStandardOutput();
            auto refused = start(b_, QStringLiteral("write"), 1, 300000);
            through += static_cast<int>(finish(*refused).count("got-through"));  // not told the machine is off
            auto other = start(b_, QStringLiteral("save-each"), 10, 200000, true);
            const QList<int> codes = acks(out) + acks(finish(*other));
            acked += static_cast<int>(codes.size());
            lost += lostOf(codes, damaged);
        }
        report("holder killed during saves; other takes over once told", runs, through, acked, lost, damaged);
    }

    // The other machine looks at the holder's journal during its save (its
    // client keeps what it saw), and opens and writes once the holder has
    // saved and let go: the journal it still lists is gone.
    void journalStillListed(int runs)
    {
        int through = 0, failed = 0;
        for (int r = 0; r < runs; ++r) {
            fresh();
            auto holder = start(a_, QStringLiteral("hold"), 0, 1);
            QByteArray out;
            waitFor(*holder, "holds", out);
            QFileInfo::exists(b_.folder + kFile + QStringLiteral("-journal"));
            holder->write("finish\n");
            finish(*holder);
            auto other = start(b_, QStringLiteral("write"), 1, 2);
            const QByteArray got = finish(*other);
            through += static_cast<int>(got.count("got-through"));
            failed += static_cast<int>(got.count("error "));
        }
        std::printf("%-58s runs %2d  other machine got through %3d, failed %3d\n",
                    "other machine's client still lists the saved journal", runs, through, failed);
        std::fflush(stdout);
    }

    // The holder works on while the other machine's user, told wrongly that it
    // is off, takes the report over and saves.
    void takenOverWhileWorking(int runs, int saves)
    {
        int acked = 0, lost = 0, damaged = 0, takerFailed = 0, takerNamedNobody = 0, takerErrors = 0, askedAgain = 0;
        int oldThrough = 0, oldRefused = 0, oldNamedNobody = 0;
        for (int r = 0; r < runs; ++r) {
            fresh();
            auto holder = start(a_, QStringLiteral("work-on"), 1000000, 100000);
            QByteArray first;
            while (first.count("ack") < 10 + r * 3 && holder->waitForReadyRead(60000))
                first += holder->readAllStandardOutput();
            auto taker = start(b_, QStringLiteral("work-on"), saves, 200000, true);
            QByteArray takerOut;
            waitFor(*taker, "done", takerOut);
            holder->write("stop\n");
            QByteArray holderOut = first;
            waitFor(*holder, "done", holderOut);
            holderOut += finish(*holder);
            takerOut += finish(*taker);

            const QList<QByteArray> takerLines = takerOut.split('\n');
            for (const QByteArray& line : takerLines)
                takerFailed += line.startsWith("refused by ") ? 1 : 0;
            takerErrors += static_cast<int>(takerOut.count("error "));
            takerNamedNobody += static_cast<int>(takerLines.count("refused by nobody"));
            askedAgain += std::max(0, static_cast<int>(takerLines.count("asked")) - 1);
            bool refusedYet = false;
            for (const QByteArray& line : holderOut.split('\n')) {
                if (line.startsWith("refused by ")) {
                    refusedYet = true;
                    ++oldRefused;
                    oldNamedNobody += line == "refused by nobody" ? 1 : 0;
                } else if (refusedYet && line.startsWith("ack ")) {
                    ++oldThrough;
                }
            }
            const QList<int> codes = acks(holderOut) + acks(takerOut);
            acked += static_cast<int>(codes.size());
            lost += lostOf(codes, damaged);
        }
        std::printf("%-58s runs %2d  taker's saves refused %3d (naming nobody %3d), failed else %3d, asked again %3d\n"
                    "%-58s old holder's saves let through %3d, refused %4d (naming nobody %3d)\n"
                    "%-58s saves acknowledged %5d  lost %3d  damaged %d\n",
                    "holder works on; other told wrongly it is off takes over", runs, takerFailed, takerNamedNobody,
                    takerErrors, askedAgain, "", oldThrough, oldRefused, oldNamedNobody, "", acked, lost, damaged);
        std::fflush(stdout);
    }

    // Each machine takes the report from the other on its user's word; the
    // user whose report was taken says no to taking it back five times, each
    // a save followed by two windows' activations, then takes it back through
    // an activation's open and saves; the other's next save is refused.
    void declineThenTakeBack()
    {
        fresh();
        auto pa = start(a_, QStringLiteral("user"), 0, 0);
        auto pb = start(b_, QStringLiteral("user"), 0, 0);
        QByteArray outA, outB;
        const auto tell = [](QProcess& p, QByteArray& out, const QByteArray& what) {
            QByteArray got;
            p.write(what + '\n');
            waitFor(p, "done\n", got);
            out += got;
            return got;
        };
        int lockCounts = 0, steps = 0;
        const auto countLocks = [&] {
            ++steps;
            const QStringList locks = QDir(a_.folder).entryList({kFile + QStringLiteral(".lock*")}, QDir::Files);
            lockCounts += locks == QStringList{kFile + QStringLiteral(".lock")} ? 1 : 0;
        };
        tell(*pb, outB, "save 1");
        countLocks();
        tell(*pa, outA, "yes");
        tell(*pa, outA, "save 101");  // takes it over
        countLocks();
        tell(*pa, outA, "no");
        int mostAsked = 0, twice = 0, boxes = 0;
        for (int round = 0; round < 5; ++round) {
            QByteArray action = tell(*pb, outB, "save " + QByteArray::number(2 + round));
            action += tell(*pb, outB, "look");
            action += tell(*pb, outB, "look");
            mostAsked = std::max(mostAsked, static_cast<int>(action.count("asked\n")));
            twice += static_cast<int>(action.count("asked twice"));
            boxes = std::max(boxes, static_cast<int>(action.count("box\n")));
            tell(*pa, outA, "save " + QByteArray::number(102 + round));
            countLocks();
        }
        tell(*pb, outB, "yes");
        tell(*pb, outB, "look");  // taken back through a look
        countLocks();
        tell(*pb, outB, "save 50");
        countLocks();
        const QByteArray refusedA = tell(*pa, outA, "save 201");
        countLocks();
        outA += finish(*pa);
        outB += finish(*pb);
        const QList<int> codes = acks(outA + outB);
        int damaged = 0;
        const int lost = lostOf(codes, damaged);
        std::printf("%-58s asked at most %d a save, second questions %d, boxes at most %d a save\n"
                    "%-58s taker's next save refused by %s; one lock after %d of %d steps\n"
                    "%-58s saves acknowledged %5d  lost %3d  damaged %d\n",
                    "declined five times, then taken back", mostAsked, twice, boxes, "",
                    refusedA.contains("refused by PC-B") ? "PC-B" : "someone else", lockCounts, steps, "",
                    static_cast<int>(codes.size()), lost, damaged);
        std::fflush(stdout);
    }

private:
    Machine a_;
    Machine b_;
    bool noLocks_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args[0] == QLatin1String("--machine"))
        return runMachine(args.mid(1));

    QTemporaryDir tmp;
    const bool mounts = args.size() == 2;
    const QString a = mounts ? QDir(args[0]).absoluteFilePath(QStringLiteral("trial")) + QLatin1Char('/')
                             : tmp.path() + QStringLiteral("/share/");
    const QString b = mounts ? QDir(args[1]).absoluteFilePath(QStringLiteral("trial")) + QLatin1Char('/') : a;
    std::printf("shared folder trial: %s\n",
                mounts ? qPrintable(QStringLiteral("two mounts %1 and %2").arg(a, b))
                       : "one folder, locks not reaching across processes");
    Trial trial({QStringLiteral("PC-A"), a}, {QStringLiteral("PC-B"), b}, !mounts);
    trial.holderAndIntruder(true);
    trial.holderAndIntruder(false);
    trial.holderSavesWhileOtherSaves(bench::pick(200, 40));
    trial.bothSaveFreely(2, bench::pick(150, 30));
    trial.compactionWhileOpen(bench::pick(200, 40));
    trial.killedDuringSaves(bench::pick(10, 2));
    trial.journalStillListed(bench::pick(5, 2));
    trial.takenOverWhileWorking(bench::pick(6, 2), bench::pick(300, 100));
    trial.declineThenTakeBack();
    if (mounts)
        QDir(a).removeRecursively();
    return 0;
}
