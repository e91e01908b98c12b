/*
 * Moves a file or folder into the user's trash and leaves a note of where it came from.
 * MoveToHomeTrash finds the trash, claims a free name by writing the note, and only then moves the
 * item under that name. A rename does the move where it can; across file systems the tree is
 * copied and the original removed. When the item cannot be put there, the note is taken back.
 */
#include "common/HomeTrash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>

namespace {

QString absoluteOrEmpty(const QByteArray& value)
{
    const QString text = QFile::decodeName(value);
    return !text.isEmpty() && QDir::isAbsolutePath(text) ? QDir::cleanPath(text) : QString();
}

// A copy of the file or folder tree, for a trash on another file system.
bool copyTree(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    // isDir() follows links, so links are tested too: one is recreated as a link and its target is
    // not copied.
    if (!info.isDir() || info.isSymLink())
        return info.isSymLink() ? QFile::link(info.symLinkTarget(), to) : QFile::copy(from, to);
    if (!QDir().mkdir(to))
        return false;
    // Without Hidden and System, dot files and broken links would be missing from the copy, and
    // the original is deleted after it.
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries)
        if (!copyTree(e.absoluteFilePath(), to + QLatin1Char('/') + e.fileName()))
            return false;
    return true;
}

bool removeTree(const QString& path)
{
    const QFileInfo info(path);
    // A link to a folder goes as a link; the folder behind it stays.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Claims a name in info/ by creating its note exclusively; "" when none could be made.
QString claimName(const QString& trash, const QString& name, const QByteArray& note)
{
    const QFileInfo parts(name);
    const QString base = parts.completeBaseName().isEmpty() ? name : parts.completeBaseName();
    const QString suffix = parts.completeBaseName().isEmpty() || parts.suffix().isEmpty()
                               ? QString()
                               : QLatin1Char('.') + parts.completeSuffix();
    // A taken "report.txt" is tried next as "report.2.txt"; ".profile" has no base name before its
    // dot, so it becomes ".profile.2".
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? name : QStringLiteral("%1.%2%3").arg(base).arg(n).arg(suffix);
        // An item without a note also holds its name, as rename() would replace a file there.
        if (QFileInfo::exists(trash + QStringLiteral("files/") + candidate))
            continue;
        QFile info(trash + QStringLiteral("info/") + candidate + QStringLiteral(".trashinfo"));
        // NewOnly fails on an existing note, so two programs cannot claim one name; any other
        // failure ends the search.
        if (!info.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (info.exists())
                continue;
            return QString();
        }
        const bool written = info.write(note) == note.size() && info.flush();
        info.close();
        if (!written) {
            info.remove();
            return QString();
        }
        return candidate;
    }
    return QString();
}

}  // namespace

QString HomeTrashFolder()
{
    QString data = absoluteOrEmpty(qgetenv("XDG_DATA_HOME"));
    if (data.isEmpty()) {
        const QString home = absoluteOrEmpty(qgetenv("HOME"));
        if (home.isEmpty())
            return QString();
        data = home + QStringLiteral("/.local/share");
    }
    return data + QStringLiteral("/Trash/");
}

bool MoveToHomeTrash(const QString& path)
{
    const QString trash = HomeTrashFolder();
    const QFileInfo item(path);
    // exists() is false for a link whose target is gone; isSymLink() lets it through.
    if (trash.isEmpty() || path.isEmpty() || (!item.exists() && !item.isSymLink()))
        return false;
    // Only its owner may look into the trash.
    if (!QFileInfo::exists(trash)) {
        if (!QDir().mkpath(trash))
            return false;
        QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!QDir().mkpath(trash + QStringLiteral("files")) || !QDir().mkpath(trash + QStringLiteral("info")))
        return false;
    const QString absolute = QDir::cleanPath(item.absoluteFilePath());
    const QByteArray note = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(absolute, "/") + "\nDeletionDate=" +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() +
                            "\n";
    const QString name = claimName(trash, item.fileName(), note);
    if (name.isEmpty())
        return false;
    const QString target = trash + QStringLiteral("files/") + name;
    const QString infoFile = trash + QStringLiteral("info/") + name + QStringLiteral(".trashinfo");
    if (std::rename(QFile::encodeName(absolute).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    // A rename cannot cross file systems; other errors are final.
    if (errno == EXDEV) {
        if (copyTree(absolute, target)) {
            // Part of the item may be gone already: its whole copy stays in the trash.
            return removeTree(absolute);
        }
        removeTree(target);
    }
    // Frees the claimed name again, as no item stands behind the note.
    QFile::remove(infoFile);
    return false;
}
