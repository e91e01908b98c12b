#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dao {
class Database;
}

// Counts the shared-use items under many parents of one report, as
// CountMokurokuBukken(db, report, parent, flag, true) counts them under one:
// the report's tree is read once, not once for every parent and level (the
// tree has no index by parent, so each of those reads walks the report's
// whole tree). Like CountMokurokuBukken, a failure is shown in the shared
// error box and the count found so far is given.
class MokurokuCounter {
public:
    MokurokuCounter(dao::Database& db, std::int32_t report);

    std::int32_t count(std::int32_t parent, std::int32_t catalogueFlag);

private:
    std::int32_t countUnder(std::int32_t parent, std::int32_t catalogueFlag);

    dao::Database& db_;
    std::int32_t report_;
    bool read_ = false;
    // Children (code, kind) by parent, in tree order.
    std::unordered_map<std::int32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> children_;
};
