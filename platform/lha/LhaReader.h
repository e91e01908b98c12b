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
    Status extractAll(const QString& folder, PathRule rule, QStringList* written = nullptr,
                      const Options& options = {}) const;

private:
    QString path_;
};

// LhaReader(archivePath).extractAll(target, rule).
Status extractAll(const QString& archivePath, const QString& target, PathRule rule, const Options& options = {});

}  // namespace lha
