#pragma once

#include <gtest/gtest.h>

// A test program run as one shard of several (GTEST_TOTAL_SHARDS and
// GTEST_SHARD_INDEX, as ctest runs the long window programs side by side)
// runs its own share of the tests, but the copies of itself that its tests
// start (another machine, a program ended by a signal) are each told by
// name which one test to run: were the shard passed on to them, that test
// would be in the share of one shard only. Once the program has chosen its
// share, the shard leaves its environment.
class ShardOnly : public ::testing::EmptyTestEventListener {
public:
    // Adds the listener to the running tests' listeners (which own it).
    static void install();

private:
    void OnTestProgramStart(const ::testing::UnitTest& unit) override;
};
