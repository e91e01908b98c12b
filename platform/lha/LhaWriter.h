#pragma once

#include <QString>
#include <vector>

#include "platform/lha/LhaTypes.h"

namespace lha {

// Writes one LHA archive (.lzh) from files on disk: -lh5- for a member that
// shrinks, else -lh0-; level 2 headers with the name in code page 932, size,
// time stamp and CRC-16; the end mark. The archive is written beside its
// place and renamed into it when whole, so a cancelled or failed write leaves
// nothing (and an older archive of that name as it was). The sources are only
// read. A name given twice keeps the later file.
class LhaWriter {
public:
    explicit LhaWriter(Options options = {});

    Status write(const std::vector<ArchiveFile>& files, const QString& archivePath) const;

private:
    Options options_;
};

// LhaWriter(options).write(files, archivePath).
Status archiveFiles(const std::vector<ArchiveFile>& files, const QString& archivePath, const Options& options = {});

}  // namespace lha
