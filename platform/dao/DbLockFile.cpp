#include "platform/dao/DbLockFile.h"

#include "platform/dao/JetError.h"
#include "platform/dao/LockPrimitive.h"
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
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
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
constexpr int kStampBytes = 20;          // seconds since the epoch, space-padded: rewritten in place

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

// Field 22 of /proc/<pid>/stat: the process's start in clock ticks since boot.
QByteArray startOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray stat = f.read(4096);
    const qsizetype close = stat.lastIndexOf(')');  // the name before it may hold spaces
    if (close < 0)
        return QByteArray();
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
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

// Lock files this process holds, by native path.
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

bool isHeldHere(const QByteArray& path)
{
    std::lock_guard<std::mutex> guard(heldMutex());
    return heldHere().contains(path);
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
    QByteArray text;         // the whole record as written
    qint64 stampOffset = 0;  // where the refreshed time starts in it
    qint64 workOffset = 0;   // where the work file's name starts in it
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
    QByteArray t = kHeader;
    t += "machine=" + field(who.machine) + '\n';
    t += "machine-id=" + who.machineId + '\n';
    t += "boot=" + who.boot + '\n';
    t += "user=" + field(who.user) + '\n';
    t += "pid=" + QByteArray::number(who.pid) + '\n';
    t += "start=" + who.start + '\n';
    t += "since=" + field(r.since) + '\n';
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    t += "made-at=" + QByteArray::number(now) + '\n';
    t += "token=" + token + '\n';
    t += "refreshed=";
    r.stampOffset = t.size();
    t += stamp(now) + '\n';
    t += "work=";
    r.workOffset = t.size();
    // A fixed width, so that naming a work file later rewrites these bytes only
    // and a reader never sees the record cut short.
    t += QByteArray(DbLockFile::kNoteBytes, ' ');
    t += "\nend\n";
    r.text = t;
    return r;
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

bool sameFile(const QByteArray& path, int fd)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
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
    const QByteArray now = startOf(pid);
    return now.isEmpty() || start.isEmpty() || now == start;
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
            // An earlier version's lock, or a record whose maker died writing it.
            ex.state = locked ? State::Alive : State::Stale;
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
            ex.state = isHeldHere(path) ? State::Alive : State::Stale;
        } else {
            ex.state = processAlive(r.who.pid, r.who.start) ? State::Alive : State::Stale;
        }
        return ex;
    }
}

// The same lock: one record by its token (its holder may have rewritten its
// time or note since), else the same bytes.
bool sameLock(const QByteArray& a, const QByteArray& b)
{
    Record ra;
    Record rb;
    if (parse(a, ra) == Parsed::Whole && parse(b, rb) == Parsed::Whole)
        return ra.token == rb.token;
    return a == b;
}

// Removes the lock file found holding text, and nothing else: it is moved
// aside under a name of its own first and compared there, so that a lock
// another process made meanwhile goes back in its place instead. moved: what
// the removed file held at the end.
bool takeOver(const QByteArray& path, const QByteArray& text, QByteArray& moved)
{
    const QByteArray aside = path + '.' + newToken();
    if (std::rename(path.constData(), aside.constData()) != 0)
        return false;
    const int fd = ::open(aside.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const bool read = fd >= 0 && readAll(fd, moved);
    if (fd >= 0)
        ::close(fd);
    if (read && sameLock(moved, text)) {
        ::unlink(aside.constData());
        return true;
    }
    // Someone else's new lock: back where it was, unless yet another was made meanwhile.
    if (::link(aside.constData(), path.constData()) != 0 && errno != EEXIST)
        std::rename(aside.constData(), path.constData());
    ::unlink(aside.constData());
    return false;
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

}  // namespace dblock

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

DbLockFile::Result DbLockFile::acquire(const QString& databasePath, bool askAboutOtherMachine)
{
    release();
    holder_ = LockHolder();
    takenOverNote_.clear();
    const QByteArray path = QFile::encodeName(lockPathOf(databasePath));
    const dblock::Identity me = dblock::thisProcess();
    QString askedAbout;  // the machine the user said was off
    bool tookOver = false;
    for (int attempt = 0; attempt < dblock::kAttempts; ++attempt) {
        const QByteArray token = dblock::newToken();
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            const dblock::Record r = dblock::recordFor(me, token);
            if (!dblock::writeAllAt(fd, r.text, 0) || ::fsync(fd) != 0) {
                ::close(fd);
                ::unlink(path.constData());
                return Result::Unavailable;
            }
            LockPrimitive::flockFile(fd, LOCK_EX | LOCK_NB);  // a sign of life where the system's locks reach
            fd_ = fd;
            path_ = path;
            token_ = token;
            noteOffset_ = r.workOffset;
            stampOffset_ = r.stampOffset;
            sinceRefresh_.start();
            // Kept fresh while this thread runs the event loop (the program's
            // windows); a thread without one refreshes only when it checks.
            if (const QCoreApplication* app = QCoreApplication::instance(); app && app->thread() == QThread::currentThread()) {
                refresher_ = std::make_unique<QTimer>();
                refresher_->setInterval(kRefreshSecs * 1000);
                refresher_->callOnTimeout([this] { refresh(); });
                refresher_->start();
            }
            {
                std::lock_guard<std::mutex> guard(dblock::heldMutex());
                dblock::heldHere().insert(path_);
            }
            if (tookOver)
                dblock::revealLeftJournals(databasePath);
            dblock::removeLeftAside(path_);
            return Result::Locked;
        }
        if (errno != EEXIST)
            return Result::Unavailable;  // a read-only or missing folder
        dblock::Examined ex = dblock::examine(path, me);
        holder_ = ex.holder;
        switch (ex.state) {
        case dblock::State::Gone: continue;
        case dblock::State::NotALockFile:
        case dblock::State::Alive: return Result::Busy;
        case dblock::State::OtherMachine:
            if (askedAbout != ex.holder.machine) {
                if (!askAboutOtherMachine || !dblock::askTakeOver(databasePath, ex.holder))
                    return Result::Busy;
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
    throw vb::VbError(ErrFileInUse, text);
}

bool DbLockFile::setNote(const QByteArray& name)
{
    if (fd_ < 0 || name.size() > kNoteBytes || name.contains('\n'))
        return false;
    QByteArray padded = name;
    padded.append(QByteArray(kNoteBytes - name.size(), ' '));
    if (!dblock::writeAllAt(fd_, padded, noteOffset_) || ::fsync(fd_) != 0)
        return false;
    note_ = name;
    return true;
}

bool DbLockFile::stillHeld() const
{
    if (fd_ < 0 || !dblock::sameFile(path_, fd_))
        return false;
    QByteArray text;
    dblock::Record r;
    return dblock::readAll(fd_, text) && dblock::parse(text, r) == dblock::Parsed::Whole && r.token == token_;
}

DbLockFile::Check DbLockFile::check()
{
    if (fd_ < 0)
        return Check::Taken;
    // By its name, not through the descriptor held: a taker removes the file
    // this holder made and puts its own in its place.
    const int fd = ::open(path_.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT && errno != ELOOP)
            return Check::Unreadable;
        holder_ = LockHolder();  // removed, or something else in its place: nobody to name
        return Check::Taken;
    }
    QByteArray text;
    const bool read = dblock::readAll(fd, text);
    ::close(fd);
    if (!read)
        return Check::Unreadable;
    dblock::Record r;
    const bool whole = dblock::parse(text, r) == dblock::Parsed::Whole;
    if (whole && r.token == token_) {
        refreshIfDue();
        return Check::Held;
    }
    holder_ = whole ? dblock::holderOf(r) : LockHolder();
    return Check::Taken;
}

void DbLockFile::refreshIfDue()
{
    if (sinceRefresh_.elapsed() >= kRefreshSecs * 1000)
        refresh();
}

void DbLockFile::refresh()
{
    if (fd_ < 0)
        return;
    // A lock taken over meanwhile is no longer at its name: writing through
    // the descriptor changes only the file that was this holder's. Flushed,
    // since a share shows another machine only what has reached the server.
    if (dblock::writeAllAt(fd_, dblock::stamp(QDateTime::currentSecsSinceEpoch()), stampOffset_))
        ::fdatasync(fd_);
    sinceRefresh_.start();
}

void DbLockFile::release() noexcept
{
    refresher_.reset();
    if (fd_ < 0)
        return;
    // Only our own: a user may have taken it over, having been told this machine was off.
    const bool ours = stillHeld();
    if (ours && !note_.isEmpty() && ::ftruncate(fd_, 0) == 0 && dblock::writeAllAt(fd_, note_, 0) &&
        ::fsync(fd_) == 0) {
        ::close(fd_);  // the name stays for the next holder, as an earlier version's lock held it
    } else {
        ::close(fd_);
        if (ours)
            ::unlink(path_.constData());
    }
    {
        std::lock_guard<std::mutex> guard(dblock::heldMutex());
        dblock::heldHere().remove(path_);
    }
    fd_ = -1;
    path_.clear();
    token_.clear();
    note_.clear();
}

}  // namespace dao
