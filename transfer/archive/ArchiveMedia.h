#pragma once

#include <QString>

// The removable media an archive set is written to or read from, one disk
// after another: the disk prompt, the room left on a disk and the box when it
// is short. The program's own boxes and the volume's free space by default;
// tests derive from it to script disk changes.
class ArchiveMedia {
public:
    virtual ~ArchiveMedia() = default;

    // Asks for disk `number` to be set at `place` (as the prompt names it); true on OK.
    virtual bool askForDisk(const QString& place, int number);
    // The bytes that may still be written at the folder; 0 when unknown.
    virtual double freeBytes(const QString& folder);
    // Tells that the disk at `place` has too little room; true on OK (another disk set).
    virtual bool askForRoom(const QString& place);

    // The program's media.
    static ArchiveMedia& standard();
};
