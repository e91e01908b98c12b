#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace dao {

class Connection;
class Recordset;
struct TableDef;
struct FieldDef;
struct IndexDef;
struct TableInfo;

// Complete here: the "= {}" defaults below build one.
using Params = std::vector<vb::Variant>;

enum class RecordsetType {
    Table,     // a whole table through a chosen index, live, with Seek
    Dynaset,   // rows of a SELECT; updatable when it reads one table and its key
    Snapshot,  // rows of a SELECT as they were at open; read-only
};

// A handle to a database file. All handles to one file in this process share
// one SQLite connection (reference-counted; the last one to close closes it).
// Failures raise vb::VbError with the engine's error numbers (JetError.h).
class Database {
public:
    Database();
    ~Database();  // closes quietly
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A new, empty database file; a path that exists fails with 3204, a folder
    // that does not exist or a bad name with 3044.
    static Database create(const QString& path);
    // Opens an existing file. Another process, of this machine or another,
    // holding it refuses the open with 3045 naming its holder (DbLockFile).
    // Exclusive: no other handle of this process may hold the file either (3045
    // either way round). Read-only: writes through this handle fail with 3027.
    // A missing file fails with 3024, not a database (an empty file too) 3343,
    // damaged 3049 (every page is checked here, and nothing is written to it),
    // a journal beside it that cannot be opened 3043 (one that a share's cache
    // lists but its server no longer has is waited for first, readAfterOpen).
    static Database open(const QString& path, bool exclusive = false, bool readOnly = false);

    bool isOpen() const;
    // True once the file failed under it (3043, the share went away) or its
    // lock was taken over from another machine (3045): every call through it
    // fails from then on, and the file must be opened again.
    bool isLost() const;
    // Raised each time this process has the file again (after another
    // machine took it over, or opening it anew) and finds it changed by
    // someone else since it last wrote or opened it; kept by the file's path,
    // beyond its connections. What was read in an earlier generation is not
    // to be written back over that change.
    std::uint64_t changeGeneration() const;
    // The machine that made that change, as its lock named it (empty: unknown).
    QString changedOn() const;
    // Before a read whose values may be written back: a change another machine
    // made since this process last had the file raises the generation now
    // (a failed read throws; it is never "unchanged").
    void compareMark();
    void close() noexcept;           // quietly; the handle becomes unset
    QString path() const;            // absolute path of the file
    bool isReadOnly() const;

    // One statement with bound parameters ("?" or "?1"...); returns the rows
    // changed. Jet's "DELETE * FROM" and "DELETE t.* FROM" are accepted.
    int execute(const QString& sql, const Params& params = {});

    // Record sets. A table-type set starts with no index, on the first row.
    Recordset openTable(const QString& tableName, bool readOnly = false);
    // A table-type set that a Seek (or editKey) positions first: it starts on
    // no row, so opening it reads none.
    Recordset openTableToSeek(const QString& tableName);
    Recordset openDynaset(const QString& sql, const Params& params = {});
    Recordset openSnapshot(const QString& sql, const Params& params = {});
    // A keyed read: Seek "=" on the index of a read-only table-type set that the
    // connection keeps per table and reuses, all in one read of the file. The
    // set on the row found, nullptr when none matches; the caller uses it only
    // until the next keyed read of the file. Errors as openTable, setIndex and
    // seek raise them (no such table 3078, no such index 3015).
    Recordset* seekKeyed(const QString& tableName, const QString& indexName, const std::vector<vb::Variant>& keys);

    // Table definitions.
    QStringList tableNames() const;                  // user tables, in name order
    bool tableExists(const QString& tableName) const;
    TableDef tableDef(const QString& tableName) const;   // 3265 when no such table
    void createTable(const TableDef& def);               // 3010 when it exists
    void addField(const QString& tableName, const FieldDef& field);
    void createIndex(const QString& tableName, const IndexDef& index);
    void dropIndex(const QString& tableName, const QString& indexName);
    void dropTable(const QString& tableName);

    // Transactions, shared by every handle of the file (as the engine's
    // workspace transactions are). Nested levels are savepoints.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionDepth() const;

    // The shared connection (for record sets and the layer's own helpers).
    const std::shared_ptr<Connection>& connection() const;

private:
    Database(std::shared_ptr<Connection> conn, bool readOnly);
    void requireOpen() const;
    Recordset tableSet(const QString& tableName, bool readOnly, bool atFirst);
    void requireWritable() const;  // 3027 for a read-only handle
    std::shared_ptr<const TableInfo> tableOf(const QString& tableName) const;  // 3265 when none
    // One statement that changes the schema; the cached table layouts are dropped.
    void changeSchema(const QString& sql);

    std::shared_ptr<Connection> conn_;
    bool readOnly_ = false;
};

}  // namespace dao
