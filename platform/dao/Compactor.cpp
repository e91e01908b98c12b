#include "platform/dao/Compactor.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/FileLock.h"
#include "platform/dao/FirstRead.h"
#include "platform/dao/JetError.h"
#include "platform/dao/LockPrimitive.h"
#include "platform/dao/SqlFunctions.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

namespace {

int numberOf(int rc)
{
    if (const int number = fileFailureNumber(rc))
        return number;
    return (rc & 0xff) == SQLITE_CANTOPEN ? ErrBadPath : ErrDiskIo;
}

// A private connection, outside the shared ones: nobody else may use the file meanwhile.
class PrivateDb {
public:
    PrivateDb(const QString& path, int flags)
    {
        const QByteArray native = QFile::encodeName(path);
        rc_ = sqlite3_open_v2(native.constData(), &db_, flags, LockPrimitive::sqliteVfs());
        if (rc_ == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, 10000);
            SqlFunctions::registerOn(db_);  // indexes on text columns need the collation
        }
    }
    ~PrivateDb() { sqlite3_close_v2(db_); }
    PrivateDb(const PrivateDb&) = delete;
    PrivateDb& operator=(const PrivateDb&) = delete;
    sqlite3* db() const { return db_; }
    int rc() const { return rc_; }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool looksLikeSqlite(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

void syncFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Removes a file only when it is a plain file (never what a link points to).
void removePlainFile(const QString& path)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(native.constData());
}

// A compaction's work file beside the database: "<stem>.NNN" or
// "<name>.NNN" (three or more digits). A lock's note naming anything else is
// not ours to remove, whoever wrote it.
bool isWorkFileName(const QString& databasePath, const QString& name)
{
    const QFileInfo db(databasePath);
    const QString fileName = db.fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stems[] = {fileName, dot > 0 ? fileName.left(dot) : fileName};
    for (const QString& stem : stems) {
        if (!name.startsWith(stem + QLatin1Char('.')))
            continue;
        const QStringView digits = QStringView(name).mid(stem.size() + 1);
        if (digits.size() < 3 || digits.size() > 9)
            continue;
        if (std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return true;
    }
    return false;
}

// The work file while a compaction writes it: removed with its journal on any
// failure, and named in the file's lock meanwhile, so that a crash's leftover
// is removed by the next open or compaction.
class WorkFile {
public:
    WorkFile(const QString& path, DbLockFile& dbLock) : path_(QFileInfo(path).absoluteFilePath()), dbLock_(dbLock) {}
    ~WorkFile()
    {
        if (made_ && !done_) {
            removePlainFile(path_ + QStringLiteral("-journal"));
            removePlainFile(path_);
        }
        dbLock_.setNote(QByteArray());
    }
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // Made new and locked (a cleaner then leaves it alone); noted first, so no
    // crash leaves it unnamed. Beside the database only: that is where a
    // cleaner looks.
    void make(const QString& databasePath)
    {
        const QFileInfo fi(path_);
        if (fi.absolutePath() == QFileInfo(databasePath).absolutePath() &&
            isWorkFileName(databasePath, fi.fileName()))
            dbLock_.setNote(QFile::encodeName(fi.fileName()));
        const QByteArray native = QFile::encodeName(path_);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            const int err = errno;
            if (err == EEXIST)
                raiseJet(ErrDbExists);
            if (err == ENOSPC)
                raiseJet(ErrDiskFull);
            if (err == EACCES || err == EROFS)
                raiseJet(ErrReadOnly);
            raiseJet(ErrBadPath, path_);
        }
        ::close(fd);
        made_ = true;
        lock_.lockFile(path_, true);
    }
    const QString& path() const { return path_; }
    // The work file has become the database: nothing of it to remove, and the lock goes.
    void unlockForRename() { lock_.release(); }
    void done() { done_ = true; }

private:
    QString path_;
    DbLockFile& dbLock_;
    FileLock lock_;
    bool made_ = false;
    bool done_ = false;
};

}  // namespace

void Compactor::removeLeftWork(const QString& path, DbLockFile& lock)
{
    const QByteArray note = lock.takenOverNote();
    if (note.isEmpty())
        return;
    // Only a work file of this database's own pattern beside it: the note is
    // the file's text, and a stale or planted lock file may name anything.
    const QFileInfo db(path);
    const QString name = QFile::decodeName(note);
    if (isWorkFileName(path, name)) {
        const QString work = db.absolutePath() + QLatin1Char('/') + name;
        FileLock held;
        if (held.lockFile(work, true) == FileLock::Result::Busy) {
            lock.setNote(note);  // its holder may yet leave it: named for the next holder
            return;
        }
        struct stat st {};
        const bool gone = ::lstat(QFile::encodeName(work).constData(), &st) != 0;
        // Held by nobody, or gone with its journal left; anything else by that name is not this layer's.
        if (held.isLocked() || gone)
            removePlainFile(work + QStringLiteral("-journal"));
        if (held.isLocked())
            removePlainFile(work);
    }
}

void Compactor::compactInPlace(const QString& path, const QString& workFile)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        raiseJet(fi.absoluteDir().exists() ? ErrFileNotFound : ErrBadPath, path);
    if (Connection::isHeld(path))
        raiseJet(ErrFileInUse, path);
    // Alone on the file from here until the new file is in place: no other
    // process has it open, and none opens it meanwhile.
    const QString canonical = fi.canonicalFilePath();
    DbLockFile lock;
    switch (lock.acquire(canonical)) {
    case DbLockFile::Result::Locked: break;
    case DbLockFile::Result::Busy: lock.raiseInUse(path);
    case DbLockFile::Result::Unavailable: raiseJet(ErrReadOnly);  // no lock file beside it: no work file either
    }
    removeLeftWork(canonical, lock);
    if (QFileInfo::exists(workFile))
        raiseJet(ErrDbExists);
    if (!looksLikeSqlite(path))
        raiseJet(ErrNotDatabase, fi.fileName());

    WorkFile work(workFile, lock);
    work.make(canonical);
    {
        // Read-write so that a journal left by a crash is rolled back first.
        PrivateDb src(path, SQLITE_OPEN_READWRITE);
        if (src.rc() != SQLITE_OK)
            raiseJet(numberOf(src.rc()), fi.fileName());
        int rc = readAfterOpen(src.db());
        sqlite3_stmt* stmt = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(src.db(), "VACUUM INTO ?1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray target = QFile::encodeName(work.path());
            sqlite3_bind_text(stmt, 1, target.constData(), target.size(), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK)
            raiseJet(numberOf(rc), fi.fileName());
    }

    {
        PrivateDb check(work.path(), SQLITE_OPEN_READONLY);
        bool ok = check.rc() == SQLITE_OK;
        if (ok) {
            sqlite3_stmt* stmt = nullptr;
            ok = sqlite3_prepare_v2(check.db(), "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
                 sqlite3_step(stmt) == SQLITE_ROW &&
                 qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
            sqlite3_finalize(stmt);
        }
        if (!ok)
            raiseJet(ErrCorrupt, fi.fileName());
    }

    // The original stays until the checked copy takes its place in one step.
    syncFile(work.path());
    // Nobody took the lock over meanwhile (a user told that this machine was off).
    if (Connection::isHeld(path) || !lock.stillHeld())
        raiseJet(ErrFileInUse, path);
    // A write-ahead log still beside the file (another program has it open)
    // would be read into the new file as if it were its own.
    if (QFileInfo::exists(fi.absoluteFilePath() + QStringLiteral("-wal")))
        raiseJet(ErrFileInUse, path);
    work.unlockForRename();
    const QByteArray from = QFile::encodeName(work.path());
    const QByteArray to = QFile::encodeName(fi.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0) {
        const int err = errno;
        raiseJet(err == ENOSPC ? ErrDiskFull : err == EACCES || err == EPERM ? ErrReadOnly : ErrDiskIo, path);
    }
    work.done();
    syncFile(fi.absolutePath());
}

}  // namespace dao
