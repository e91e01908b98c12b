#pragma once

namespace dao {
class Database;
}

// Indexes of storage alone, beside the tables' own, in a report database: a
// file without them reads the same rows, more slowly. Made where missing (a
// new file, an old one on its first open); a read-only file is left as it is,
// and one that cannot take them now opens without them.
// - Every screen, print and sum looks a node's children up by their parent; by
//   the report's index alone that reads the whole report's tree each time, and
//   a walk over the report grows with its square.
// - A land's save compares every building's and unit's site value with its
//   rows' sum: read from the index, not from each wide row.
void EnsureStorageIndexes(dao::Database& db);
