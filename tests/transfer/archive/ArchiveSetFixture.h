#pragma once

// Scripted removable media for the archive set tests: a folder stands for the
// drive, and disks are kept on a shelf (shelf/disk1, shelf/disk2 ...) while
// another one is set.

#include "transfer/archive/ArchiveMedia.h"

#include "support/FileContents.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}

namespace archive_test {

// Incompressible bytes, the same for the same seed, so an archive's size follows the data.
inline QByteArray noise(qint64 size, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        b[i] = char(rng.bounded(256));
    return b;
}

// Every file below the folder, hidden ones and those in sub-folders too, by relative path.
inline QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(folder).relativeFilePath(path);
        out.insert(rel, it.fileInfo().isDir() ? QByteArray("<folder>") : fileContents(path));
    }
    return out;
}

// Takes the disk out of the drive onto the shelf as disk n.
inline void ejectDisk(const QString& drive, const QString& shelf, int n)
{
    const QString disk = shelf + QStringLiteral("/disk") + QString::number(n);
    const QStringList names = QDir(drive).entryList(QDir::Files | QDir::Hidden);
    if (!names.isEmpty())
        QDir().mkpath(disk);
    for (const QString& name : names)
        QFile::rename(drive + QLatin1Char('/') + name, disk + QLatin1Char('/') + name);
}

// Sets disk n from the shelf into the (emptied) drive.
inline void insertDisk(const QString& drive, const QString& shelf, int n)
{
    QDir().mkpath(drive);
    for (const QString& name : QDir(drive).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(drive + QLatin1Char('/') + name);
    const QString disk = shelf + QStringLiteral("/disk") + QString::number(n);
    for (const QString& name : QDir(disk).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(disk + QLatin1Char('/') + name, drive + QLatin1Char('/') + name);
}

inline int diskCountOnShelf(const QString& shelf)
{
    return int(QDir(shelf).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The program's prompts (recorded by a MsgRecorder), then what the script does.
class ScriptedMedia : public ArchiveMedia {
public:
    std::function<void(int)> onDisk;  // after OK at the prompt for disk n
    std::function<void()> onRoom;     // after OK at the free-space box
    QList<double> free;               // freeBytes answers in turn; 0 (unknown) once used up
    QStringList freeAskedAt;

    bool askForDisk(const QString& place, int number) override
    {
        const bool ok = ArchiveMedia::askForDisk(place, number);
        if (ok && onDisk)
            onDisk(number);
        return ok;
    }
    double freeBytes(const QString& folder) override
    {
        freeAskedAt.append(folder);
        return free.isEmpty() ? 0 : free.takeFirst();
    }
    bool askForRoom(const QString& place) override
    {
        const bool ok = ArchiveMedia::askForRoom(place);
        if (ok && onRoom)
            onRoom();
        return ok;
    }
};

}  // namespace archive_test
