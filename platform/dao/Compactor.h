#pragma once

class QString;

namespace dao {

// Compacts a database file without ever risking its only copy: the file is
// copied compactly into the work file (VACUUM INTO), the copy is checked
// (integrity_check), and only then does it replace the original by an atomic
// rename, all under the file's lock (FileLock) held alone. Refuses (3045)
// while a handle of this or another process holds the file; a file that is no
// SQLite database (3343, an empty one too) or is damaged (3049) is left as it
// is. On any failure the work file is removed and the error raised.
class Compactor {
public:
    static void compactInPlace(const QString& path, const QString& workFile);
};

}  // namespace dao
