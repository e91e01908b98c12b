#pragma once

#include "transfer/archive/ArchiveProgress.h"
#include "transfer/archive/ArchiveStatus.h"

#include <QString>

class ArchiveMedia;

// Reads an archive set written by BackupLzh from the source folder (the first
// disk's, then one disk after another) into the destination folder. The disk
// count comes from the list file's fourth line; the pieces are collected and
// joined in RestBack under the program folder and extracted by bare names
// into a staging folder beside the destination, where an earlier
// installation's Jet databases are converted (ConvertJetInFolder). The
// destination is replaced only when every file has been extracted and
// converted: after the question 「はい」 moves the old folder to the trash, 「いいえ」 deletes its files (not its
// sub-folders). A cancelled prompt, a failed join, extraction or conversion leave it as
// it was. Failures and file errors (with their retry box) are told in boxes here.
// With `progress`, each disk and the unpacking's bytes are told, and a stop
// ends the run (Cancelled, no box) before the destination is touched.
ArchiveStatus RestoreLzh(const QString& sourceFolder, const QString& destinationFolder, const QString& archiveName,
                         ArchiveMedia* media = nullptr, const ArchiveProgress* progress = nullptr);
