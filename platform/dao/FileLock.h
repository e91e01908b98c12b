#pragma once

#include <QString>

namespace dao {

// An advisory lock (flock) on an existing file, seen by every process of the
// machine (where the file system's locks reach, LockPrimitive) and let go by
// the kernel when its process ends, however it ends. A compaction holds its
// work file so, so that a work file left by a crash is known for what it is.
class FileLock {
public:
    enum class Result {
        Locked,
        Busy,         // another holder's lock is in the way
        Unavailable,  // the file cannot be opened, or is no plain file
    };

    FileLock() = default;
    ~FileLock();  // release()
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locks an existing file without waiting; it stays on release.
    Result lockFile(const QString& path, bool exclusive);
    bool isLocked() const { return fd_ >= 0; }

    void release() noexcept;

private:
    int fd_ = -1;
};

}  // namespace dao
