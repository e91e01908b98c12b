/*
 * Hands a run's byte callback and stop flag to the archiver.
 */
#include "transfer/archive/ArchiveProgress.h"

#include "platform/lha/LhaTypes.h"

lha::Options ArchiveProgress::archiverOptions() const
{
    lha::Options options;
    options.progress = bytes;
    options.cancel = stop;
    return options;
}
