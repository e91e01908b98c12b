/*
 * Swaps a counting handler in while it lives, then restores the previous one.
 */
#include "platform/notice/BeepCounter.h"

namespace ui {

BeepCounter::BeepCounter()
{
    previous_ = setBeepHandler([this] { ++count_; });
}

BeepCounter::~BeepCounter() { setBeepHandler(std::move(previous_)); }

}  // namespace ui
