/*
 * Tells the fixed folders from ordinary data folders by path, and finds free or acceptable names
 * for new ones. The name functions only look at the disk and create nothing, so a name is free
 * only as of the call.
 */
#include "shell/HomeFolders.h"

#include "common/FileOps.h"
#include "common/Folders.h"

#include <QFileInfo>

bool SameFolderPath(const QString& a, const QString& b)
{
    // An empty path matches nothing, not even another empty one.
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Ignores letter case and a missing closing separator.
    return AddBackSlash(a).toUpper() == AddBackSlash(b).toUpper();
}

// The first match wins, so the order matters if two fixed folders share a path.
HomeFolderKind FolderKindOf(const QString& folder)
{
    if (SameFolderPath(folder, RootFolder()))
        return HomeFolderKind::Root;
    if (SameFolderPath(folder, MstFolder()))
        return HomeFolderKind::Master;
    if (SameFolderPath(folder, MstH01Folder()))
        return HomeFolderKind::StandardLot;
    if (SameFolderPath(folder, TrashFolder()))
        return HomeFolderKind::Trash;
    return HomeFolderKind::Data;
}

bool IsFixedFolder(const QString& folder)
{
    return FolderKindOf(folder) != HomeFolderKind::Data;
}

QString FreeFolderName(const QString& parent, const QString& base)
{
    const QString dir = AddBackSlash(parent);
    QString name = base;
    // Tries base, then base1, base2 and so on.
    for (int n = 1; QFileInfo::exists(dir + name); ++n)
        name = base + QString::number(n);
    return name;
}

QString FreeCopyName(const QString& parent, const QString& name)
{
    const QString dir = AddBackSlash(parent);
    const QString prefix = QStringLiteral("コピー～");
    QString candidate = prefix + name;
    // The number goes between prefix and name: コピー～A, then コピー～1A.
    for (int n = 1; QFileInfo::exists(dir + candidate); ++n)
        candidate = prefix + QString::number(n) + name;
    return candidate;
}

// An empty result means the name is accepted; otherwise only the first reason is given.
QString FolderNameRefusal(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("フォルダ名は省略できません。");
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("フォルダ名に'/'は使用できません。");
    if (name.contains(QLatin1Char('\\')))
        return QStringLiteral("フォルダ名に'\\'は使用できません。");
    return QString();
}
