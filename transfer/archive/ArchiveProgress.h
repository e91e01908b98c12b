#pragma once

#include <QtGlobal>
#include <atomic>
#include <functional>

namespace lha {
struct Options;
}

// What an archive set's run tells its window while it works, and the stop the
// user asks for there. The run looks at the stop only between whole steps
// (a member packed or unpacked, a disk written or read, before the
// destination is replaced), so a stopped run leaves no file half written.
struct ArchiveProgress {
    // Packing or unpacking: bytes done of the total.
    std::function<void(qint64 done, qint64 total)> bytes;
    // Disk `number` of `count` is about to be written or read.
    std::function<void(int number, int count)> disk;
    const std::atomic<bool>* stop = nullptr;

    bool stopped() const { return stop && stop->load(std::memory_order_relaxed); }
    void reportDisk(int number, int count) const
    {
        if (disk)
            disk(number, count);
    }
    // The archiver's options carrying the bytes and the stop.
    lha::Options archiverOptions() const;
};
