/*
 * Takes a flock without waiting, through LockPrimitive, and ties it to the open descriptor in fd_,
 * so that closing the descriptor is what lets go. lockFile drops an earlier lock before it tries
 * the new one and sets fd_ only after full success, so a failed call leaves the object holding
 * nothing.
 */
#include "platform/dao/FileLock.h"

#include "platform/dao/LockPrimitive.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

FileLock::~FileLock()
{
    release();
}

FileLock::Result FileLock::lockFile(const QString& path, bool exclusive)
{
    release();
    const QByteArray native = QFile::encodeName(path);
    // Never through a link: the lock is this file's, not one it points to.
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // locks all the same
    if (fd < 0)
        return Result::Unavailable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::Unavailable;
    }
    if (LockPrimitive::flockFile(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        // Kept before close, which may change errno.
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? Result::Busy : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Locked;
}

void FileLock::release() noexcept
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace dao
