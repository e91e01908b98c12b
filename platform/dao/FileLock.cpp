#include "platform/dao/FileLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

namespace {

constexpr int kLockPollMs = 10;
constexpr qint64 kLargestNote = 4096;  // a name; a longer file is nobody's lock file

// True when path still names the file open as fd: a holder that let go may
// have removed it between our open and our lock.
bool stillNamesLocked(const QByteArray& path, int fd)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

}  // namespace

FileLock::~FileLock()
{
    release();
}

FileLock::Result FileLock::lockDatabase(const QString& databasePath, bool exclusive, int waitMs)
{
    const Result r = lock(databasePath + QStringLiteral(".lock"), exclusive, true, waitMs);
    removeOnRelease_ = r == Result::Locked;
    return r;
}

FileLock::Result FileLock::lockFile(const QString& path, bool exclusive)
{
    return lock(path, exclusive, false, 0);
}

FileLock::Result FileLock::lock(const QString& path, bool exclusive, bool create, int waitMs)
{
    release();
    const QByteArray native = QFile::encodeName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Never through a link: the lock is this file's, not one it points to.
        int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0666);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
            fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // locks all the same
        if (fd < 0)
            return Result::Unavailable;
        struct stat st {};
        // A lock file is empty or holds a name: anything larger is not one (another database, say).
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (create && st.st_size > kLargestNote)) {
            ::close(fd);
            return Result::Unavailable;
        }
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err != EWOULDBLOCK)
                return Result::Unavailable;
            if (waited.elapsed() >= waitMs)
                return Result::Busy;
            QThread::msleep(kLockPollMs);
            continue;
        }
        if (stillNamesLocked(native, fd)) {
            fd_ = fd;
            path_ = native;
            return Result::Locked;
        }
        ::close(fd);
        if (!create)
            return Result::Unavailable;  // gone
    }
}

QByteArray FileLock::note() const
{
    if (fd_ < 0)
        return QByteArray();
    QByteArray text(kLargestNote, '\0');
    const ssize_t n = ::pread(fd_, text.data(), text.size(), 0);
    text.resize(n > 0 ? n : 0);
    return text;
}

bool FileLock::setNote(const QByteArray& text)
{
    if (fd_ < 0 || text.size() > kLargestNote)
        return false;
    if (::ftruncate(fd_, 0) != 0)
        return false;
    if (!text.isEmpty() && ::pwrite(fd_, text.constData(), text.size(), 0) != text.size())
        return false;
    return ::fsync(fd_) == 0;
}

void FileLock::release() noexcept
{
    if (fd_ < 0)
        return;
    // Alone (the exclusive lock is granted at once or not at all), nobody can be
    // counting on the file; one that opened it meanwhile sees it gone and makes
    // a new one.
    struct stat st {};
    if (removeOnRelease_ && ::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &st) == 0 && st.st_size == 0 &&
        stillNamesLocked(path_, fd_))
        ::unlink(path_.constData());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
    removeOnRelease_ = false;
}

}  // namespace dao
