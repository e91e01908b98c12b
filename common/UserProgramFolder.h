#pragma once

#include <QString>

// An installed program folder is read-only, as programs are on Linux; what the
// program writes beside itself (DefStyle.ini, Dat, Mst, Option ...) then goes to
// a per-user copy of the folder, and the program works in that copy.

// $XDG_DATA_HOME, else ~/.local/share; without a trailing "/".
QString UserDataHome();

// True when the program may write into the folder: the user may, and the folder
// is not marked read-only (no write permission for its owner), which holds for
// root too.
bool ProgramFolderWritable(const QString& folder);

// Copies every file under `installed` that `user` lacks, under the same relative
// path; programs (executable files) and hidden files are left out and files
// already there are kept, so the user's own changes survive. Each copy is
// writable by the user and appears whole or not at all. False when a folder or
// a file could not be made.
bool CopyProgramFolder(const QString& installed, const QString& user);

// The folder the program works in, ending in "/": `installed` itself where it
// may write, else UserDataHome()/name, filled from `installed` first. When that
// copy cannot be made, `installed`, whose failures the start-up reports.
QString ProgramFolderFor(const QString& installed, const QString& name);
