#include "shell/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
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
    // remove it. In the temporary folder, which every session of the user
    // shares whatever its environment.
    return QDir::temp().filePath(QStringLiteral("QsHyoka-%1-%2.lock").arg(::geteuid()).arg(QString::fromLatin1(hash)));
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
