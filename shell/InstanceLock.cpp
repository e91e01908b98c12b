#include "shell/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>
#include <unistd.h>

namespace {

std::unique_ptr<QLockFile>& heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

}  // namespace

QString InstanceLockPath(const QString& appFolder)
{
    QString canonical = QFileInfo(appFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QFileInfo(appFolder).absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // Each user's own: another user's program is not this user's earlier
    // start, and one that ended leaves its lock where this user could not
    // remove it. The runtime folder is the user's alone; the shared
    // temporary folder only when there is none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("QsHyoka-%1-%2.lock").arg(::geteuid()).arg(QString::fromLatin1(hash)));
}

bool AcquireInstanceLock(const QString& appFolder)
{
    if (heldLock())
        return true;
    auto lock = std::make_unique<QLockFile>(InstanceLockPath(appFolder));
    lock->setStaleLockTime(0);  // only a lock whose process is gone is stale
    if (!lock->tryLock(0))
        return false;
    heldLock() = std::move(lock);
    return true;
}

void ReleaseInstanceLock()
{
    heldLock().reset();
}
