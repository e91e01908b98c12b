#pragma once

#include <QByteArray>
#include <QHash>
#include <cstdint>
#include <unordered_map>
#include <QString>
#include <memory>
#include <vector>

namespace vb {
class VbError;
}

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

class DbLockFile;
class Recordset;
class Statement;
struct TableInfo;

// One SQLite connection to one database file, shared by every handle to that
// file in this process (looked up by the file's absolute path), holding the
// file's lock (DbLockFile) that other processes and machines see. After a
// disk or network error (3043) the connection is dead: it leaves the pool,
// lets its lock go and refuses every statement, so nothing is written through
// it once the share comes back; the file must be opened again. So too when,
// before a write transaction begins or commits (or a write outside one), the
// lock file is found to be someone else's (3045 naming them): a user of
// another machine took it over. One that took the lock over from another
// machine on the user's word is kept open until letGoOfTakenOver. Rollback
// journal (another program's write-ahead-log file keeps its log), busy
// time-out, foreign keys off, the text collation and the FIRST aggregate
// registered. Prepared statements are cached and always reset after use.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    enum class Mode { Open, Create };
    // The connection of the file, opened when no handle holds it yet.
    static std::shared_ptr<Connection> acquire(const QString& path, Mode mode, bool exclusive, bool readOnly);
    // True when a handle or record set of this process holds the file.
    static bool isHeld(const QString& path);
    // The key under which a path is shared.
    static QString normalisePath(const QString& path);
    // Closes the connections kept since their lock was taken over from
    // another machine on the user's word (each as its last handle goes): the
    // document they belong to is closed. Also when the program ends.
    static void letGoOfTakenOver();

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }
    const QString& path() const { return path_; }
    bool isReadOnly() const { return readOnly_; }
    bool isDead() const { return dead_; }

    Statement prepare(const QString& sql);
    // Where a cached statement sits, kept by a caller that runs it again and
    // again (a set's UPDATE of the same fields, row after row) so that it is
    // not looked up by its text each time. Stale once the cache lets it go.
    struct StmtRef {
        const void* entry = nullptr;
        std::uint64_t generation = 0;
    };
    // The same as prepare(sql), through ref when it still holds the statement; ref is set for the next call.
    Statement prepare(const QString& sql, StmtRef& ref);
    void exec(const char* sql);  // a fixed statement without parameters

    // Raises the engine error for a SQLite result code (with the connection's message).
    [[noreturn]] void fail(int rc, const QString& item = QString()) const;

    // Transactions, nested through savepoints.
    void begin();
    void commit();
    void rollback();
    int depth() const { return depth_ - (implicit_ ? 1 : 0); }
    // Tells whether the file may have changed between two reads: equal stamps
    // are taken in one transaction of ours (which no other connection can
    // write in) with no row changed by this connection and no level rolled
    // back in between. Zero outside a transaction: never equal to anything.
    struct WriteStamp {
        std::uint64_t transaction = 0;
        std::int64_t changes = 0;
        std::uint64_t rollbacks = 0;
        bool operator==(const WriteStamp& o) const
        {
            return transaction != 0 && transaction == o.transaction && changes == o.changes &&
                   rollbacks == o.rollbacks;
        }
    };
    WriteStamp writeStamp() const;

    // Raised each time the file is had again (FileChangeMark) and found
    // changed by someone else since this process last wrote or opened it: a
    // value read in an earlier generation is not to be written back.
    std::uint64_t changeGeneration() const;
    // The machine that changed it (empty when unknown).
    QString changedOn() const;
    // The file's mark compared with the one this process last knew (a read):
    // what another machine wrote meanwhile raises the generation now, before
    // something is read in the generation it would otherwise be taken for.
    void compareMark();
    // A write of this connection outside a transaction has gone into the file.
    void wroteOwn();

    // A transaction begun for a record set that draws a key for the row it adds
    // next (only when none is open): the draw and the insert are one unit, so
    // another connection cannot draw the same key. Committed by endImplicit of
    // the same owner, or when an explicit transaction opened inside it ends.
    void beginImplicit(const void* owner);
    void endImplicit(const void* owner);

    // A record set still stepping through its statement. Before this connection
    // writes or ends a transaction, finishReading() copies the rows it has not
    // reached yet and lets the statement go, so the set keeps seeing the rows
    // as they were when it opened.
    class OpenReader {
    public:
        virtual void finishReading() = 0;

    protected:
        ~OpenReader() = default;
    };
    // Outside a transaction an open read holds the file's shared lock, which
    // keeps other processes from writing: when control returns to the event
    // loop the readers are finished, so a set left part-way (a window showing
    // its first row) does not lock the file out. Within one computation the
    // read stays open.
    void addReader(OpenReader* reader);
    void removeReader(OpenReader* reader);
    void finishReaders();

    // The table's fields and indexes (nullptr when no such table); cached until
    // the schema changes. The file's schema version is read once per transaction
    // (once per ReadScope outside one).
    std::shared_ptr<const TableInfo> tableInfo(const QString& table);
    void schemaChanged();

    // Outside a transaction, holds one read of the file open (the schema
    // version read first) until it goes, so that the statements in it share one
    // read lock and one schema check instead of each taking its own. Inside a
    // transaction it does nothing.
    // A schema change that drops a table or an index lets the read go first
    // (the engine refuses it while another statement reads): the scope's
    // statements then take their own locks.
    class ReadScope {
    public:
        explicit ReadScope(Connection& conn);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;
        bool isHolding() const { return held_ != nullptr; }

    private:
        friend class Connection;
        void letGo();
        Connection& conn_;
        std::unique_ptr<Statement> held_;
    };
    // Ends the read a ReadScope holds, if any, before a schema change.
    void letGoOfHeldRead();

    // Outside a transaction and a held read: true when the file has not
    // changed since the schema version was last read outside a transaction
    // (nobody wrote to it, this connection included), so that a read may use
    // the cached table layouts without reading the version again. Asked
    // after the read too: a change made meanwhile by another connection
    // shows then.
    bool schemaUnchangedSinceRead() const;
    // While set, tableInfo trusts the cached layouts (schemaUnchangedSinceRead held).
    class TrustSchema {
    public:
        explicit TrustSchema(Connection& conn) : conn_(conn) { conn_.trustSchema_ = true; }
        ~TrustSchema() { conn_.trustSchema_ = false; }
        TrustSchema(const TrustSchema&) = delete;
        TrustSchema& operator=(const TrustSchema&) = delete;

    private:
        Connection& conn_;
    };

    // A read-only table-type set of the table, kept by the connection for
    // keyed reads and reused by each (nullptr when no such table). It is made
    // again when the table's layout changes; a caller uses it only until its
    // next call here.
    Recordset* keyedReader(const QString& table);

private:
    Connection(QString key, sqlite3* db, bool readOnly, bool exclusive);
    void checkSchemaVersion();

    QString path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    bool exclusive_ = false;
    bool keepLog_ = false;
    std::unique_ptr<DbLockFile> fileLock_;  // let go after the connection closes  // a foreign log is left in its file until this connection writes
    void commitImplicitIfAlone();
    void die();
    // Before a write transaction begins or ends, and before a write outside
    // one: the lock file must still be this connection's, else it dies.
    void requireFileLock();
    [[noreturn]] void raiseDead() const;  // the error the connection died of
    bool dead_ = false;
    std::unique_ptr<vb::VbError> deadError_;  // when it died of a lost lock

    int depth_ = 0;
    bool implicit_ = false;
    const void* implicitOwner_ = nullptr;
    struct CachedStmt {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
        std::vector<QByteArray> texts;  // the user's bound texts, see Statement
    };
    // Statement texts are long and alike in their middle (the column list):
    // hashing their length, head and tail is enough, equality decides.
    struct SqlHash {
        std::size_t operator()(const QString& sql) const noexcept;
    };
    std::unordered_map<QString, CachedStmt, SqlHash> stmts_;  // node-based: flags stay put
    std::uint64_t stmtsGeneration_ = 1;  // counts the times entries left stmts_, for StmtRef
    Statement prepareCached(const QString& sql, CachedStmt** entry);
    // A statement without parameters, kept prepared and found again through ref.
    void execKept(const QString& sql, StmtRef& ref);
    void execCommit();  // "COMMIT", the transaction's end
    // The texts and statements of one level of savepoints, made once.
    struct SavepointLevel {
        QString begin;
        QString release;
        StmtRef beginRef;
        StmtRef releaseRef;
    };
    std::vector<SavepointLevel> savepoints_;
    SavepointLevel& savepointLevel(int level);
    void beforeWrite();
    QHash<QString, std::shared_ptr<const TableInfo>> tables_;
    std::vector<OpenReader*> readers_;
    int schemaVersion_ = -1;
    bool finishPosted_ = false;  // readers are finished on the event loop's next turn
    std::uint64_t transactions_ = 0;    // outermost transactions begun, counting this one
    std::uint64_t checkedIn_ = 0;       // the transaction whose schema version was read
    std::uint64_t rollbacks_ = 0;       // levels rolled back, for WriteStamp
    bool scopeChecked_ = false;         // a ReadScope is open and has read the version
    ReadScope* heldScope_ = nullptr;    // the scope whose statement holds the read
    // The file's data version when the schema version was last read outside a
    // transaction; unset after any write or rollback of ours.
    static constexpr std::uint64_t kNoVersion = ~std::uint64_t{0};
    std::uint64_t versionReadAt_ = kNoVersion;
    bool trustSchema_ = false;
    std::uint64_t dataVersion() const;
    void noteVersionRead();
    struct Keyed {
        std::shared_ptr<const TableInfo> info;
        std::unique_ptr<Recordset> rs;
    };
    std::unordered_map<QString, Keyed> keyed_;  // by upper-case table name
};

}  // namespace dao
