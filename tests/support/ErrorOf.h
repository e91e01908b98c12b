#pragma once

#include "platform/vb/VbError.h"

#include <utility>

// The number of the vb::VbError a call raises; 0 when it returns normally.
template <class F>
int errorOf(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}
