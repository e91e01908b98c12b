#include "platform/dao/FileChangeMark.h"

#include <QHash>
#include <sqlite3.h>

#include <mutex>

namespace dao {

namespace {

struct Known {
    QByteArray mark;
    std::uint64_t generation = 0;
    QString changedOn;
    QString otherHolder;
};

std::mutex& knownMutex()
{
    static std::mutex m;
    return m;
}

QHash<QString, Known>& known()
{
    static QHash<QString, Known> k;
    return k;
}

}  // namespace

QByteArray FileChangeMark::read(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return {};
    char header[100] = {};
    if (file->pMethods->xRead(file, header, sizeof header, 0) != SQLITE_OK)
        return {};
    // Change counter and page count (24..31), schema cookie (40..43): a
    // compaction's fresh file starts its counter again, but not its cookie.
    QByteArray mark(header + 24, 8);
    mark.append(header + 40, 4);
    return mark;
}

void FileChangeMark::wrote(const QString& path, const QByteArray& mark)
{
    if (mark.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(knownMutex());
    known()[path].mark = mark;
}

bool FileChangeMark::hadAgain(const QString& path, const QByteArray& mark, const QString& machine)
{
    const std::lock_guard<std::mutex> lock(knownMutex());
    Known& k = known()[path];
    // Nothing known yet: nothing was read before, so nothing to compare. A
    // mark that cannot be read is never taken for "unchanged"; the last one
    // known stays, to be compared with the next that can be read.
    const bool changed = !k.mark.isEmpty() && k.mark != mark;
    if (changed) {
        ++k.generation;
        k.changedOn = machine.isEmpty() ? k.otherHolder : machine;
    }
    // Named once: a later change is not put down to an earlier holder.
    k.otherHolder.clear();
    if (!mark.isEmpty())
        k.mark = mark;
    return changed;
}

void FileChangeMark::otherHolderSeen(const QString& path, const QString& machine)
{
    if (machine.isEmpty())
        return;
    const std::lock_guard<std::mutex> lock(knownMutex());
    known()[path].otherHolder = machine;
}

std::uint64_t FileChangeMark::generation(const QString& path)
{
    const std::lock_guard<std::mutex> lock(knownMutex());
    const auto it = known().constFind(path);
    return it == known().constEnd() ? 0 : it->generation;
}

QString FileChangeMark::changedOn(const QString& path)
{
    const std::lock_guard<std::mutex> lock(knownMutex());
    const auto it = known().constFind(path);
    return it == known().constEnd() ? QString() : it->changedOn;
}

}  // namespace dao
