#pragma once

#include <gtest/gtest.h>

// Ends a test program whose one test has run far longer than any test does,
// naming that test: a test left waiting (a window nobody closes) otherwise
// holds the whole program until the runner's limit kills it unnamed, as the
// brief output names no test that has not failed yet. QS_TEST_HANG_SECONDS
// sets the bound (0: no guard).
class HangGuard : public ::testing::EmptyTestEventListener {
public:
    // Adds the guard to the running tests' listeners (which own it).
    static void install();
    // Ends the watch at the program's normal end, so that no thread of the
    // guard's is left for the leak check to stop (a program that ends by
    // exit() from within a test leaves it running: it is never destroyed).
    static void stop();

private:
    void OnTestStart(const ::testing::TestInfo& info) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;
};
