#pragma once

#include "common/widgets/ShownValues.h"

// What a window showed right after its read, to tell whether the user typed
// anything since: a dialog's "untouched" check at its save. Taken once the
// window shows all it read and computed from it (and what its caller handed
// it), and again after every read.
class ShownAtRead {
public:
    explicit ShownAtRead(const QWidget* window) : window_(window) {}

    void Take();
    // Whether the window still shows what it showed when taken.
    bool Untouched() const;

private:
    const QWidget* window_;
    ShownValues shown_;
};
