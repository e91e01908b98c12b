#include "platform/dao/Compactor.h"

#include "platform/dao/Connection.h"
#include "platform/dao/FileLock.h"
#include "platform/dao/JetError.h"
#include "platform/dao/SqlFunctions.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
        rc_ = sqlite3_open_v2(native.constData(), &db_, flags, nullptr);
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

[[noreturn]] void failAndClean(int number, const QString& item, const QString& workFile)
{
    QFile::remove(workFile);
    raiseJet(number, item);
}

}  // namespace

void Compactor::compactInPlace(const QString& path, const QString& workFile)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        raiseJet(fi.absoluteDir().exists() ? ErrFileNotFound : ErrBadPath, path);
    if (Connection::isHeld(path))
        raiseJet(ErrFileInUse, path);
    // Alone on the file from here until the new file is in place: no other
    // process has it open, and none opens it meanwhile.
    FileLock lock;
    switch (lock.lockDatabase(fi.canonicalFilePath(), true, 200)) {
    case FileLock::Result::Locked: break;
    case FileLock::Result::Busy: raiseJet(ErrFileInUse, path);
    case FileLock::Result::Unavailable: raiseJet(ErrReadOnly);  // no lock file beside it: no work file either
    }
    if (QFileInfo::exists(workFile))
        raiseJet(ErrDbExists);
    if (!looksLikeSqlite(path))
        raiseJet(ErrNotDatabase, fi.fileName());

    {
        // Read-write so that a journal left by a crash is rolled back first.
        PrivateDb src(path, SQLITE_OPEN_READWRITE);
        if (src.rc() != SQLITE_OK)
            raiseJet(numberOf(src.rc()), fi.fileName());
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(src.db(), "VACUUM INTO ?1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray target = QFile::encodeName(QFileInfo(workFile).absoluteFilePath());
            sqlite3_bind_text(stmt, 1, target.constData(), target.size(), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK)
            failAndClean(numberOf(rc), fi.fileName(), workFile);
    }

    {
        PrivateDb work(workFile, SQLITE_OPEN_READONLY);
        bool ok = work.rc() == SQLITE_OK;
        if (ok) {
            sqlite3_stmt* stmt = nullptr;
            ok = sqlite3_prepare_v2(work.db(), "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
                 sqlite3_step(stmt) == SQLITE_ROW &&
                 qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
            sqlite3_finalize(stmt);
        }
        if (!ok)
            failAndClean(ErrCorrupt, fi.fileName(), workFile);
    }

    // The original stays until the checked copy takes its place in one step.
    syncFile(workFile);
    if (Connection::isHeld(path))
        failAndClean(ErrFileInUse, path, workFile);
    // A write-ahead log still beside the file (another program has it open)
    // would be read into the new file as if it were its own.
    if (QFileInfo::exists(fi.absoluteFilePath() + QStringLiteral("-wal")))
        failAndClean(ErrFileInUse, path, workFile);
    const QByteArray from = QFile::encodeName(QFileInfo(workFile).absoluteFilePath());
    const QByteArray to = QFile::encodeName(fi.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0) {
        const int err = errno;
        failAndClean(err == ENOSPC ? ErrDiskFull : err == EACCES || err == EPERM ? ErrReadOnly : ErrDiskIo,
                     path, workFile);
    }
    syncFile(fi.absolutePath());
}

}  // namespace dao
