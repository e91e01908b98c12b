#include "shell/InstanceLock.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock that names no process is one whose writer died between making it
// and filling it; a younger one may be being filled by a start right now.
constexpr qint64 kUnfilledLockSecs = 10;

std::unique_ptr<QLockFile>& heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// The shared temporary folder lets every user make names in it: the locks go
// into a folder of this user's alone, so nobody else can put a file or a link
// where this user's lock goes. Whatever else lies at the folder's name is
// neither used nor written through.
bool makePrivateFolder(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 077) == 0 || ::chmod(native.constData(), 0700) == 0;
}

bool isUnfilledLeftover(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (lock.getLockInfo(&pid, &host, &app))
        return false;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return QDateTime::currentSecsSinceEpoch() - static_cast<qint64>(st.st_mtime) > kUnfilledLockSecs;
}

}  // namespace

QString InstanceLockFolder()
{
    return QDir::temp().filePath(QStringLiteral("QsHyoka-%1").arg(::geteuid()));
}

QString InstanceLockPath(const QString& appFolder)
{
    const QString folder = InstanceLockFolder();
    if (!makePrivateFolder(folder))
        return {};
    QString canonical = QFileInfo(appFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QFileInfo(appFolder).absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".lock"));
}

InstanceLockState AcquireInstanceLock(const QString& appFolder)
{
    if (heldLock())
        return InstanceLockState::Held;
    const QString path = InstanceLockPath(appFolder);
    if (path.isEmpty())
        return InstanceLockState::Unavailable;
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // only a lock whose process is gone is stale
    if (!lock->tryLock(0)) {
        // A lock that could not be made is not another start's.
        if (lock->error() != QLockFile::LockFailedError)
            return InstanceLockState::Unavailable;
        if (!isUnfilledLeftover(*lock, path) || !(QFile::remove(path) || QDir().rmdir(path)) || !lock->tryLock(0))
            return InstanceLockState::Taken;
    }
    heldLock() = std::move(lock);
    return InstanceLockState::Held;
}

void ReleaseInstanceLock()
{
    heldLock().reset();
}
