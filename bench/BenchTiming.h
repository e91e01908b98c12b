#pragma once

// Wall-clock milliseconds for the benchmarks' figures.

#include <chrono>

inline double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The time `f` takes.
template <class F>
double millis(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return msSince(start);
}
