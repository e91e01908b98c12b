#pragma once

#include "transfer/archive/ArchiveProgress.h"
#include "transfer/archive/ArchiveStatus.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class ArchiveMedia;

// Writes an archive set: the files of the source folder that the file list
// names are packed into <source>/<archiveName>.lzh, cut into pieces of the
// split size (megabytes of 1,000,000 bytes; 0 or less, or more than a piece's
// 32-bit byte count holds: one piece) and copied
// to the destination one piece a disk, with <archiveName>.LST on the first.
// The file list holds quoted patterns, each after a blank (` "/data/*.mdb"`);
// an empty one becomes every file of the source folder and is written back.
// The set is flat: members get their bare names. The archive and its pieces
// stay in the source folder until the next run. Failures, cancelled prompts
// and file errors (with their retry box) are told in boxes here.
// A pattern "*." names the files without a dot in their names, as it did on
// Windows. `subFolders` is kept for the callers and changes nothing. With
// `progress`, the packing's bytes and each disk are told, and a stop ends the
// run (Cancelled, no box) before the next member or disk.
ArchiveStatus BackupLzh(const QString& sourceFolder, const QString& destination, const QString& archiveName,
                        double splitMegabytes, QString& fileList, std::int16_t subFolders,
                        ArchiveMedia* media = nullptr, const ArchiveProgress* progress = nullptr);

// The list file's bytes for a set of `diskCount` disks (code page 932, CR LF).
QByteArray archiveListFile(int diskCount);
