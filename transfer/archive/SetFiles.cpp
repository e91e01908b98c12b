/*
 * Finds, deletes and lists the files of one folder, matching names without regard to case where
 * asked, and builds or cuts names by plain string work. Folder and name are joined as they stand,
 * so the caller's folder must end with its separator.
 */
#include "transfer/archive/SetFiles.h"

#include "transfer/archive/RawFile.h"

#include <QDir>
#include <QFileInfo>

namespace set_files {

namespace {

// Hidden and system files are listed too, so a lookup or a removal also reaches those.
QStringList namesNoCase(const QString& folder, const QString& name)
{
    QStringList out;
    const QStringList all =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : all)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            out.append(n);
    return out;
}

}  // namespace

QString pieceName(const QString& base, int number)
{
    // Three digits is the least width: 2 gives "002", while 1000 stays "1000".
    return base + QLatin1Char('.') + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString findNoCase(const QString& folder, const QString& name)
{
    const QFileInfo exact(folder + name);
    if (exact.isFile())
        return exact.filePath();
    const QStringList found = namesNoCase(folder, name);
    return found.isEmpty() ? QString() : folder + found.first();
}

void removeNoCase(const QString& folder, const QString& name)
{
    for (const QString& n : namesNoCase(folder, name))
        RawFile::remove(folder + n);
}

QStringList ordinaryFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

QString baseNameOf(const QString& path)
{
    // Without a "/" lastIndexOf gives -1, so the whole path is the tail; "d/a.b.c" gives "a".
    const QString tail = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = tail.indexOf(QLatin1Char('.'));
    return dot < 0 ? tail : tail.left(dot);
}

}  // namespace set_files
