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
    std::memset(f, 0, static_cast<size_t>(vfs->szOsFile));
    int flags = 0;
    const int rc = vfs->xOpen(vfs, journal, f, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_JOURNAL, &flags);
    const int err = rc == SQLITE_OK ? 0 : vfs->xGetLastError(vfs, 0, nullptr);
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
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if ((rc & 0xff) != SQLITE_CANTOPEN)
            return rc;
        const Journal journal = journalOf(db);
        // Agreeing now, the listing caught up since the read (tried once more),
        // or the journal is not what failed.
        if (journal == Journal::Unopenable || (journal == Journal::Agrees && agreedBefore) ||
            waited.elapsed() >= kListedJournalWaitMs)
            return SQLITE_IOERR;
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

}  // namespace dao
