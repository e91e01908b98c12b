#pragma once

#include <memory>

namespace dao {

class Connection;
class Database;

// Begins a transaction (or a nested level) on construction; rolls it back on
// destruction unless commit() was called. The level belongs to the file's
// connection, so it ends with the guard even when the handle was closed first.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return active_; }

private:
    std::shared_ptr<Connection> conn_;
    bool active_ = false;
};

}  // namespace dao
