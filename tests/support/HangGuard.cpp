/*
 * Ends a test program when one test runs past a bound. The test listener records the running
 * test's name and start time under a mutex, and a background thread wakes each second to compare
 * the elapsed time with the bound. Installing comes before the tests run, and stopping after them.
 */
#include "support/HangGuard.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Shared with the watching thread, which is never joined: the program may end
// by std::exit from within a test (a child program), so none of this is ever
// destroyed.
struct Watch {
    std::mutex lock;
    std::string test;  // empty between tests
    std::chrono::steady_clock::time_point since;
    std::chrono::seconds bound{600};
    std::condition_variable wake;
    bool ending = false;
    std::thread* watcher = nullptr;
};

Watch& watch()
{
    static Watch* w = new Watch;
    return *w;
}

}  // namespace

void HangGuard::install()
{
    const char* given = std::getenv("QS_TEST_HANG_SECONDS");
    // Unset or empty gives 600; text without a leading number parses as 0, which installs nothing.
    const long seconds = given && *given ? std::strtol(given, nullptr, 10) : 600;
    if (seconds <= 0)
        return;
    // Set before the thread starts, so this write needs no lock.
    watch().bound = std::chrono::seconds(seconds);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangGuard);
    watch().watcher = new std::thread([] {
        Watch& w = watch();
        std::unique_lock<std::mutex> held(w.lock);
        for (;;) {
            // Waiting releases the lock, letting tests start and end meanwhile; a 600 s bound thus
            // trips at about 600 to 601 s.
            if (w.wake.wait_for(held, std::chrono::seconds(1), [&w] { return w.ending; }))
                return;
            if (w.test.empty() || std::chrono::steady_clock::now() - w.since < w.bound)
                continue;
            std::fprintf(stderr, "\n%s has run for %lld s: taken for a hang, the program ends here\n", w.test.c_str(),
                         static_cast<long long>(w.bound.count()));
            std::fflush(stderr);
            std::abort();
        }
    });
}

void HangGuard::OnTestStart(const ::testing::TestInfo& info)
{
    Watch& w = watch();
    std::lock_guard<std::mutex> held(w.lock);
    w.test = std::string(info.test_suite_name()) + "." + info.name();
    w.since = std::chrono::steady_clock::now();
}

void HangGuard::OnTestEnd(const ::testing::TestInfo&)
{
    Watch& w = watch();
    std::lock_guard<std::mutex> held(w.lock);
    w.test.clear();
}

void HangGuard::stop()
{
    Watch& w = watch();
    if (!w.watcher)
        return;
    {
        std::lock_guard<std::mutex> held(w.lock);
        w.ending = true;
    }
    w.wake.notify_all();
    w.watcher->join();
}
