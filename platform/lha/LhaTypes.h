#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

namespace lha {

// One member of an LHA archive as its header names it.
struct ArchiveEntry {
    QString name;    // as stored, folder part included ("/" or a backslash between parts), code page 932 decoded
    QString method;  // "-lh0-", "-lh5-", "-lhd-" (a folder or a link) ...
    qint64 length = 0;  // size when extracted
    qint64 packed = 0;  // size of the stored data
    QDateTime time;     // last change, as the header holds it
    std::uint16_t crc = 0;
    int level = 0;      // header level 0, 1 or 2
    enum class Kind { File, Directory, Symlink, Device } kind = Kind::File;
    bool isFile() const { return kind == Kind::File; }
};

enum class StatusCode {
    Done,
    Cancelled,
    Refused,      // a name that must not be written or extracted (absolute, drive, "..", link ...)
    Damaged,      // not an archive, a header past the end, a member that does not decode to its size and CRC
    ReadFailed,   // a file to be archived cannot be read
    WriteFailed,  // the archive, the target folder or a file in it cannot be written
};

// The outcome of writing or extracting a whole archive; a failure names the
// member and says why.
struct Status {
    StatusCode code = StatusCode::Done;
    QString entry;
    QString reason;
    bool done() const { return code == StatusCode::Done; }
};

// How extraction places a member's folder part.
enum class PathRule {
    BareNames,      // the folder part is dropped
    RelativePaths,  // kept as folders below the target, never outside it
};

// Progress (bytes done of the total) and a flag the caller sets to stop.
struct Options {
    std::function<void(qint64 done, qint64 total)> progress;
    const std::atomic<bool>* cancel = nullptr;
    // The destination's free bytes; below zero the file system is asked (tests give a figure).
    qint64 freeBytes = -1;
    // The destination volume's size; below zero the file system is asked.
    qint64 volumeBytes = -1;
    // When above zero, the most the members of the archive may declare
    // together (an archive whose contents are known, as a master's).
    qint64 maxTotal = 0;
    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

// A file on disk and the name it gets in the archive ("/" between folders).
struct ArchiveFile {
    QString source;
    QString name;
};

}  // namespace lha
