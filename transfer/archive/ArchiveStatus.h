#pragma once

// How an archive set's writer or reader ended, so that its caller announces
// success only after a whole set.
enum class ArchiveStatus {
    Done,
    Cancelled,  // the user cancelled a disk prompt or a question
    Failed,     // an error ended it (its box was shown), or there was nothing to do
};
