#pragma once

#include "platform/dao/RepairReport.h"

#include <functional>

class QString;

namespace dao {

class DbLockFile;

// Compacts a database file without ever risking its only copy: the file is
// copied compactly into the work file (VACUUM INTO), the copy is checked
// (integrity_check), and only then does it replace the original by an atomic
// rename, all under the file's lock (DbLockFile). Refuses (3045) while a
// handle of this or another process or machine holds the file; a file that is no
// SQLite database (3343, an empty one too) or is damaged (3049) is left as it
// is. On any failure the work file is removed and the error raised; one that a
// crash leaves is removed by the file's next open or compaction.
class Compactor {
public:
    // working, when given, is called now and then while it runs (a large
    // file takes a while), with -1: the copy does not know how far it is.
    using Working = std::function<void(int percent)>;
    static void compactInPlace(const QString& path, const QString& workFile, const Working& working = {});
    // Repairs a damaged database file that SQLite cannot compact: every row
    // still on its pages (past a damaged page above them, up to the end of a
    // file cut short) is read by SQLite's own recovery (RowRecovery; where
    // it cannot run, through each table's own rows) into the work file, made
    // from the file's checked schema; the indexes are made afresh there, the
    // copy is checked and takes the file's place by an atomic rename. The
    // damaged original stays beside it as "<name>.damaged" ("-2", "-3" ...
    // when taken). A file that is no database (3343) or whose schema cannot
    // be read or holds more than CREATE statements (3049) is left as it is,
    // as is the file on any failure; a crash at any moment leaves the
    // original or the repaired file in its place.
    // working, when given, is called now and then while the repair runs (a
    // large file takes a minute or more): with how far it is in percent where
    // the step at work knows that, else -1.
    static RepairReport repairInPlace(const QString& path, const QString& workFile, const Working& working = {});
    // The name the damaged original of the file at path would be kept under now.
    static QString keptOriginalName(const QString& path);
    // For tests only: called at each step of a repair (1, 2, ...), so a test
    // can end the process there as a crash would.
    static void setRepairStepHook(void (*hook)(int step));
    // For tests only: called as a compaction begins its copy (1) and once
    // the copy is checked (2).
    static void setCompactStepHook(void (*hook)(int step));
    // Removes the work file (and its journal) of a compaction of the file at
    // path (canonical) that its process left midway, as the lock that lock
    // took over named it. A work file that a process holds stays, named in
    // lock for the next holder, and a name
    // outside the work-file pattern beside the database ("<stem>.NNN",
    // "<name>.NNN") is never removed: the lock file may be stale or planted.
    static void removeLeftWork(const QString& path, DbLockFile& lock);
};

}  // namespace dao
