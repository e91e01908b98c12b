#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace dao {
class Database;
}

// One step of an upgrade ladder: the version of the program that introduced
// it and its statements, run in order when the database's stamp is older.
struct LadderStep {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t revision = 0;
    std::vector<std::function<void(dao::Database&)>> statements;
    // Set instead of a version and statements: a check that runs on every
    // open, whatever the stamp (the master's catalogue completion); true when
    // it changed something, which then counts as a step that ran.
    std::function<bool(dao::Database&)> everyOpen{};
    // An every-open check that looks at the schema alone: while the schema
    // stays as it left it, it need not run again.
    bool schemaOnly = false;
};

// Runs the steps that the database's stamp does not cover, in the order given
// (a step listed after a newer one still runs when the stamp is older than it),
// then stamps the program's version when anything ran. T_VERSION is read once;
// a database without a stamp runs no versioned step (every-open checks still
// run, and stamp it only when T_VERSION exists).
//
// The run is one transaction: a statement that fails with 3191 (the field
// exists) or 3010 (the table exists) is undone alone and the next statement
// runs; any other failure shows the shared error box, leaves the file as it
// was and gives false. False also for an unset database.
bool RunUpgradeLadder(dao::Database& db, const std::vector<LadderStep>& steps);

// The ladders of the three database kinds. Their steps are added with the
// report, standard-lot and master upgrades; until then an open runs no step.
// `totenDefault` is the punctuation option given to every report heading when
// a report database is brought across 2022.9.12.
bool ConvertHyokaDB(dao::Database& db, bool totenDefault);
bool ConvertMstH01DB(dao::Database& db);
bool ConvertMstDB(dao::Database& db);
