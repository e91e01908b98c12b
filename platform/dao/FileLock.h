#pragma once

#include <QByteArray>
#include <QString>

namespace dao {

// An advisory lock (flock) on a file, seen by every process of the machine and
// let go by the kernel when its process ends, however it ends. A database's
// users lock the empty file "<database>.lock" beside it: every connection
// shared, an exclusive open and a compaction alone. While a compaction runs,
// that file names its work file, so that a work file left by a crash is known
// for what it is.
class FileLock {
public:
    enum class Result {
        Locked,
        Busy,         // another holder's lock is in the way
        Unavailable,  // the file cannot be made or opened (a read-only folder), or is no plain file
    };

    FileLock() = default;
    ~FileLock();  // release()
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locks "<database>.lock" (databasePath canonical), made when missing and
    // removed on release when no other process holds it and it holds no note.
    // A holder in the way is waited for up to waitMs (one letting go needs a moment).
    Result lockDatabase(const QString& databasePath, bool exclusive, int waitMs);
    // Locks an existing file without waiting; it stays on release.
    Result lockFile(const QString& path, bool exclusive);
    bool isLocked() const { return fd_ >= 0; }

    // The text the file holds (the name of a compaction's work file); empty when none.
    QByteArray note() const;
    // Replaces that text, on disk before it returns; false when it cannot be written.
    bool setNote(const QByteArray& text);

    void release() noexcept;

private:
    Result lock(const QString& path, bool exclusive, bool create, int waitMs);

    int fd_ = -1;
    QByteArray path_;  // native
    bool removeOnRelease_ = false;
};

}  // namespace dao
