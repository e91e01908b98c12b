#pragma once

#include <QString>

// How the home screen tells folders apart: a path is one of the fixed folders
// when it equals it as a whole text in upper case (a trailing "/" added to
// both), else an ordinary data folder.
enum class HomeFolderKind { Data, Root, Master, StandardLot, Trash };

HomeFolderKind FolderKindOf(const QString& folder);
// True for the folder itself or any sub-folder node that names the same path
// as a fixed folder: those are never renamed.
bool IsFixedFolder(const QString& folder);
bool SameFolderPath(const QString& a, const QString& b);

// The first of base, base + "1", base + "2", ... that names no entry in the
// parent ("新しいフォルダ").
QString FreeFolderName(const QString& parent, const QString& base);
// "コピー～" + name, else "コピー～" + n + name, the first that is free.
QString FreeCopyName(const QString& parent, const QString& name);

// Refusal text of a folder name typed in the tree; "" when it may be used.
QString FolderNameRefusal(const QString& name);
