#include "platform/dao/FirstRead.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace dao {

namespace {

constexpr int kPollMs = 50;

enum class Journal { Agrees, ListedButMissing, Unopenable };

// Whether the journal's listing and an open by its name agree, asked of the
// file layer the database was opened through, as SQLite asks it.
Journal journalOf(sqlite3* db)
{
    sqlite3_vfs* vfs = nullptr;
    const sqlite3_filename file = sqlite3_db_filename(db, "main");
    if (!file || sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs)
        return Journal::Unopenable;
    const char* journal = sqlite3_filename_journal(file);
    int listed = 0;
    if (vfs->xAccess(vfs, journal, SQLITE_ACCESS_EXISTS, &listed) != SQLITE_OK)
        return Journal::Unopenable;
    if (!listed)
        return Journal::Agrees;
    auto* f = static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile));
    if (!f)
        return Journal::Unopenable;
    // Zeroed so that pMethods is null unless xOpen sets it, which the test before xClose relies
    // on.
    std::memset(f, 0, static_cast<size_t>(vfs->szOsFile));
    int flags = 0;
    const int rc = vfs->xOpen(vfs, journal, f, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_JOURNAL, &flags);
    // Asked before xClose, whose own system calls could replace the error.
    const int err = rc == SQLITE_OK ? 0 : vfs->xGetLastError(vfs, 0, nullptr);
    // A VFS may set pMethods even when xOpen fails, and the file must then still be closed.
    if (f->pMethods)
        f->pMethods->xClose(f);
    sqlite3_free(f);
    if (rc == SQLITE_OK)
        return Journal::Agrees;
    // ESTALE: an NFS client's answer for a name its server has dropped.
    return err == ENOENT || err == ESTALE ? Journal::ListedButMissing : Journal::Unopenable;
}

}  // namespace

int readAfterOpen(sqlite3* db)
{
    QElapsedTimer waited;
    waited.start();
    bool agreedBefore = false;
    for (;;) {
        // Opening a connection reads nothing of the file yet; this query is what makes SQLite look
        // for a journal and roll it back.
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        // The low byte is the primary code, so extended forms count too: SQLITE_CANTOPEN_ISDIR is
        // 526, and 526 & 0xff is 14, SQLITE_CANTOPEN.
        if ((rc & 0xff) != SQLITE_CANTOPEN)
            return rc;
        const Journal journal = journalOf(db);
        // Agreeing now, the listing caught up since the read (tried once more),
        // or the journal is not what failed.
        if (journal == Journal::Unopenable || (journal == Journal::Agrees && agreedBefore) ||
            waited.elapsed() >= kListedJournalWaitMs)
            return SQLITE_IOERR;
        // Only two agreeing answers in a row end the loop; a ListedButMissing between them clears
        // the flag, so the read gets one more try each time the listing catches up.
        agreedBefore = journal == Journal::Agrees;
        if (journal == Journal::ListedButMissing)
            QThread::msleep(kPollMs);
    }
}

int checkPages(sqlite3* db, bool indexes)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, indexes ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)", -1, &stmt,
                                nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            rc = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0 ? SQLITE_OK
                                                                                                 : SQLITE_CORRUPT;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int checkWholePages(sqlite3* db)
{
    const auto pragma = [db](const char* sql, sqlite3_int64& value) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                value = sqlite3_column_int64(stmt, 0);
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                // Without a row there is no value to compare, and SQLITE_DONE would mean nothing
                // to the caller.
                rc = SQLITE_CORRUPT;
            }
        }
        sqlite3_finalize(stmt);
        return rc;
    };
    sqlite3_int64 pageSize = 0;
    sqlite3_int64 pages = 0;
    if (const int rc = pragma("PRAGMA page_size", pageSize); rc != SQLITE_OK)
        return rc;
    if (const int rc = pragma("PRAGMA page_count", pages); rc != SQLITE_OK)
        return rc;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return SQLITE_IOERR;
    sqlite3_int64 bytes = 0;
    if (const int rc = file->pMethods->xFileSize(file, &bytes); rc != SQLITE_OK)
        return rc;
    // With pages of 4096 bytes, a file cut to 40000 bytes leaves a remainder of 3136 and fails
    // here. The test for zero comes first, as it guards the division.
    if (pageSize <= 0 || bytes % pageSize != 0)
        return SQLITE_CORRUPT;
    // In a write-ahead log's mode the log counts the pages, the file fewer.
    sqlite3_stmt* stmt = nullptr;
    // Stays false when the mode cannot be read, so the stricter comparison below then applies.
    bool logged = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        logged = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal") == 0;
    sqlite3_finalize(stmt);
    if (logged)
        return SQLITE_OK;
    // Catches a file short by whole pages: 36864 bytes pass the remainder test, but not a count of
    // 10 pages, which needs 40960.
    return bytes == pages * pageSize ? SQLITE_OK : SQLITE_CORRUPT;
}

}  // namespace dao
