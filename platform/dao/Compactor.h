#pragma once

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
    static void compactInPlace(const QString& path, const QString& workFile);
    // Removes the work file (and its journal) of a compaction of the file at
    // path (canonical) that its process left midway, as the lock that lock
    // took over named it. A work file that a process holds stays, named in
    // lock for the next holder, and a name
    // outside the work-file pattern beside the database ("<stem>.NNN",
    // "<name>.NNN") is never removed: the lock file may be stale or planted.
    static void removeLeftWork(const QString& path, DbLockFile& lock);
};

}  // namespace dao
