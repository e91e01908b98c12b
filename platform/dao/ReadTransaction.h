#pragma once

#include <memory>

namespace dao {

class Connection;
class Database;

// Holds one read of the file open while it lives, for a run of reads outside
// a transaction (a screen's load, a print run, an export): the statements in
// it share one shared lock and one schema check instead of each taking and
// dropping its own. Only this process holds the file (DbLockFile), so the
// held read keeps no other program's write out; this process writes through
// the same connection as before, and a transaction begun inside is a write
// transaction of its own, nested as ever. Inside a transaction it does
// nothing. A file that cannot be read now is not reported here: the reads
// that follow report it.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    // True while the read is held by this guard (not by an enclosing one).
    bool isHolding() const;

private:
    class Hold;
    std::shared_ptr<Connection> conn_;
    std::unique_ptr<Hold> hold_;
};

}  // namespace dao
