#pragma once

// Wall-clock and CPU milliseconds for the benchmarks' figures, and the short
// mode every benchmark has.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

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

namespace bench {

// Under CI=true a benchmark runs short: a few rounds at its smaller sizes,
// every figure still printed, so that CI on two cores stays well inside its
// time. QS_BENCH_FULL=1 (scripts/bench.sh) asks for the full figures anyway.
inline bool isShort()
{
    const char* full = std::getenv("QS_BENCH_FULL");
    if (full && std::strcmp(full, "1") == 0)
        return false;
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// `full` in a full run, `brief` in the short mode.
template <class T>
T pick(T full, T brief)
{
    return isShort() ? brief : full;
}

// Said once at the start of a benchmark's output, so that a figure of the
// short mode is not read as a full one.
inline const char* modeNote()
{
    return isShort() ? " (short run under CI; scripts/bench.sh for the full figures)" : "";
}

// CPU time of the calling thread (user and system) in milliseconds: a loaded
// machine's waits do not count, the system calls a layer makes do.
inline double cpuNowMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class F>
double cpuMillis(F&& f)
{
    const double start = cpuNowMs();
    f();
    return cpuNowMs() - start;
}

}  // namespace bench
