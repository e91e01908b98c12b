#pragma once

#include <QString>
#include <QStringList>

// Names of the files of an archive set. Media written elsewhere may spell a
// name in either case (K.LST, k.lst), so names are looked up without regard to it.
namespace set_files {

// base + "." + the number as three digits: "QsQuelboHyoka.002".
QString pieceName(const QString& base, int number);
// The path of the file `name` directly in the folder (a "/" ends it): the
// exact name when it exists, else the first whose name differs only in case;
// "" when there is none.
QString findNoCase(const QString& folder, const QString& name);
// Deletes every file in the folder whose name differs from `name` at most in
// case; raises vb::VbError when one cannot be deleted.
void removeNoCase(const QString& folder, const QString& name);
// The ordinary files directly in the folder (not hidden ones, not folders), by name.
QStringList ordinaryFiles(const QString& folder);
// The text after the last "/", cut before its first ".".
QString baseNameOf(const QString& path);

}  // namespace set_files
