#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct sqlite3_stmt;

namespace vb {
class Variant;
}

namespace dao {

class Connection;

// A prepared statement borrowed from the connection's cache for one
// operation: reset and unbound when the object goes, so no statement stays
// active between calls. Errors raise the engine's numbers.
class Statement {
public:
    // inUse: the cache's flag of a cached statement, cleared when this goes;
    // nullptr for a statement of its own, finalized when this goes. texts: the
    // cached statement's buffers its texts are bound from, one a parameter.
    Statement(Connection& conn, sqlite3_stmt* stmt, bool* inUse, std::vector<QByteArray>* texts = nullptr);
    ~Statement();
    Statement(Statement&& o) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    void bind(int index1, const vb::Variant& v);
    void bindInt(int index1, std::int64_t v);
    // Binds the values to ?1..?n; fewer values than parameters raise 3061.
    void bindAll(const std::vector<vb::Variant>& values);

    bool step();  // true: a row is ready; false: done
    void run();   // steps to the end
    int columnCount() const;
    std::int64_t columnInt(int col) const;
    QString columnText(int col) const;
    sqlite3_stmt* raw() const { return stmt_; }
    Connection& connection() const { return *conn_; }

private:
    Connection* conn_;
    sqlite3_stmt* stmt_;
    bool* inUse_;
    std::vector<QByteArray>* texts_;
    QByteArray* textBuffer(int index1);
};

}  // namespace dao
