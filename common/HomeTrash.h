#pragma once

#include <QString>

// The user's home trash as desktops keep it on Linux: the folder "Trash" in the
// data home ($XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share), with the item under files/ and a note under info/ that
// says where it stood and when it was put there. Never a relative folder.

// The home trash's folder with its "/", or "" when no absolute data home is known.
QString HomeTrashFolder();

// Moves the file or folder into the home trash, creating the trash when it is
// missing; a name already in the trash gets a number. A file on another file
// system is copied there and then removed. False, with nothing moved, when the
// item could not be put there.
bool MoveToHomeTrash(const QString& path);
