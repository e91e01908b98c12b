#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct sqlite3;

namespace dao {

// What this process last knew of a database file's contents, kept by the
// file's path beyond the life of its connections: the file's own mark (its
// header's change counter, page count and schema cookie, which every commit
// of a rollback journal rewrites, read from the file's bytes and so seen on a
// share whose locks do not reach the other machine) as this process last
// wrote or opened it. Whenever the file is had again after it was out of
// this process's hands (another machine took it over and let go, a lock
// taken over on the user's word, a connection opened again), a mark that
// differs means someone else wrote the file meanwhile: its generation goes
// up, and whatever was read in an earlier generation (a screen) is not to be
// written back over it.
class FileChangeMark {
public:
    // The mark of the connection's main file (empty when it cannot be read).
    static QByteArray read(sqlite3* db);
    // This process wrote the file (a commit of its own): what it knows now.
    static void wrote(const QString& path, const QByteArray& mark);
    // The file is had again: true when its mark differs from the one this
    // process last knew (or cannot be read: never taken for unchanged), the
    // generation raised and `machine` (empty: the last other holder seen,
    // named once) named as the one that changed it.
    static bool hadAgain(const QString& path, const QByteArray& mark, const QString& machine);
    // Another holder's lock was seen in place of this process's.
    static void otherHolderSeen(const QString& path, const QString& machine);
    // Raised each time the file is found changed by someone else.
    static std::uint64_t generation(const QString& path);
    // The machine that changed it last (empty when unknown).
    static QString changedOn(const QString& path);
};

}  // namespace dao
