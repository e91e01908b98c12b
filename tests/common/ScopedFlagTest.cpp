#include <gtest/gtest.h>

#include <stdexcept>

#include "common/ScopedFlag.h"

// A screen's guard flag after a failed step: set for the scope, then back to
// what it held, the failure or a nested guard notwithstanding.
TEST(ScopedFlag, PutsBackWhatTheFlagHeldOnEveryWayOut)
{
    bool showing = false;
    try {
        ScopedFlag outer(showing);
        EXPECT_TRUE(showing);
        {
            ScopedFlag inner(showing);
            EXPECT_TRUE(showing);
        }
        EXPECT_TRUE(showing);  // the inner guard leaves the outer one's setting
        throw std::runtime_error("a failed step");
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(showing);

    bool loaded = true;
    {
        ScopedFlag computing(loaded, false);
        EXPECT_FALSE(loaded);
    }
    EXPECT_TRUE(loaded);
}
