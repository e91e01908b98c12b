#pragma once

struct sqlite3;

namespace dao {

// Registers on a connection what statements written after the engine's SQL
// need: the text collation and the FIRST aggregate (the first value of a group
// in the order rows reach it).
class SqlFunctions {
public:
    static void registerOn(sqlite3* db);
};

}  // namespace dao
