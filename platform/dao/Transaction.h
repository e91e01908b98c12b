#pragma once

namespace dao {

class Database;

// Begins a transaction (or a nested level) on construction; rolls it back on
// destruction unless commit() was called.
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
    Database& db_;
    bool active_ = false;
};

}  // namespace dao
