#include "shell/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <memory>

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
    return QDir::temp().filePath(QStringLiteral("QsHyoka-") + QString::fromLatin1(hash) + QStringLiteral(".lock"));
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
