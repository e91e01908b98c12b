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
    // What the declared sizes together must leave free on the destination:
    // kMostMargin, or kMarginPercent of the volume when that is less. A
    // packing ratio cannot tell a hostile member from a blank page (the
    // writer packs a white bitmap some 3000:1), so the sizes the headers
    // declare, which decoding never passes, are what is bounded.
    static constexpr qint64 kMostMargin = 1024LL * 1024 * 1024;
    static constexpr qint64 kMarginPercent = 5;
    // No header's sizes add up past this, whatever the disk.
    static constexpr qint64 kMostDeclared = qint64(1) << 50;
    static qint64 freeSpaceMargin(qint64 volumeBytes);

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
    // Bounded before anything is written: members whose declared sizes
    // together leave less than freeSpaceMargin() of the destination's free
    // space, or exceed options.maxTotal, are refused; a member stops as
    // damaged as soon as it decodes past its declared size. Nothing of a
    // failed extraction stays behind.
    Status extractAll(const QString& folder, PathRule rule, QStringList* written = nullptr,
                      const Options& options = {}) const;

    // Decodes every member to its CRC and declared size without writing
    // anything: Done when the archive reads back whole, else the member and why.
    Status verify(const Options& options = {}) const;

private:
    QString path_;
};

// LhaReader(archivePath).extractAll(target, rule).
Status extractAll(const QString& archivePath, const QString& target, PathRule rule, const Options& options = {});

}  // namespace lha
