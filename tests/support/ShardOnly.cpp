#include "support/ShardOnly.h"

#include <cstdlib>

void ShardOnly::install()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardOnly);
}

void ShardOnly::OnTestProgramStart(const ::testing::UnitTest&)
{
    // GoogleTest reads these when it filters the tests, before this start.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    unsetenv("GTEST_SHARD_STATUS_FILE");
}
