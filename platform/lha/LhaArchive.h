#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace lha {

// One member of an LHA archive as its header names it.
struct ArchiveEntry {
    QString name;    // as stored, folder part included ("/" or a backslash between parts), code page 932 decoded
    QString method;  // "-lh0-", "-lh5-", "-lhd-" (a folder or a link) ...
    qint64 length = 0;  // size when extracted
    bool isFile() const { return method != QLatin1String("-lhd-"); }
};

enum class ExtractStatus {
    Ok,
    Refused,      // a member's name is absolute, climbs with "..", or names a drive
    Damaged,      // not an archive, or a member that does not decode to its size and CRC
    WriteFailed,  // the target folder or a file in it cannot be written
};

// An LHA archive (.lzh) read through liblhasa: every method the library knows
// (-lh0- stored, -lh5- and the other LZ methods, level 0, 1 and 2 headers).
class LhaArchive {
public:
    explicit LhaArchive(const QString& path);

    // The members in archive order. Raises vb::VbError 53 when the file
    // cannot be opened; a file that is no archive lists nothing.
    std::vector<ArchiveEntry> entries() const;

    // Extracts every file member into the folder under its bare name (the
    // folder part dropped; a later member of the same name replaces an
    // earlier one). All names are checked before anything is written, so a
    // refused name writes nothing; each file is written to a temporary file
    // and renamed once its size and CRC are right, so a failure leaves no
    // half-written file. `written` receives the bare names written, in order.
    ExtractStatus extractAll(const QString& folder, QStringList* written = nullptr) const;

    // False for a name that is absolute ("/x", "\x"), names a drive ("C:x")
    // or has a ".." part (either separator). extractAll also refuses a file
    // member without a bare name.
    static bool isSafeName(const QString& name);
    // The part after the last "/" or "\".
    static QString bareName(const QString& name);
    // The archive format's CRC-16 (polynomial 0xA001 reflected, start 0).
    static std::uint16_t crc16(const char* data, qint64 size, std::uint16_t crc = 0);

private:
    QString path_;
};

}  // namespace lha
