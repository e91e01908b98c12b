#pragma once

#include "platform/notice/Beep.h"

namespace ui {

// For tests: while alive, beeps are counted instead of sounded; the previous
// handler is restored on destruction.
class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int count() const { return count_; }

private:
    BeepHandler previous_;
    int count_ = 0;
};

}  // namespace ui
