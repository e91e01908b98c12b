#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "platform/lha/LhaTypes.h"

namespace lha {

// One member header taken from the archive's bytes in memory. The name comes
// from the raw bytes, never from a library that cleans it, so a name that must
// be refused is seen as it was stored.
struct LhaHeader {
    ArchiveEntry entry;
    QByteArray rawName;     // folder parts and name, "/" between folder parts, code page 932
    qint64 dataOffset = 0;  // from the archive's start
    qint64 dataSize = 0;    // the packed bytes after the header (level 1 extension headers excluded)

    enum class Parse { Member, End, Bad };
    // Reads the header at data[0..size): Member (out set, out.dataOffset
    // relative to data), End (the end mark, or no bytes at all) or Bad
    // (reason set: truncated, past the end, wrong checksum, unknown level).
    static Parse parse(const char* data, qint64 size, LhaHeader& out, QString* reason);

    // Every member of a whole archive in memory. False with the member (its
    // name as far as known) and the reason when a header is bad or a
    // member's data runs past the end; a file that is not LHA at all fails too.
    static bool scan(const char* data, qint64 size, std::vector<LhaHeader>& out, QString* entry, QString* reason);
};

}  // namespace lha
