#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/lha/LhaTypes.h"

namespace lha {

// An LHA archive (.lzh): headers of level 0, 1 and 2 read by our own parser,
// members of -lh0-, -lh5-, -lh6- and -lh7- decoded through liblhasa.
class LhaReader {
public:
    // No file the program archives (masters, report databases after their
    // compaction, pictures, texts) packs tighter than this; a hostile member
    // of a few hundred bytes can claim gigabytes.
    static constexpr qint64 kMaxExpansion = 1000;
    // Members up to this size are not held to the ratio (a small file of one repeated byte).
    static constexpr qint64 kExpansionFloor = 1024 * 1024;
    // Left free on the destination's disk after the extraction.
    static constexpr qint64 kFreeSpaceMargin = 64LL * 1024 * 1024;

    explicit LhaReader(const QString& path);

    // The members in archive order. Raises vb::VbError 53 when the file
    // cannot be opened; a damaged header ends the list.
    std::vector<ArchiveEntry> entries() const;

    // Extracts every file member into the folder, all or nothing: names are
    // checked first (see EntryName; links and devices refused, folders passed
    // over), every member is decoded into a staging folder beside the target
    // and checked against its size and CRC, and only then are the files moved
    // into the target. A later member of the same name replaces an earlier
    // one. `written` receives the names written (bare or relative), in order.
    // Bounded before anything is written: a member that expands more than
    // kMaxExpansion times its packed size (beyond kExpansionFloor bytes), or
    // members whose total leaves less than kFreeSpaceMargin of the
    // destination's free space, are refused; a member that decodes past its
    // declared size stops the extraction as damaged. Nothing of a failed
    // extraction stays behind.
    Status extractAll(const QString& folder, PathRule rule, QStringList* written = nullptr,
                      const Options& options = {}) const;

private:
    QString path_;
};

// LhaReader(archivePath).extractAll(target, rule).
Status extractAll(const QString& archivePath, const QString& target, PathRule rule, const Options& options = {});

}  // namespace lha
