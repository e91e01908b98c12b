#pragma once

#include <functional>

// One yield to the message loop, in which 中止 may set `stop`, then the stop
// question when it did: true for はい; いいえ takes the request back.
bool StopConfirmed(const std::function<void()>& yield, bool& stop);
