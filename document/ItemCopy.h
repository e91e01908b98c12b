#pragma once

#include <QString>
#include <cstdint>

// Copies of whole reports and standard lots between the databases of two
// folders (or within one). The copy draws new codes for every row and rewrites
// the columns that name rows of the same item; every table of the kind's
// schema registry is copied. The copy is one transaction on the destination:
// a failure shows the shared error box, leaves the destination (and its
// folder's pictures) as they were and gives 0.

// Copies report `code` of the source folder's report database into the
// destination's (created when missing). `folderText` and `deleteText` become
// F_FOLDER and F_DELETE of the copy's registry row; a non-empty `newName`
// becomes its F_KEY. The copy's code; 0 when nothing was copied (also when the
// source cannot be opened or has no such report).
std::int32_t CopyHyoka(const QString& sourceFolder, const QString& destFolder, std::int32_t code,
                       const QString& folderText, const QString& deleteText, const QString& newName);

// The same for a standard lot of the standard-lot master databases; its rows
// all get F_BUKKEN_CODE 1.
std::int32_t CopyHyojun(const QString& sourceFolder, const QString& destFolder, std::int32_t code,
                        const QString& folderText, const QString& deleteText, const QString& newName);

// Copies the picture `fileName` from one folder into another under a free
// name ("photo.jpg", else "photo1.jpg", "photo2.jpg", ... up to 100000). The
// name in the destination; "" when an argument is empty or the source file is
// missing (silently), or when the name is not a bare file name, no name is
// free or the copy fails ("画像ファイル" + name + "のコピーに失敗しました。").
QString CopyImageFile(const QString& sourceFolder, const QString& destFolder, const QString& fileName);
