#pragma once

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>
#include <sqlite3.h>

// Damage made to a database file the way a failing disk makes it: one page
// overwritten with noise.
namespace damaged {

inline int pageSize(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = f.read(100);
    if (header.size() < 100)
        return 0;
    const int size = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
    return size == 1 ? 65536 : size;
}

// The root pages of the file's tables and indexes, by name.
inline QHash<QString, int> rootPages(const QString& path)
{
    QHash<QString, int> roots;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name, rootpage FROM sqlite_master WHERE rootpage > 0", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                roots.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                             sqlite3_column_int(stmt, 1));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return roots;
}

// The middle one of the leaf pages of one kind (0x0a index, 0x0d table) that
// are no b-tree's root; 0 when there is none.
inline int middleLeaf(const QString& path, unsigned char kind)
{
    const int size = pageSize(path);
    QSet<int> roots;
    for (int r : rootPages(path))
        roots.insert(r);
    QFile f(path);
    if (size == 0 || !f.open(QIODevice::ReadOnly))
        return 0;
    QList<int> leaves;
    for (int page = 2; static_cast<qint64>(page) * size <= f.size(); ++page) {
        f.seek(static_cast<qint64>(page - 1) * size);
        if (static_cast<unsigned char>(f.read(1).at(0)) == kind && !roots.contains(page))
            leaves << page;
    }
    return leaves.isEmpty() ? 0 : leaves[leaves.size() / 2];
}

// Overwrites page number page (from 1) with noise; false when it cannot.
inline bool overwritePage(const QString& path, int page)
{
    const int size = pageSize(path);
    QFile f(path);
    if (page < 2 || size == 0 || !f.open(QIODevice::ReadWrite))
        return false;
    QByteArray noise(size, '\0');
    for (int i = 0; i < size; ++i)
        noise[i] = static_cast<char>((i * 151 + 0x5b) & 0xff);
    return f.seek(static_cast<qint64>(page - 1) * size) && f.write(noise) == size;
}

// Flips scattered bytes in the cells of page number page (from 1), its header
// and cell pointers left whole, as bit rot does; false when it cannot.
inline bool rotCells(const QString& path, int page, int bytes)
{
    const int size = pageSize(path);
    QFile f(path);
    if (page < 2 || size == 0 || !f.open(QIODevice::ReadWrite))
        return false;
    const qint64 start = static_cast<qint64>(page - 1) * size;
    if (!f.seek(start))
        return false;
    QByteArray data = f.read(size);
    if (data.size() != size)
        return false;
    for (int k = 0; k < bytes; ++k) {
        const int at = size - 1 - (k * 37) % (size / 2);
        data[at] = static_cast<char>(data[at] ^ 0x5a);
    }
    return f.seek(start) && f.write(data) == size;
}

}  // namespace damaged
