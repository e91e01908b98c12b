#include "platform/dao/Connection.h"

#include "platform/dao/Compactor.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/FileChangeMark.h"
#include "platform/dao/FirstRead.h"
#include "platform/dao/JetError.h"
#include "platform/dao/LockPrimitive.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TableInfo.h"
#include "platform/dao/TableRecordset.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QObject>
#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace dao {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr std::size_t kStatementCacheLimit = 300;

// Nothing here reads the engine's memory statistics, and keeping them takes a
// lock around every allocation it makes (several for each row written). Only
// possible before the engine starts; later the call changes nothing.
void withoutMemoryStatistics()
{
    static const bool once = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)once;
}

std::recursive_mutex& poolMutex()
{
    static std::recursive_mutex m;
    return m;
}

QHash<QString, std::weak_ptr<Connection>>& pool()
{
    static QHash<QString, std::weak_ptr<Connection>> p;
    return p;
}

// Connections whose lock was taken over from another machine on the user's
// word, kept open until the document is closed (letGoOfTakenOver): an open
// that only looked and closed would otherwise leave no lock at all, the old
// holder's gone, and neither side could save.
std::vector<std::shared_ptr<Connection>>& keptTakenOver()
{
    static std::vector<std::shared_ptr<Connection>> kept;
    return kept;
}

// The engine's number for a failure to open or create a file.
int openFailureNumber(int rc, const QString& path, Connection::Mode mode)
{
    if (const int number = fileFailureNumber(rc))
        return number;
    const QFileInfo fi(path);
    if (mode == Connection::Mode::Open && !fi.exists() && fi.absoluteDir().exists())
        return ErrFileNotFound;
    return ErrBadPath;
}

// True when the file's header says write-ahead log: another program's file,
// since this layer makes files with a rollback journal.
bool isWalFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && (header[18] == 2 || header[19] == 2);
}

}  // namespace

QString Connection::normalisePath(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return fi.canonicalFilePath();
    return QDir::cleanPath(fi.absoluteFilePath());
}

bool Connection::isHeld(const QString& path)
{
    std::lock_guard<std::recursive_mutex> lock(poolMutex());
    const auto it = pool().constFind(normalisePath(path));
    return it != pool().constEnd() && !it->expired();
}

std::shared_ptr<Connection> Connection::acquire(const QString& path, Mode mode, bool exclusive, bool readOnly)
{
    withoutMemoryStatistics();
    std::lock_guard<std::recursive_mutex> lock(poolMutex());
    QString key = normalisePath(path);
    if (const auto it = pool().constFind(key); it != pool().constEnd()) {
        if (auto existing = it->lock()) {
            if (mode == Mode::Create)
                raiseJet(ErrDbExists);
            if (exclusive || existing->exclusive_)
                raiseJet(ErrFileInUse, path);
            return existing;
        }
    }

    const QFileInfo fi(path);
    if (path.trimmed().isEmpty() || fi.fileName().isEmpty())
        raiseJet(ErrBadPath, path);
    if (mode == Mode::Create) {
        if (fi.exists())
            raiseJet(ErrDbExists);
        if (!fi.absoluteDir().exists())
            raiseJet(ErrBadPath, path);
        // Made here without replacing anything: two creators cannot both succeed.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(path))
                raiseJet(ErrDbExists);
            raiseJet(f.error() == QFileDevice::ResourceError ? ErrDiskFull : ErrBadPath, path);
        }
        f.close();
        // Now that the file exists its key is its canonical path, the one every later open finds.
        key = normalisePath(path);
    } else {
        if (!fi.exists())
            raiseJet(fi.absoluteDir().exists() ? ErrFileNotFound : ErrBadPath, path);
        if (fi.isDir())
            raiseJet(ErrBadPath, path);
        // SQLite would take an empty file for an empty database; only a creation makes one.
        if (fi.size() == 0)
            raiseJet(ErrNotDatabase, path);
    }

    // One process of one machine has the file at a time, whatever the share's
    // own locks do; nobody compacts or replaces a file that someone has open.
    // Where no lock file can be made (a read-only folder) only the rules
    // within this process hold.
    auto fileLock = std::make_unique<DbLockFile>();
    if (fileLock->acquire(key) == DbLockFile::Result::Busy) {
        FileChangeMark::otherHolderSeen(key, fileLock->holder().machine);
        if (mode == Mode::Create)
            QFile::remove(path);  // the empty file made above
        fileLock->raiseInUse(path);
    }

    // Another program's write-ahead-log file stays as it is while it is only read:
    // no switch to a rollback journal (that rewrites the header), and log pages
    // it left are not copied into the file when it is closed. Both happen once
    // this program writes to it.
    const bool wal = mode == Mode::Open && isWalFile(path);
    const bool foreignLog = wal && QFileInfo(path + QStringLiteral("-wal")).size() > 0;

    // One thread uses a connection (this class is not made for more), so
    // SQLite need not lock its mutex on every call.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    bool connReadOnly = false;
    if (readOnly && mode == Mode::Open && !fi.isWritable()) {
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
        connReadOnly = true;
    }
    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(fi.absoluteFilePath());
    int rc = sqlite3_open_v2(native.constData(), &db, flags, LockPrimitive::sqliteVfs());
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        if (mode == Mode::Create)
            QFile::remove(path);  // the empty file made above, nobody else's
        raiseJet(openFailureNumber(rc, path, mode), path);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    SqlFunctions::registerOn(db);
    if (foreignLog)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::shared_ptr<Connection> conn(new Connection(key, db, connReadOnly, exclusive));
    conn->fileLock_ = std::move(fileLock);
    conn->keepLog_ = foreignLog;
    // A dead compaction's or repair's work file goes before the file is read:
    // a damaged file fails the read, and the repair then takes a lock with no
    // note of it. No compaction runs while the lock is held.
    if (conn->fileLock_->isLocked())
        Compactor::removeLeftWork(key, *conn->fileLock_);
    // A file that is no database shows here, on the first read; a damaged one
    // in the checks, before anything is written to it (one cut inside its last
    // page passes SQLite's own check, and would read zeros for what is gone).
    rc = readAfterOpen(db);
    if (rc == SQLITE_OK)
        rc = checkPages(db);
    if (rc == SQLITE_OK)
        rc = checkWholePages(db);
    if (rc != SQLITE_OK)
        raiseJet(openFailureNumber(rc, path, mode), path);
    // Had again after it was out of this process's hands: what another
    // machine wrote meanwhile shows in the mark (the lock taken over names it).
    FileChangeMark::hadAgain(key, FileChangeMark::read(db), conn->fileLock_->holder().machine);
    conn->exec("PRAGMA foreign_keys = OFF");
    if (!connReadOnly && !wal)
        conn->exec("PRAGMA journal_mode = DELETE");
    if (exclusive)
        conn->exec("PRAGMA locking_mode = EXCLUSIVE");
    conn->wroteOwn();  // the journal's switch rewrites the header: ours, not another's change
    pool().insert(key, conn);
    if (conn->fileLock_->tookOverOnUsersWord()) {
        static bool toLetGoAtTheEnd = false;
        if (QCoreApplication* app = QCoreApplication::instance(); app && !std::exchange(toLetGoAtTheEnd, true))
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &Connection::letGoOfTakenOver);
        keptTakenOver().push_back(conn);
    }
    return conn;
}

void Connection::letGoOfTakenOver()
{
    std::vector<std::shared_ptr<Connection>> kept;
    {
        std::lock_guard<std::recursive_mutex> lock(poolMutex());
        kept.swap(keptTakenOver());
    }
    // Closed here, outside the pool's lock, each when its last handle goes.
}

Connection::Connection(QString key, sqlite3* db, bool readOnly, bool exclusive)
    : path_(std::move(key)), db_(db), readOnly_(readOnly), exclusive_(exclusive)
{
}

Connection::~Connection()
{
    keyed_.clear();  // their sets end while the connection still works
    if (implicit_ && depth_ == 1 && !dead_)
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    for (auto& [sql, cached] : stmts_)
        sqlite3_finalize(cached.stmt);
    stmts_.clear();
    // Closing rolls back a transaction that nobody committed.
    sqlite3_close_v2(db_);
    std::lock_guard<std::recursive_mutex> lock(poolMutex());
    const auto it = pool().find(path_);
    if (it != pool().end() && it->expired())
        pool().erase(it);
}

std::size_t Connection::SqlHash::operator()(const QString& sql) const noexcept
{
    const QStringView v(sql);
    const qsizetype n = v.size();
    constexpr qsizetype kHead = 48;
    constexpr qsizetype kTail = 160;
    if (n <= kHead + kTail)
        return qHash(v);
    return qHash(v.first(kHead), static_cast<std::size_t>(n)) ^ (qHash(v.last(kTail)) * 31u);
}

Statement Connection::prepare(const QString& sql)
{
    if (dead_)
        raiseDead();
    return prepareCached(sql, nullptr);
}

Statement Connection::prepare(const QString& sql, StmtRef& ref)
{
    if (dead_)
        raiseDead();
    if (ref.entry && ref.generation == stmtsGeneration_) {
        auto* cached = static_cast<CachedStmt*>(const_cast<void*>(ref.entry));
        if (!cached->inUse) {
            if (!sqlite3_stmt_readonly(cached->stmt))
                beforeWrite();
            cached->inUse = true;
            return Statement(*this, cached->stmt, &cached->inUse, &cached->texts);
        }
    }
    CachedStmt* entry = nullptr;
    Statement s = prepareCached(sql, &entry);
    ref.entry = entry;
    ref.generation = stmtsGeneration_;
    return s;
}

void Connection::beforeWrite()
{
    if (depth_ == 0 && sqlite3_get_autocommit(db_))
        requireFileLock();  // a write outside a transaction is one of its own
    checkedIn_ = 0;  // a write of ours may change the schema
    versionReadAt_ = kNoVersion;
    if (!readers_.empty())
        finishReaders();
}

// entry: set to the cache's entry when the statement given is the cache's.
Statement Connection::prepareCached(const QString& sql, CachedStmt** entry)
{
    if (auto it = stmts_.find(sql); it != stmts_.end()) {
        if (!it->second.inUse) {
            if (!sqlite3_stmt_readonly(it->second.stmt))
                beforeWrite();
            it->second.inUse = true;
            if (entry)
                *entry = &it->second;
            return Statement(*this, it->second.stmt, &it->second.inUse, &it->second.texts);
        }
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_, utf8.constData(), utf8.size(), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, sql);
    }
    if (!stmt)
        raiseJet(ErrSyntax, sql);
    for (const char* p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
            // One statement per call: a second one is not run behind the caller's back.
            sqlite3_finalize(stmt);
            raiseJet(ErrSyntax, sql);
        }
    }
    if (!sqlite3_stmt_readonly(stmt)) {
        try {
            beforeWrite();
        } catch (...) {
            sqlite3_finalize(stmt);
            throw;
        }
    }
    if (keepLog_ && !sqlite3_stmt_readonly(stmt)) {
        // This program writes to the file now: closing copies the log into it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        keepLog_ = false;
    }
    if (stmts_.count(sql))  // the cached one is busy: this one is the caller's own
        return Statement(*this, stmt, nullptr);
    if (stmts_.size() >= kStatementCacheLimit) {
        for (auto it = stmts_.begin(); it != stmts_.end();) {
            if (!it->second.inUse) {
                sqlite3_finalize(it->second.stmt);
                it = stmts_.erase(it);
                ++stmtsGeneration_;
            } else {
                ++it;
            }
        }
    }
    auto& cached = stmts_[sql];
    cached.stmt = stmt;
    cached.inUse = true;
    if (entry)
        *entry = &cached;
    return Statement(*this, stmt, &cached.inUse, &cached.texts);
}

void Connection::exec(const char* sql)
{
    if (dead_)
        raiseDead();
    // Transaction control included: a rollback would cut an open read short.
    finishReaders();
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, QString::fromUtf8(sql));
}

void Connection::execCommit()
{
    if (dead_)
        raiseDead();
    finishReaders();
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // Removing the journal is a commit's last step, once the file is written
    // and flushed: a journal already gone (a holder this one took the file
    // over from undid its own save, whose journal has the same name) leaves
    // the save in the file, and it is not reported failed.
    if (rc == SQLITE_OK || (rc == SQLITE_IOERR_DELETE_NOENT && sqlite3_get_autocommit(db_))) {
        wroteOwn();
        return;
    }
    fail(rc, QStringLiteral("COMMIT"));
}

void Connection::wroteOwn()
{
    if (!readOnly_)
        FileChangeMark::wrote(path_, FileChangeMark::read(db_));
}

void Connection::compareMark()
{
    if (dead_)
        raiseDead();
    if (sqlite3_txn_state(db_, "main") == SQLITE_TXN_WRITE)
        return;  // in the middle of its own write: the header is no other's
    // A read first: the file's read lock is taken (a journal another
    // machine's crash left is rolled back) before the mark is read.
    const int rc = sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("PRAGMA schema_version"));
    FileChangeMark::hadAgain(path_, FileChangeMark::read(db_), QString());
}

std::uint64_t Connection::changeGeneration() const
{
    return FileChangeMark::generation(path_);
}

QString Connection::changedOn() const
{
    return FileChangeMark::changedOn(path_);
}

// A level of a transaction per record of a long run: its statements are kept
// prepared rather than parsed again each time.
void Connection::execKept(const QString& sql, StmtRef& ref)
{
    if (dead_)
        raiseDead();
    finishReaders();
    Statement s = prepare(sql, ref);
    s.run();
}

Connection::SavepointLevel& Connection::savepointLevel(int level)
{
    while (static_cast<int>(savepoints_.size()) <= level) {
        const QString n = QString::number(savepoints_.size());
        SavepointLevel l;
        l.begin = QStringLiteral("SAVEPOINT dao_") + n;
        l.release = QStringLiteral("RELEASE dao_") + n;
        savepoints_.push_back(std::move(l));
    }
    return savepoints_[static_cast<std::size_t>(level)];
}

void Connection::fail(int rc, const QString& item) const
{
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
    const QString file = QFileInfo(path_).fileName();
    if ((rc & 0xff) == SQLITE_IOERR && rc != SQLITE_IOERR_NOMEM)
        const_cast<Connection*>(this)->die();
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            raiseJet(ErrNullKey);
        raiseJet(ErrDuplicateKey);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raiseJet(ErrLocked, file);
    case SQLITE_FULL: raiseJet(ErrDiskFull);
    case SQLITE_CORRUPT: raiseJet(ErrCorrupt, file);
    case SQLITE_NOTADB: raiseJet(ErrNotDatabase, file);
    case SQLITE_CANTOPEN: raiseJet(ErrBadPath, path_);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: raiseJet(ErrReadOnly);
    case SQLITE_NOMEM: vb::raise(vb::ErrOutOfMemory);
    case SQLITE_IOERR:
        if (rc == SQLITE_IOERR_NOMEM)
            vb::raise(vb::ErrOutOfMemory);
        raiseJet(ErrDiskIo);
    case SQLITE_MISMATCH: raiseJet(ErrTypeConversion);
    case SQLITE_RANGE: raiseJet(ErrTooFewParams, msg);
    default: break;
    }
    if (msg.startsWith(QLatin1String("no such table: ")))
        raiseJet(ErrNoSuchTable, msg.mid(15));
    if (msg.startsWith(QLatin1String("no such column: ")))
        raiseJet(ErrTooFewParams, msg);
    if (msg.startsWith(QLatin1String("table ")) && msg.endsWith(QLatin1String(" already exists")))
        raiseJet(ErrTableExists, msg.mid(6, msg.size() - 6 - 15));
    if (msg.startsWith(QLatin1String("index ")) && msg.endsWith(QLatin1String(" already exists")))
        raiseJet(ErrIndexExists, msg.mid(6, msg.size() - 6 - 15));
    if (msg.startsWith(QLatin1String("duplicate column name: ")))
        raiseJet(ErrFieldExists, msg.mid(23));
    Q_UNUSED(item);
    raiseJet(ErrSyntax, msg);
}

void Connection::begin()
{
    if (depth_ == 0) {
        requireFileLock();
        // IMMEDIATE takes the write lock now, so a code read inside the
        // transaction cannot be drawn by another connection before our insert.
        exec(readOnly_ ? "BEGIN" : "BEGIN IMMEDIATE");
        ++transactions_;
    } else {
        SavepointLevel& l = savepointLevel(depth_);
        execKept(l.begin, l.beginRef);
    }
    ++depth_;
}

void Connection::commit()
{
    if (depth() == 0)
        raiseJet(ErrNoTransaction);
    if (sqlite3_get_autocommit(db_)) {
        // The engine already rolled it back (disk full, I/O error): nothing was kept.
        depth_ = 0;
        implicit_ = false;
        raiseJet(ErrNoTransaction);
    }
    if (depth_ == 1) {
        requireFileLock();
        execCommit();
    } else {
        SavepointLevel& l = savepointLevel(depth_ - 1);
        execKept(l.release, l.releaseRef);
    }
    --depth_;
    commitImplicitIfAlone();
}

void Connection::rollback()
{
    if (dead_) {
        // The engine rolled back when the file failed; nothing goes through the connection now.
        depth_ = 0;
        implicit_ = false;
        return;
    }
    if (depth() == 0)
        raiseJet(ErrNoTransaction);
    checkedIn_ = 0;  // a rolled-back level may take a schema change with it
    versionReadAt_ = kNoVersion;
    ++rollbacks_;    // and rows read since it began
    if (depth_ == 1) {
        --depth_;
        if (!sqlite3_get_autocommit(db_))
            exec("ROLLBACK");
        return;
    }
    --depth_;
    if (sqlite3_get_autocommit(db_)) {
        depth_ = 0;
        implicit_ = false;
        return;
    }
    exec(QStringLiteral("ROLLBACK TO dao_%1").arg(depth_).toUtf8().constData());
    exec(QStringLiteral("RELEASE dao_%1").arg(depth_).toUtf8().constData());
    commitImplicitIfAlone();
}

Connection::WriteStamp Connection::writeStamp() const
{
    // A read-only connection's transaction does not keep writers out.
    if (depth_ == 0 || readOnly_ || sqlite3_get_autocommit(db_))
        return {};
    return {transactions_, sqlite3_total_changes64(db_), rollbacks_};
}

void Connection::beginImplicit(const void* owner)
{
    if (depth_ > 0 || readOnly_)
        return;
    requireFileLock();
    exec("BEGIN IMMEDIATE");
    ++transactions_;
    depth_ = 1;
    implicit_ = true;
    implicitOwner_ = owner;
}

void Connection::endImplicit(const void* owner)
{
    if (!implicit_ || owner != implicitOwner_ || depth_ != 1)
        return;
    // Counted until the commit succeeds: a failed one (a reader elsewhere) stays open
    // and is committed by the next try, not left behind uncounted.
    if (!sqlite3_get_autocommit(db_)) {
        requireFileLock();
        execCommit();
    }
    implicit_ = false;
    implicitOwner_ = nullptr;
    depth_ = 0;
}

void Connection::commitImplicitIfAlone()
{
    if (implicit_ && depth_ == 1)
        endImplicit(implicitOwner_);
}

void Connection::checkSchemaVersion()
{
    // Another connection changes the schema only between our transactions.
    const bool inTransaction = depth_ > 0 && !sqlite3_get_autocommit(db_);
    if (inTransaction ? checkedIn_ == transactions_ : scopeChecked_ || trustSchema_)
        return;
    Statement s = prepare(QStringLiteral("PRAGMA schema_version"));
    const int v = s.step() ? static_cast<int>(s.columnInt(0)) : 0;
    if (v != schemaVersion_) {
        tables_.clear();
        schemaVersion_ = v;
    }
    if (inTransaction)
        checkedIn_ = transactions_;
    else
        noteVersionRead();
}

std::uint64_t Connection::dataVersion() const
{
    unsigned int v = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &v) != SQLITE_OK)
        return kNoVersion - 1;  // never equal to a version read
    return v;
}

void Connection::noteVersionRead()
{
    versionReadAt_ = dataVersion();
}

bool Connection::schemaUnchangedSinceRead() const
{
    return versionReadAt_ != kNoVersion && depth_ == 0 && sqlite3_get_autocommit(db_) && !scopeChecked_ &&
           dataVersion() == versionReadAt_;
}

Connection::ReadScope::ReadScope(Connection& conn) : conn_(conn)
{
    if (conn.depth_ > 0 || !sqlite3_get_autocommit(conn.db_) || conn.scopeChecked_)
        return;
    // The version's statement is left on its row: its read stays open for the
    // statements that follow, and nobody changes the schema before it ends.
    held_ = std::make_unique<Statement>(conn.prepare(QStringLiteral("PRAGMA schema_version")));
    const int v = held_->step() ? static_cast<int>(held_->columnInt(0)) : 0;
    if (v != conn.schemaVersion_) {
        conn.tables_.clear();
        conn.schemaVersion_ = v;
    }
    conn.noteVersionRead();
    conn.scopeChecked_ = true;
    conn.heldScope_ = this;
}

Connection::ReadScope::~ReadScope()
{
    letGo();
}

void Connection::ReadScope::letGo()
{
    if (!held_)
        return;
    held_.reset();
    conn_.scopeChecked_ = false;
    conn_.heldScope_ = nullptr;
}

void Connection::letGoOfHeldRead()
{
    if (heldScope_)
        heldScope_->letGo();
}

Recordset* Connection::keyedReader(const QString& table)
{
    auto info = tableInfo(table);
    if (!info)
        return nullptr;
    Keyed& k = keyed_[table.toUpper()];
    if (k.info != info || !k.rs) {
        // The set must not keep its own connection alive: the pointer does not own it.
        std::shared_ptr<Connection> self(std::shared_ptr<Connection>(), this);
        k.rs.reset();
        k.rs = std::make_unique<Recordset>(std::make_unique<TableRecordset>(self, info, true, false));
        k.info = std::move(info);
    }
    return k.rs.get();
}

std::shared_ptr<const TableInfo> Connection::tableInfo(const QString& table)
{
    checkSchemaVersion();
    const QString key = table.toUpper();
    if (auto it = tables_.constFind(key); it != tables_.constEnd())
        return it.value();
    auto info = TableInfo::read(*this, table);
    if (info)
        tables_.insert(key, info);
    return info;
}

void Connection::addReader(OpenReader* reader)
{
    readers_.push_back(reader);
    if (finishPosted_ || !QCoreApplication::instance())
        return;
    finishPosted_ = true;
    QTimer::singleShot(0, [weak = weak_from_this()] {
        const auto conn = weak.lock();
        if (!conn)
            return;
        conn->finishPosted_ = false;
        if (conn->depth_ > 0)
            return;  // the transaction's end finishes them
        try {
            conn->finishReaders();
        } catch (...) {
            // The reader stays registered: the next write or transaction end
            // finishes it again, and its caller sees the error.
        }
    });
}

void Connection::removeReader(OpenReader* reader)
{
    readers_.erase(std::remove(readers_.begin(), readers_.end(), reader), readers_.end());
}

void Connection::finishReaders()
{
    // Each reader removes itself while finishing.
    while (!readers_.empty()) {
        OpenReader* r = readers_.back();
        r->finishReading();
        removeReader(r);
    }
}

void Connection::requireFileLock()
{
    if (readOnly_ || dead_ || !fileLock_ || !fileLock_->isLocked())
        return;  // no lock file could be made here (a read-only folder): only this process's rules hold
    DbLockFile::Check held = fileLock_->check();
    FileChangeMark::otherHolderSeen(path_, fileLock_->lastTaker().machine);
    // Nobody's lock there at all (one that took it over has let go since):
    // before anything of a write is begun, and with no read held open, the
    // file is this connection's again, and its next read sees what was
    // written meanwhile. A refusal never reads "in use" naming nobody.
    if (held == DbLockFile::Check::Taken && !fileLock_->holder().known() && depth_ == 0 &&
        sqlite3_get_autocommit(db_) && readers_.empty()) {
        held = fileLock_->acquire(path_, false) == DbLockFile::Result::Locked ? DbLockFile::Check::Held
                                                                              : DbLockFile::Check::Taken;
        if (held == DbLockFile::Check::Held) {
            // A read first: a journal that the other machine's crash left is
            // rolled back before the mark is read. Whoever reads in an earlier
            // generation learns of the change through it (changeGeneration).
            // A read that fails, of the file or of its mark alone, tells
            // nothing of what the other machine did: the file is not taken
            // back, and the write fails.
            QByteArray mark;
            if (sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
                mark = FileChangeMark::read(db_);
            if (!mark.isEmpty()) {
                FileChangeMark::hadAgain(path_, mark, fileLock_->holder().machine);
            } else {
                fileLock_->release();
                held = DbLockFile::Check::Unreadable;
            }
        }
    }
    if (held == DbLockFile::Check::Held)
        return;
    // Another machine's user took the file over, told that this one was off,
    // and may be writing to it now: nothing more goes into it from here, not
    // even this transaction's end.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    depth_ = 0;
    implicit_ = false;
    implicitOwner_ = nullptr;
    try {
        if (held == DbLockFile::Check::Taken) {
            fileLock_->refusedAsTaken();
            fileLock_->raiseInUse(path_);
        }
        raiseJet(ErrDiskIo);
    } catch (const vb::VbError& e) {
        deadError_ = std::make_unique<vb::VbError>(e);
        die();
        throw;
    }
}

void Connection::raiseDead() const
{
    if (deadError_)
        throw *deadError_;
    raiseJet(ErrDiskIo);
}

void Connection::die()
{
    if (dead_)
        return;
    dead_ = true;
    std::shared_ptr<Connection> stillKept;
    // The next open makes a new connection, once the file can be reached again;
    // the lock goes now, so that it need not wait for every handle of this one.
    {
        std::lock_guard<std::recursive_mutex> lock(poolMutex());
        const auto it = pool().find(path_);
        if (it != pool().end() && (it->expired() || it->lock().get() == this))
            pool().erase(it);
        // Not kept any more: the handles still held end it.
        auto& kept = keptTakenOver();
        for (auto k = kept.begin(); k != kept.end(); ++k) {
            if (k->get() == this) {
                stillKept = std::move(*k);  // ends with this call at the latest, its handles holding it
                kept.erase(k);
                break;
            }
        }
    }
    if (fileLock_)
        fileLock_->release();
}

void Connection::schemaChanged()
{
    versionReadAt_ = kNoVersion;
    tables_.clear();
    keyed_.clear();
    schemaVersion_ = -1;
}

}  // namespace dao
