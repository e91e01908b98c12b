#include "platform/dao/DbLockFile.h"

#include "platform/dao/JetError.h"
#include "platform/dao/LockPrimitive.h"
#include "platform/dao/NextUserAction.h"
#include "platform/dao/RepeatedRefusal.h"
#include "platform/notice/BusyNotice.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

namespace dblock {

constexpr char kHeader[] = "QSHYOKA-LOCK 1\n";
constexpr qint64 kLargestLock = 4096;  // a record is far smaller; anything larger is not one
constexpr int kUnfinishedWaitMs = 1000;  // a record being written shows whole within this
constexpr int kPollMs = 20;
constexpr int kAttempts = 20;
constexpr qint64 kLeftAsideSecs = 600;  // a lock moved aside is compared and removed at once
// A record not whole (made where the share has no links, by a maker that
// died writing it) is taken for nobody's only when last written this long
// ago: a short read through a share's cache shows a live lock so too.
constexpr qint64 kUnfinishedSecs = 600;
constexpr int kStampBytes = 20;  // seconds since the epoch, space-padded: rewritten in place
// After a take-over on the user's word, the journal is waited for until it
// is gone or unchanged this long, but no longer than the cap.
constexpr int kJournalAtRestMs = 2000;
constexpr int kJournalWaitCapMs = 30000;

struct Identity {
    QString machine;
    QByteArray machineId;
    QByteArray boot;
    QString user;
    qint64 pid = 0;
    QByteArray start;  // the process's start, so that a reused number is not taken for it
};

QByteArray firstLineOf(const char* path)
{
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readLine(256).trimmed();
}

struct ProcStat {
    char state = 0;        // field 3 (0: not read)
    qint64 threads = 0;    // field 20
    QByteArray start;      // field 22: the process's start in clock ticks since boot
};

ProcStat procStatOf(qint64 pid)
{
    ProcStat out;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray stat = f.read(4096);
    const qsizetype close = stat.lastIndexOf(')');  // the name before it may hold spaces
    if (close < 0)
        return out;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (!fields.isEmpty() && fields[0].size() == 1)
        out.state = fields[0].at(0);
    if (fields.size() > 17)
        out.threads = fields[17].toLongLong();
    if (fields.size() > 19)
        out.start = fields[19];
    return out;
}

QByteArray startOf(qint64 pid)
{
    return procStatOf(pid).start;
}

QString userName()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

QString& machineOverride()
{
    static QString name;
    return name;
}

std::mutex& identityMutex()
{
    static std::mutex m;
    return m;
}

Identity thisProcess()
{
    std::lock_guard<std::mutex> guard(identityMutex());
    Identity id;
    id.machine = machineOverride().isEmpty() ? QSysInfo::machineHostName() : machineOverride();
    id.machineId = firstLineOf("/etc/machine-id");
    id.boot = firstLineOf("/proc/sys/kernel/random/boot_id");
    id.user = userName();
    id.pid = ::getpid();
    id.start = startOf(id.pid);
    return id;
}

// Locks this process holds, by token.
QSet<QByteArray>& heldHere()
{
    static QSet<QByteArray> held;
    return held;
}

std::mutex& heldMutex()
{
    static std::mutex m;
    return m;
}

// The locks held, as a signal handler can let them go (releaseAllAtOnce):
// fixed buffers, each filled before it is marked ready and unmarked before
// its lock is let go the ordinary way.
struct AtOnceSlot {
    std::atomic<int> state{0};  // 0 free, 1 being changed, 2 ready
    char path[4096];
    char aside[4160];
    char token[160];  // "\ntoken=<token>\n", as the record holds it
};
constexpr int kAtOnceSlots = 32;
AtOnceSlot atOnce[kAtOnceSlots];

bool copyInto(char* to, std::size_t size, const QByteArray& from)
{
    if (std::size_t(from.size()) >= size)
        return false;
    std::memcpy(to, from.constData(), std::size_t(from.size()));
    to[from.size()] = '\0';
    return true;
}

QByteArray besideName(const QByteArray& path);

void heldAtOnce(const QByteArray& path, const QByteArray& token)
{
    for (AtOnceSlot& slot : atOnce) {
        int free = 0;
        if (!slot.state.compare_exchange_strong(free, 1))
            continue;
        const bool fits = copyInto(slot.path, sizeof slot.path, path) &&
                          copyInto(slot.aside, sizeof slot.aside, besideName(path)) &&
                          copyInto(slot.token, sizeof slot.token, "\ntoken=" + token + '\n');
        slot.state.store(fits ? 2 : 0);
        return;
    }
}

void letGoAtOnce(const QByteArray& token)
{
    const QByteArray wanted = "\ntoken=" + token + '\n';
    for (AtOnceSlot& slot : atOnce) {
        int ready = 2;
        if (!slot.state.compare_exchange_strong(ready, 1))
            continue;
        if (std::strcmp(slot.token, wanted.constData()) != 0) {
            slot.state.store(2);
            continue;
        }
        slot.token[0] = '\0';
        slot.state.store(0);
    }
}

// Within n bytes of text (a signal handler's search: no allocation).
bool holdsBytes(const char* text, std::size_t n, const char* bytes)
{
    const std::size_t k = std::strlen(bytes);
    for (std::size_t i = 0; k && i + k <= n; ++i)
        if (std::memcmp(text + i, bytes, k) == 0)
            return true;
    return false;
}

bool isHeldHere(const QByteArray& token)
{
    std::lock_guard<std::mutex> guard(heldMutex());
    return heldHere().contains(token);
}

// One line of a record: no line breaks or control characters from names.
QByteArray field(const QString& text)
{
    QByteArray out = text.toUtf8();
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return out;
}

struct Record {
    Identity who;
    QString since;
    qint64 madeAt = 0;  // seconds since the epoch
    qint64 refreshedAt = 0;
    QByteArray token;
    QByteArray work;
    QByteArray text;  // the whole record as written
};

QByteArray stamp(qint64 secs)
{
    return QByteArray::number(secs).leftJustified(kStampBytes, ' ', true);
}

Record recordFor(const Identity& who, const QByteArray& token)
{
    Record r;
    r.who = who;
    r.since = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    r.token = token;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The two fields rewritten in place first, at fixed widths: a rewrite
    // changes these bytes only, so a reader never sees the record cut short,
    // and they lie at the same place in every record.
    QByteArray t = kHeader;
    t += "refreshed=" + stamp(now) + '\n';
    t += "work=" + QByteArray(DbLockFile::kNoteBytes, ' ') + '\n';
    t += "machine=" + field(who.machine) + '\n';
    t += "machine-id=" + who.machineId + '\n';
    t += "boot=" + who.boot + '\n';
    t += "user=" + field(who.user) + '\n';
    t += "pid=" + QByteArray::number(who.pid) + '\n';
    t += "start=" + who.start + '\n';
    t += "since=" + field(r.since) + '\n';
    t += "made-at=" + QByteArray::number(now) + '\n';
    t += "token=" + token + '\n';
    t += "end\n";
    r.text = t;
    return r;
}

// Where the value of a fixed-width field starts in a record; -1 when the
// record has no such field of that width.
qsizetype fieldAt(const QByteArray& text, const char* key, qsizetype width)
{
    const QByteArray tag = QByteArray("\n") + key + '=';
    const qsizetype at = text.indexOf(tag);
    if (at < 0)
        return -1;
    const qsizetype start = at + tag.size();
    if (start + width >= text.size() || text.at(start + width) != '\n' || text.indexOf('\n', start) != start + width)
        return -1;
    return start;
}

enum class Parsed { Whole, Unfinished, Foreign };

// Whole: a complete record of ours. Unfinished: the start of one (being
// written, or left so by a crash). Foreign: anything else, such as an earlier
// version's lock (empty, or the name of a work file).
Parsed parse(const QByteArray& text, Record& r)
{
    const QByteArray header = kHeader;
    if (text.isEmpty() || (text.size() < header.size() && header.startsWith(text)))
        return Parsed::Unfinished;
    if (!text.startsWith(header))
        return Parsed::Foreign;
    if (!text.endsWith("\nend\n"))
        return Parsed::Unfinished;
    r = Record();
    r.text = text;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        if (key == "machine")
            r.who.machine = QString::fromUtf8(value);
        else if (key == "machine-id")
            r.who.machineId = value;
        else if (key == "boot")
            r.who.boot = value;
        else if (key == "user")
            r.who.user = QString::fromUtf8(value);
        else if (key == "pid")
            r.who.pid = value.toLongLong();
        else if (key == "start")
            r.who.start = value;
        else if (key == "since")
            r.since = QString::fromUtf8(value);
        else if (key == "made-at")
            r.madeAt = value.toLongLong();
        else if (key == "token")
            r.token = value;
        else if (key == "refreshed")
            r.refreshedAt = value.trimmed().toLongLong();
        else if (key == "work")
            r.work = value.trimmed();
    }
    return Parsed::Whole;
}

LockHolder holderOf(const Record& r)
{
    LockHolder h;
    h.machine = r.who.machine;
    h.user = r.who.user;
    h.pid = r.who.pid;
    h.since = r.since;
    h.refreshedAt = r.refreshedAt > 0 ? r.refreshedAt : r.madeAt;  // an earlier version's lock is never rewritten
    return h;
}

bool readAll(int fd, QByteArray& out)
{
    out = QByteArray(kLargestLock + 1, '\0');
    const ssize_t n = ::pread(fd, out.data(), out.size(), 0);
    if (n < 0)
        return false;
    out.resize(n);
    return true;
}

// When this machine last started, in seconds since the epoch (0 when unknown).
qint64 bootTime()
{
    QFile f(QStringLiteral("/proc/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine())
        if (line.startsWith("btime "))
            return line.mid(6).trimmed().toLongLong();
    return 0;
}

bool processAlive(qint64 pid, const QByteArray& start)
{
    if (pid <= 0)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    const ProcStat now = procStatOf(pid);
    // A zombie has ended and closed its files; it stays listed until its
    // parent collects it, which may be a while after it was killed. (Only
    // its first thread having ended, the others still count: it runs on.)
    if (now.state == 'X' || now.state == 'x' || (now.state == 'Z' && now.threads <= 1))
        return false;
    return now.start.isEmpty() || start.isEmpty() || now.start == start;
}

QByteArray newToken()
{
    const quint64 n = QRandomGenerator::system()->generate64();
    return QByteArray::number(n, 16).rightJustified(16, '0');
}

enum class State {
    Gone,          // no lock file any more
    NotALockFile,  // a link, folder, oversized or unreadable file by that name: never ours to remove
    Alive,         // its holder is known to be there
    OtherMachine,  // another machine's, whose holder cannot be seen from here
    Unsettled,     // not whole, written lately: its holder unknown, and never taken for gone
    Stale,         // its holder is gone
};

struct Examined {
    State state = State::Gone;
    LockHolder holder;
    QByteArray text;  // what the file held
    QByteArray note;  // the work file it named
};

Examined examine(const QByteArray& path, const Identity& me)
{
    Examined ex;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            ex.state = errno == ENOENT ? State::Gone : State::NotALockFile;
            return ex;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargestLock || !readAll(fd, ex.text)) {
            ::close(fd);
            ex.state = State::NotALockFile;
            return ex;
        }
        // Where the system's locks reach, the holder's lock says for certain that it is there.
        const bool locked = LockPrimitive::flockFile(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        Record r;
        const Parsed parsed = parse(ex.text, r);
        if (parsed == Parsed::Unfinished && !locked && waited.elapsed() < kUnfinishedWaitMs) {
            QThread::msleep(kPollMs);  // its maker is still writing it
            continue;
        }
        if (parsed != Parsed::Whole) {
            // An earlier version's lock (a lock let go with a note stays so
            // too), or a record whose maker died writing it; or, written
            // lately, one that a share's cache shows cut short.
            const bool lately = parsed == Parsed::Unfinished &&
                                QDateTime::currentSecsSinceEpoch() - st.st_mtime < kUnfinishedSecs;
            ex.state = locked ? State::Alive : lately ? State::Unsettled : State::Stale;
            if (parsed == Parsed::Foreign)
                ex.note = ex.text.trimmed();
            return ex;
        }
        ex.holder = holderOf(r);
        ex.note = r.work;
        if (locked) {
            ex.state = State::Alive;
        } else if (r.who.machine != me.machine || r.who.machineId != me.machineId) {
            ex.state = State::OtherMachine;
        } else if (r.who.boot != me.boot) {
            // Made before this machine last started; else a copy of this machine
            // (a cloned system keeps its name and identity) that cannot be seen from here.
            const qint64 booted = bootTime();
            ex.state = booted > 0 && r.madeAt > 0 && r.madeAt < booted ? State::Stale : State::OtherMachine;
        } else if (r.who.pid == me.pid && r.who.start == me.start) {
            // This process's own: held, or left by a connection that failed (the share went away).
            ex.state = isHeldHere(r.token) ? State::Alive : State::Stale;
        } else {
            ex.state = processAlive(r.who.pid, r.who.start) ? State::Alive : State::Stale;
        }
        return ex;
    }
}

QByteArray tokenOf(const QByteArray& text)
{
    Record r;
    return parse(text, r) == Parsed::Whole ? r.token : QByteArray();
}

// The same lock: one record by its token (its holder may have rewritten its
// time or note since), else the same bytes.
bool sameLock(const QByteArray& a, const QByteArray& b)
{
    const QByteArray ta = tokenOf(a);
    const QByteArray tb = tokenOf(b);
    if (!ta.isEmpty() && !tb.isEmpty())
        return ta == tb;
    return a == b;
}

// A name of its own beside the lock, of the pattern that a lock left there
// long ago is removed by (removeLeftAside).
QByteArray besideName(const QByteArray& path)
{
    return path + '.' + newToken();
}

bool writeAllAt(int fd, const QByteArray& bytes, qint64 offset)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, bytes.size() - done, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

enum class Made { Yes, Exists, Failed };

// Puts a file holding text at path only when nothing is there, and whole: it
// is written beside it under a name of its own and linked to the name, which
// fails when anything is there. Where the share makes no links it is made at
// the name with O_EXCL and written there (readers wait for a record being
// written). fd: a descriptor of the file, locked by the system where its
// locks reach; the file is closed when fd is null.
Made placeWhole(const QByteArray& path, const QByteArray& text, int* fd)
{
    const QByteArray temp = besideName(path);
    const int t = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (t < 0) {
        // A read-only or missing folder; a lock there is still another's.
        struct stat st {};
        return ::lstat(path.constData(), &st) == 0 ? Made::Exists : Made::Failed;
    }
    if (!writeAllAt(t, text, 0) || ::fsync(t) != 0) {
        ::close(t);
        ::unlink(temp.constData());
        return Made::Failed;
    }
    if (fd)
        LockPrimitive::flockFile(t, LOCK_EX | LOCK_NB);  // a sign of life where the system's locks reach
    LockPrimitive::step(LockPrimitive::Step::Making);
    int linked = ::link(temp.constData(), path.constData());
    const int err = errno;
    struct stat st {};
    if (linked != 0 && ::fstat(t, &st) == 0 && st.st_nlink == 2)
        linked = 0;  // made, though a share lost the answer
    ::unlink(temp.constData());
    if (linked == 0) {
        if (fd)
            *fd = t;
        else
            ::close(t);
        return Made::Yes;
    }
    ::close(t);
    if (err == EEXIST)
        return Made::Exists;
    if (err != EPERM && err != EOPNOTSUPP && err != ENOSYS && err != EMLINK)
        return Made::Failed;
    const int f = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (f < 0)
        return errno == EEXIST ? Made::Exists : Made::Failed;
    if (!writeAllAt(f, text, 0) || ::fsync(f) != 0) {
        ::close(f);
        ::unlink(path.constData());
        return Made::Failed;
    }
    if (fd) {
        LockPrimitive::flockFile(f, LOCK_EX | LOCK_NB);
        *fd = f;
    } else {
        ::close(f);
    }
    return Made::Yes;
}

// Removes the lock file at path when it is the one wanted, and nothing else:
// it is moved aside under a name of its own first and judged by what it holds
// there, so that a lock another process made meanwhile goes back in its place
// instead. instead: what to put at the name in its place, whole (nothing when
// empty). moved: what the moved file held.
bool removeIf(const QByteArray& path, const std::function<bool(const QByteArray&)>& wanted, QByteArray& moved,
              const QByteArray& instead = QByteArray())
{
    const QByteArray aside = besideName(path);
    if (std::rename(path.constData(), aside.constData()) != 0)
        return false;
    LockPrimitive::step(LockPrimitive::Step::MovedAside);
    const int fd = ::open(aside.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const bool read = fd >= 0 && readAll(fd, moved);
    if (fd >= 0)
        ::close(fd);
    if (read && wanted(moved)) {
        if (!instead.isEmpty())
            placeWhole(path, instead, nullptr);  // not when another lock was made meanwhile
        ::unlink(aside.constData());
        return true;
    }
    // Someone else's lock: back where it was, unless yet another was made meanwhile.
    if (::link(aside.constData(), path.constData()) != 0 && errno != EEXIST)
        std::rename(aside.constData(), path.constData());
    ::unlink(aside.constData());
    return false;
}

// Removes the lock file found holding text (its record, or those bytes).
bool takeOver(const QByteArray& path, const QByteArray& text, QByteArray& moved)
{
    return removeIf(path, [&text](const QByteArray& m) { return sameLock(m, text); }, moved);
}

// Asks the folder afresh, so that a name a mount cached as missing is looked up again.
void refreshFolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? path.left(slash) : QByteArray(".");
    struct statx st {};
    ::statx(AT_FDCWD, folder.constData(), AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &st);
}

enum class Found { Whole, NoWholeLock, Unreadable };

struct ReadByName {
    Found found = Found::NoWholeLock;
    Record record;  // when Whole
    int fd = -1;    // when Whole and a descriptor was asked for: the one the record was read by
};

// Reads the lock at path afresh by its name. No whole lock there may be a
// moment's (a taker or a holder letting go has moved it aside to compare it,
// or, where the share makes no links, a record is being written): when
// waitMs, it is read again until a whole one shows or that time has passed.
// keepOpen: the file is opened for writing and its descriptor kept when
// whole (closed by the caller).
ReadByName readByName(const QByteArray& path, int waitMs, bool keepOpen = false)
{
    ReadByName out;
    QElapsedTimer waited;
    waited.start();
    std::optional<ui::BusyNotice> busy;  // once the wait begins: it may last seconds
    for (;;) {
        const int fd = ::open(path.constData(), (keepOpen ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            // Gone, or something else in its place; a share's answer for a file it no longer knows
            if (errno != ENOENT && errno != ELOOP && errno != ESTALE) {
                out.found = Found::Unreadable;
                return out;
            }
            refreshFolderOf(path);
        } else {
            struct stat st {};
            QByteArray text;
            const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargestLock;
            const bool read = regular && readAll(fd, text);
            if (regular && !read) {
                ::close(fd);
                out.found = Found::Unreadable;
                return out;
            }
            if (read && parse(text, out.record) == Parsed::Whole) {
                out.found = Found::Whole;
                if (keepOpen)
                    out.fd = fd;
                else
                    ::close(fd);
                return out;
            }
            ::close(fd);
        }
        if (waited.elapsed() >= waitMs) {
            out.found = Found::NoWholeLock;
            return out;
        }
        if (!busy)
            busy.emplace(QStringLiteral("他のコンピュータでの使用を確認しています..."));
        LockPrimitive::step(LockPrimitive::Step::NoWholeLock);
        QThread::msleep(kPollMs);
    }
}

// Writes value over the fixed-width field key of the lock at path, when a
// fresh read by its name shows the record of token: through the descriptor it
// was read by, so the bytes go into that file only.
bool rewriteOwn(const QByteArray& path, const QByteArray& token, const char* key, const QByteArray& value,
                int waitMs, bool sync)
{
    ReadByName now = readByName(path, waitMs, true);
    if (now.found != Found::Whole)
        return false;
    const qsizetype at = fieldAt(now.record.text, key, value.size());
    bool done = false;
    if (now.record.token == token && at >= 0) {
        LockPrimitive::step(LockPrimitive::Step::OwnLockRead);
        // Flushed, since a share shows another machine only what has reached the server.
        done = writeAllAt(now.fd, value, at) && (sync ? ::fsync(now.fd) : ::fdatasync(now.fd)) == 0;
    }
    ::close(now.fd);
    return done;
}

// After a holder that died: its rollback journal (or log) is what makes its
// unfinished save undone, but a client that cached the name as missing (a
// mount's entry cache) would not see it, and the next save would overwrite it.
// The folder's listing is asked afresh and a listed one opened by name with
// O_CREAT, which a cached "missing" cannot answer.
void revealLeftJournals(const QString& databasePath)
{
    const QFileInfo db(databasePath);
    const QStringList listed =
        QDir(db.absolutePath())
            .entryList({db.fileName() + QStringLiteral("-journal"), db.fileName() + QStringLiteral("-wal")},
                       QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : listed) {
        const QByteArray path = QFile::encodeName(db.absolutePath() + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0)
            ::close(fd);
    }
    // Sizes too are asked afresh, of the files and of the database itself.
    for (const QString& name : listed + QStringList{db.fileName()}) {
        struct statx st {};
        const QByteArray path = QFile::encodeName(db.absolutePath() + QLatin1Char('/') + name);
        ::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &st);
    }
}

// After a lock taken over from another machine on the user's word that it is
// off: if it is not, its holder may be at a save still, whose check came
// before the take-over (its commit under way), or refused at its commit and
// undoing it. Both go through the journal, so the file is left alone until
// the journal is gone or has not changed for a while, as a machine that went
// off leaves it.
void awaitJournalAtRest(const QString& databasePath)
{
    const QByteArray journal = QFile::encodeName(databasePath + QStringLiteral("-journal"));
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer unchanged;
    unchanged.start();
    struct statx last {};
    bool seen = false;
    while (waited.elapsed() < kJournalWaitCapMs) {
        struct statx st {};
        if (::statx(AT_FDCWD, journal.constData(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &st) !=
            0)
            return;  // none
        const bool same = seen && st.stx_ino == last.stx_ino && st.stx_size == last.stx_size &&
                          st.stx_mtime.tv_sec == last.stx_mtime.tv_sec && st.stx_mtime.tv_nsec == last.stx_mtime.tv_nsec;
        if (!same) {
            last = st;
            seen = true;
            unchanged.start();
        } else if (unchanged.elapsed() >= kJournalAtRestMs) {
            return;
        }
        LockPrimitive::step(LockPrimitive::Step::AwaitingJournal);
        QThread::msleep(kPollMs);
    }
}

// Removes locks that a taker moved aside ("<name>.lock.<16 hex digits>") and
// left there, dying before it removed them; nothing of another pattern, and
// none written lately (one being compared now is a fresh one's).
void removeLeftAside(const QByteArray& lockPath)
{
    const QFileInfo lock(QFile::decodeName(lockPath));
    const QString prefix = lock.fileName() + QLatin1Char('.');
    const QFileInfoList found =
        QDir(lock.absolutePath()).entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QFileInfo& fi : found) {
        const QString name = fi.fileName();  // the view below reads it
        if (!name.startsWith(prefix))
            continue;  // the folder's filter reads the database's name as a pattern
        const QStringView suffix = QStringView(name).mid(prefix.size());
        if (suffix.size() != 16 || !std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
            }))
            continue;
        const QByteArray path = QFile::encodeName(fi.absoluteFilePath());
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > kLeftAsideSecs)
            ::unlink(path.constData());
    }
}

// How long ago, in the largest whole unit. A clock of the other machine
// ahead of this one's reads as just now.
QString agoText(qint64 secs)
{
    secs = std::max<qint64>(secs, 0);
    if (secs < 60)
        return QStringLiteral("%1 秒前").arg(secs);
    if (secs < 3600)
        return QStringLiteral("%1 分前").arg(secs / 60);
    if (secs < 86400)
        return QStringLiteral("%1 時間前").arg(secs / 3600);
    return QStringLiteral("%1 日前").arg(secs / 86400);
}

bool askTakeOver(const QString& databasePath, const LockHolder& h)
{
    // How fresh the lock is tells a machine still working (written a few
    // seconds ago) from one that went off holding it.
    const QString fresh =
        h.refreshedAt > 0
            ? QStringLiteral("使用中の印が最後に書かれたのは %1です（使用中のコンピュータは %2 秒ごとに書きます）。\r\n")
                  .arg(agoText(QDateTime::currentSecsSinceEpoch() - h.refreshedAt))
                  .arg(DbLockFile::kRefreshSecs)
            : QString();
    const QString text =
        QStringLiteral("'%1' は、コンピュータ '%2' のユーザー '%3' が使用中になっています（%4 から）。\r\n%5\r\n"
                       "コンピュータ '%2' の電源が切れていて、このファイルを使っていないことを確かめましたか？\r\n"
                       "[はい] を選ぶと使用中の印を外して続けます。使用中のコンピュータがあるまま外すと、"
                       "データが壊れたり失われたりします。")
            .arg(QFileInfo(databasePath).fileName(), h.machine, h.user, h.since, fresh);
    return ui::msgBox(text, ui::MsgIcon::Exclamation, ui::MsgButtons::YesNo, QString(), 1) == ui::MsgResult::Yes;
}

// What the user was asked about each database (by its lock's path): a
// question on screen now, or a "No" to taking over one lock, which stands
// until the user's next action. Opens that come meanwhile (a window's
// activation after the box closed, a second open while the question waits)
// are refused without asking again.
struct Asked {
    bool onScreen = false;
    QByteArray declined;  // the token of the lock the user would not take over
    bool told = false;    // and the refusal was shown them (an open that asked may fail quietly)
};

std::mutex& askedMutex()
{
    static std::mutex m;
    return m;
}

QHash<QByteArray, Asked>& askedAbout()
{
    static QHash<QByteArray, Asked> asked;
    return asked;
}

enum class Answer { Yes, No, AskedAlready };

Answer askOnce(const QByteArray& lockPath, const QString& databasePath, const LockHolder& h, const QByteArray& token,
               bool& told)
{
    {
        std::lock_guard<std::mutex> guard(askedMutex());
        Asked& a = askedAbout()[lockPath];
        told = a.onScreen || a.told;
        if (a.onScreen || (!token.isEmpty() && a.declined == token))
            return Answer::AskedAlready;
        a.onScreen = true;
    }
    told = false;
    const bool yes = askTakeOver(databasePath, h);
    {
        std::lock_guard<std::mutex> guard(askedMutex());
        Asked& a = askedAbout()[lockPath];
        a.onScreen = false;
        a.declined = yes ? QByteArray() : token;
        a.told = false;
    }
    if (!yes)
        NextUserAction::callOnNext(&DbLockFile::askAgain);
    return yes ? Answer::Yes : Answer::No;
}

}  // namespace dblock

void DbLockFile::askAgain()
{
    std::lock_guard<std::mutex> guard(dblock::askedMutex());
    for (dblock::Asked& a : dblock::askedAbout()) {
        a.declined.clear();
        a.told = false;
    }
}

void DbLockFile::refusalShown(const QString& databasePath)
{
    const QString canonical = QFileInfo(databasePath).canonicalFilePath();
    const QByteArray path = QFile::encodeName(lockPathOf(canonical.isEmpty() ? databasePath : canonical));
    std::lock_guard<std::mutex> guard(dblock::askedMutex());
    if (const auto it = dblock::askedAbout().find(path); it != dblock::askedAbout().end() && !it->declined.isEmpty())
        it->told = true;
}

void DbLockFile::refusedAsTaken() const
{
    // The refusal of this holder's write, naming the taker, is what the user
    // is shown now: the opens that follow it before their next command (the
    // windows activated again after its box) fail without a question or a box.
    if (takerToken_.isEmpty())
        return;
    {
        std::lock_guard<std::mutex> guard(dblock::askedMutex());
        dblock::Asked& a = dblock::askedAbout()[path_];
        a.declined = takerToken_;
        a.told = true;
    }
    NextUserAction::callOnNext(&DbLockFile::askAgain);
}

namespace dblock {

thread_local int unaskedDepth = 0;

}  // namespace dblock

DbLockFile::Unasked::Unasked()
{
    ++dblock::unaskedDepth;
}

DbLockFile::Unasked::~Unasked()
{
    --dblock::unaskedDepth;
}

bool DbLockFile::Unasked::now()
{
    return dblock::unaskedDepth > 0;
}

DbLockFile::DbLockFile() = default;

DbLockFile::~DbLockFile()
{
    release();
}

QString DbLockFile::lockPathOf(const QString& databasePath)
{
    return databasePath + QStringLiteral(".lock");
}

void DbLockFile::setThisMachine(const QString& name)
{
    std::lock_guard<std::mutex> guard(dblock::identityMutex());
    dblock::machineOverride() = name;
}

namespace {

std::atomic<int> noWholeLockWaitSet{0};
std::atomic<int> refreshMsSet{0};

int noWholeLockWait()
{
    const int set = noWholeLockWaitSet.load();
    return set > 0 ? set : DbLockFile::kNoWholeLockWaitMs;
}

int refreshMs()
{
    const int set = refreshMsSet.load();
    return set > 0 ? set : DbLockFile::kRefreshSecs * 1000;
}

}  // namespace

DbLockFile::Result DbLockFile::acquire(const QString& databasePath, bool askAboutOtherMachine)
{
    release();
    holder_ = LockHolder();
    takenOverNote_.clear();
    refusedAsBefore_ = false;
    tookOverOnWord_ = false;
    if (Unasked::now())
        askAboutOtherMachine = false;
    const QByteArray path = QFile::encodeName(lockPathOf(databasePath));
    const dblock::Identity me = dblock::thisProcess();
    QString askedAbout;  // the machine the user said was off
    bool tookOver = false;
    for (int attempt = 0; attempt < dblock::kAttempts; ++attempt) {
        const QByteArray token = dblock::newToken();
        int fd = -1;
        const dblock::Made made = dblock::placeWhole(path, dblock::recordFor(me, token).text, &fd);
        if (made == dblock::Made::Failed)
            return Result::Unavailable;  // a read-only or missing folder
        if (made == dblock::Made::Yes) {
            fd_ = fd;
            path_ = path;
            token_ = token;
            sinceRefresh_.start();
            // Kept fresh while this thread runs the event loop (the program's
            // windows); a thread without one refreshes only when it checks.
            if (const QCoreApplication* app = QCoreApplication::instance(); app && app->thread() == QThread::currentThread()) {
                refresher_ = std::make_unique<QTimer>();
                refresher_->setInterval(refreshMs());
                refresher_->callOnTimeout([this] { refresh(); });
                refresher_->start();
            }
            {
                std::lock_guard<std::mutex> guard(dblock::heldMutex());
                dblock::heldHere().insert(token_);
            }
            dblock::heldAtOnce(path_, token_);
            if (tookOver)
                dblock::revealLeftJournals(databasePath);
            tookOverOnWord_ = tookOver && !askedAbout.isEmpty();
            if (tookOverOnWord_)
                dblock::awaitJournalAtRest(databasePath);
            dblock::removeLeftAside(path_);
            lastTaker_ = LockHolder();  // had again: a later taker is named afresh
            return Result::Locked;
        }
        dblock::Examined ex = dblock::examine(path, me);
        holder_ = ex.holder;
        switch (ex.state) {
        case dblock::State::Gone: continue;
        case dblock::State::NotALockFile:
        case dblock::State::Unsettled:
        case dblock::State::Alive: return Result::Busy;
        case dblock::State::OtherMachine:
            if (askedAbout != ex.holder.machine) {
                if (!askAboutOtherMachine)
                    return Result::Busy;
                bool told = false;
                switch (dblock::askOnce(path, databasePath, ex.holder, dblock::tokenOf(ex.text), told)) {
                case dblock::Answer::Yes: break;
                case dblock::Answer::No: return Result::Busy;
                case dblock::Answer::AskedAlready: refusedAsBefore_ = told; return Result::Busy;
                }
                askedAbout = ex.holder.machine;
            }
            break;
        case dblock::State::Stale: break;
        }
        if (QByteArray moved; dblock::takeOver(path, ex.text, moved)) {
            // The note as the file held it when it went (its holder may have named a work file since).
            dblock::Record r;
            takenOverNote_ = dblock::parse(moved, r) == dblock::Parsed::Whole ? r.work : ex.note;
            tookOver = true;
        }
    }
    return Result::Busy;
}

bool DbLockFile::acquireOrRaise(const QString& databasePath)
{
    switch (acquire(databasePath)) {
    case Result::Locked: return true;
    case Result::Busy: raiseInUse(databasePath);
    case Result::Unavailable: break;
    }
    return false;
}

void DbLockFile::raiseInUse(const QString& databasePath) const
{
    QString text = jetDescription(ErrFileInUse).arg(databasePath);
    if (holder_.known())
        text += QStringLiteral("\r\nコンピュータ '%1' のユーザー '%2' が使用中です（%3 から）。")
                    .arg(holder_.machine, holder_.user, holder_.since);
    if (refusedAsBefore_ || Unasked::now())
        throw RepeatedRefusal(ErrFileInUse, text);
    throw vb::VbError(ErrFileInUse, text);
}

void DbLockFile::setNoWholeLockWait(int ms)
{
    noWholeLockWaitSet = ms;
}

void DbLockFile::setRefreshInterval(int ms)
{
    refreshMsSet = ms;
}

bool DbLockFile::setNote(const QByteArray& name)
{
    if (fd_ < 0 || name.size() > kNoteBytes || name.contains('\n'))
        return false;
    if (!dblock::rewriteOwn(path_, token_, "work", name.leftJustified(kNoteBytes, ' '), noWholeLockWait(), true))
        return false;
    note_ = name;
    return true;
}

bool DbLockFile::stillHeld() const
{
    if (fd_ < 0)
        return false;
    const dblock::ReadByName now = dblock::readByName(path_, noWholeLockWait());
    return now.found == dblock::Found::Whole && now.record.token == token_;
}

DbLockFile::Check DbLockFile::check()
{
    if (fd_ < 0)
        return Check::Taken;
    // By its name, not through the descriptor held: a taker removes the file
    // this holder made and puts its own in its place.
    const dblock::ReadByName now = dblock::readByName(path_, noWholeLockWait());
    switch (now.found) {
    case dblock::Found::Unreadable: return Check::Unreadable;
    case dblock::Found::NoWholeLock:
        holder_ = LockHolder();  // removed, or something else in its place: nobody to name
        return Check::Taken;
    case dblock::Found::Whole: break;
    }
    if (now.record.token != token_) {
        holder_ = dblock::holderOf(now.record);
        lastTaker_ = holder_;
        takerToken_ = now.record.token;
        return Check::Taken;
    }
    refreshIfDue();
    return Check::Held;
}

void DbLockFile::refreshIfDue()
{
    if (sinceRefresh_.elapsed() >= refreshMs())
        refresh();
}

void DbLockFile::refresh()
{
    if (fd_ < 0)
        return;
    // Not waited for when no whole lock shows: the next check tells.
    if (!dblock::rewriteOwn(path_, token_, "refreshed", dblock::stamp(QDateTime::currentSecsSinceEpoch()), 0, false)) {
        // Another's in its place: remembered, to be named should it change the file and let go.
        const dblock::ReadByName now = dblock::readByName(path_, 0);
        if (now.found == dblock::Found::Whole && now.record.token != token_) {
            lastTaker_ = dblock::holderOf(now.record);
            LockPrimitive::step(LockPrimitive::Step::TakerSeen);
        }
    }
    sinceRefresh_.start();
}

void DbLockFile::release() noexcept
{
    refresher_.reset();
    if (fd_ < 0)
        return;
    // Only our own, as a fresh read by its name shows: a user may have taken
    // it over, told that this machine was off. Not waited for when none shows
    // (a taker let go of it since).
    const dblock::ReadByName now = dblock::readByName(path_, 0);
    if (now.found == dblock::Found::Whole && now.record.token == token_) {
        LockPrimitive::step(LockPrimitive::Step::OwnLockRead);
        // A name in it stays as that name alone, which holds nobody, as an
        // earlier version's lock held it, for the next holder.
        QByteArray moved;
        dblock::removeIf(
            path_, [this](const QByteArray& m) { return dblock::tokenOf(m) == token_; }, moved, note_);
    }
    // Kept for a second signal until the lock is gone: it removes only a
    // lock that still holds this token.
    dblock::letGoAtOnce(token_);
    ::close(fd_);
    {
        std::lock_guard<std::mutex> guard(dblock::heldMutex());
        dblock::heldHere().remove(token_);
    }
    fd_ = -1;
    path_.clear();
    token_.clear();
    note_.clear();
}

void DbLockFile::releaseAllAtOnce() noexcept
{
    const int savedErrno = errno;
    for (dblock::AtOnceSlot& slot : dblock::atOnce) {
        if (slot.state.load() != 2)
            continue;
        // As release() lets go: moved aside, compared there, removed when
        // its own, else put back unless another was made meanwhile.
        if (std::rename(slot.path, slot.aside) != 0)
            continue;
        static char text[dblock::kLargestLock + 1];
        ssize_t n = -1;
        const int fd = ::open(slot.aside, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            n = ::pread(fd, text, sizeof text, 0);
            ::close(fd);
        }
        const std::size_t read = n > 0 ? std::size_t(n) : 0;
        // A work file named: its first byte is no padding.
        bool noted = false;
        for (std::size_t i = 0; i + 6 < read; ++i)
            if (std::memcmp(text + i, "\nwork=", 6) == 0) {
                noted = text[i + 6] != ' ';
                break;
            }
        if (!dblock::holdsBytes(text, read, slot.token) || noted) {
            if (::link(slot.aside, slot.path) != 0 && errno != EEXIST)
                std::rename(slot.aside, slot.path);
        }
        ::unlink(slot.aside);
        slot.state.store(0);
    }
    errno = savedErrno;
}

}  // namespace dao
