/*
 * Chooses the folder the program works in, and fills a per-user copy when the installed one cannot
 * be written. ProgramFolderFor tests the installed folder, then has CopyProgramFolder add what the
 * user's folder lacks. This runs on each such call, so files added to the installation later are
 * picked up.
 */
#include "common/UserProgramFolder.h"

#include "common/FileOps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString UserDataHome()
{
    const QString xdg = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    // A relative XDG_DATA_HOME counts as unset, as desktops treat it.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

bool ProgramFolderWritable(const QString& folder)
{
    const QFileInfo info(folder);
    // For root isWritable succeeds whatever the mode, so the owner's write bit decides there: mode
    // 0555 gives false.
    return info.isDir() && info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

bool CopyProgramFolder(const QString& installed, const QString& user)
{
    const QDir from(installed);
    if (!from.exists() || !MakeFolders(user))
        return false;
    const QString to = AddBackSlash(user);
    // A failure is remembered but does not stop the loop, so the remaining files are still copied.
    bool ok = true;
    QDirIterator it(from.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + from.relativeFilePath(source);
        // Folders are handled before the executable test, because they normally carry execute
        // permission and would be skipped by it.
        if (info.isDir()) {
            ok &= MakeFolders(target);
            continue;
        }
        if (info.isExecutable() || QFileInfo::exists(target))
            continue;
        if (!MakeFolders(QFileInfo(target).path())) {
            ok = false;
            continue;
        }
        // Copied under a passing name, so a broken copy never counts as there.
        const QString part = target + QStringLiteral(".part");
        // QFile::copy does not overwrite, so a leftover from an interrupted run would block this
        // file.
        QFile::remove(part);
        if (!QFile::copy(source, part)) {
            ok = false;
            continue;
        }
        // The copy takes over the source's permissions, which may be read-only.
        QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                        QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (!QFile::rename(part, target)) {
            QFile::remove(part);
            ok = false;
        }
    }
    return ok;
}

QString ProgramFolderFor(const QString& installed, const QString& name)
{
    if (ProgramFolderWritable(installed))
        return AddBackSlash(installed);
    const QString user = AddBackSlash(UserDataHome() + QLatin1Char('/') + name);
    // One failed file is enough to fall back to the installed folder, even if the rest was copied.
    return CopyProgramFolder(installed, user) ? user : AddBackSlash(installed);
}
