/*
 * Wraps a POSIX file descriptor so that a failed system call becomes a vb::VbError, whose number
 * depends on errno and, for some errors, on whether the path's folder still exists. The instance
 * owns the descriptor from the constructor until close() or the destructor. Writers should call
 * close() themselves, after sync() where that is wanted, since the destructor drops errors.
 */
#include "transfer/archive/RawFile.h"

#include "platform/vb/VbError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativeRawPath(const QString& path) { return QFile::encodeName(path); }

bool folderOfPathIsGone(const QString& path)
{
    const QString folder = QFileInfo(path).path();
    return !QFileInfo(folder).isDir();
}

}  // namespace

// The folder test makes system calls of its own that can change errno, so the error comes in as a
// value.
int RawFile::errorNumber(int systemError, const QString& path)
{
    switch (systemError) {
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
    case ENODEV:
    case ENXIO:
        return 71;
    case ENOENT:
        // A folder that went away with its medium: the disk is not set.
        return folderOfPathIsGone(path) ? 71 : 53;
    case EIO:
        return folderOfPathIsGone(path) ? 71 : 57;
    case ENOTDIR: return 76;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 61;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return 70;
    case EMFILE:
    case ENFILE:
        return 67;
    case EEXIST: return 58;
    default: return 75;
    }
}

void RawFile::raise(int systemError, const QString& path)
{
    vb::raise(errorNumber(systemError, path));
}

RawFile::RawFile(const QString& path, Mode mode) : path_(path)
{
    const int flags = mode == Mode::Read ? O_RDONLY : (O_WRONLY | O_CREAT | O_TRUNC);
    // As every file the program saves: the user's umask decides who else may
    // write it (a folder a group shares keeps its files the group's).
    fd_ = ::open(nativeRawPath(path).constData(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0)
        raise(errno, path_);
    struct stat st {};
    // Opening a folder for reading succeeds on POSIX, so it is caught here. The destructor does
    // not run when a constructor throws, so the descriptor is closed before raising.
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        vb::raise(75);
    }
}

RawFile::~RawFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

qint64 RawFile::read(char* data, qint64 max)
{
    qint64 got = 0;
    while (got < max) {
        const ssize_t n = ::read(fd_, data + got, size_t(max - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            raise(errno, path_);
        }
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

void RawFile::write(const char* data, qint64 size)
{
    qint64 put = 0;
    while (put < size) {
        // The system may take fewer bytes than offered: if 4,096 of 10,000 go out, the next turn
        // offers the remaining 5,904.
        const ssize_t n = ::write(fd_, data + put, size_t(size - put));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            raise(errno, path_);
        }
        put += n;
    }
}

qint64 RawFile::size() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        raise(errno, path_);
    return qint64(st.st_size);
}

void RawFile::sync()
{
    // EINVAL and EROFS say that the file does not support syncing, which counts as no failure.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
        raise(errno, path_);
}

void RawFile::close()
{
    if (fd_ < 0)
        return;
    const int fd = fd_;
    // Cleared before the call so that, if closing raises, the destructor does not close the same
    // number again, which may by then belong to another file.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        raise(errno, path_);
}

void RawFile::copy(const QString& from, const QString& to, bool sync)
{
    RawFile in(from, Mode::Read);
    // The source is already open here, so one that cannot be opened leaves the old target in
    // place.
    remove(to);
    RawFile out(to, Mode::Write);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n == 0)
            break;
        out.write(block.constData(), n);
    }
    if (sync)
        out.sync();
    out.close();
}

void RawFile::remove(const QString& path)
{
    if (::unlink(nativeRawPath(path).constData()) != 0 && errno != ENOENT)
        raise(errno, path);
}

qint64 RawFile::lengthOf(const QString& path)
{
    struct stat st {};
    if (::stat(nativeRawPath(path).constData(), &st) != 0)
        raise(errno, path);
    return qint64(st.st_size);
}
