#pragma once

#include <functional>

// Progress of building a printed report: each page as it starts (from 1;
// false cancels the build, which then gives no document) and each evaluated
// group as its chapters start (from 1, of count).
struct PrintProgress {
    std::function<bool(int page)> pageStarted;
    std::function<void(int group, int count)> groupStarted;
};
