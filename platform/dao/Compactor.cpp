#include "platform/dao/Compactor.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/FileLock.h"
#include "platform/dao/FirstRead.h"
#include "platform/dao/JetError.h"
#include "platform/dao/LockPrimitive.h"
#include "platform/dao/LostLeafRows.h"
#include "platform/dao/RowRecovery.h"
#include "platform/dao/SqlFunctions.h"
#include "platform/dao/WholePagesVfs.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

namespace {

int numberOf(int rc)
{
    if (const int number = fileFailureNumber(rc))
        return number;
    return (rc & 0xff) == SQLITE_CANTOPEN ? ErrBadPath : ErrDiskIo;
}

// A private connection, outside the shared ones: nobody else may use the file meanwhile.
class PrivateDb {
public:
    PrivateDb(const QString& path, int flags, const char* vfs = LockPrimitive::sqliteVfs())
    {
        const QByteArray native = QFile::encodeName(path);
        rc_ = sqlite3_open_v2(native.constData(), &db_, flags, vfs);
        if (rc_ == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, 10000);
            SqlFunctions::registerOn(db_);  // indexes on text columns need the collation
        }
    }
    ~PrivateDb() { sqlite3_close_v2(db_); }
    PrivateDb(const PrivateDb&) = delete;
    PrivateDb& operator=(const PrivateDb&) = delete;
    sqlite3* db() const { return db_; }
    int rc() const { return rc_; }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool looksLikeSqlite(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// False when the bytes may not have reached the disk (a share that failed a
// delayed write, say): a file that takes another's place must have.
bool syncFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Removes a file only when it is a plain file (never what a link points to).
void removePlainFile(const QString& path)
{
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::unlink(native.constData());
}

// A compaction's work file beside the database: "<stem>.NNN" or
// "<name>.NNN" (three or more digits). A lock's note naming anything else is
// not ours to remove, whoever wrote it.
bool isWorkFileName(const QString& databasePath, const QString& name)
{
    const QFileInfo db(databasePath);
    const QString fileName = db.fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stems[] = {fileName, dot > 0 ? fileName.left(dot) : fileName};
    for (const QString& stem : stems) {
        if (!name.startsWith(stem + QLatin1Char('.')))
            continue;
        const QStringView digits = QStringView(name).mid(stem.size() + 1);
        if (digits.size() < 3 || digits.size() > 9)
            continue;
        if (std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return true;
    }
    return false;
}

// The work file while a compaction writes it: removed with its journal on any
// failure, and named in the file's lock meanwhile, so that a crash's leftover
// is removed by the next open or compaction.
class WorkFile {
public:
    WorkFile(const QString& path, DbLockFile& dbLock) : path_(QFileInfo(path).absoluteFilePath()), dbLock_(dbLock) {}
    ~WorkFile()
    {
        if (made_ && !done_) {
            removePlainFile(path_ + QStringLiteral("-journal"));
            removePlainFile(path_);
        }
        dbLock_.setNote(QByteArray());
    }
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // Made new and locked (a cleaner then leaves it alone); noted first, so no
    // crash leaves it unnamed. Beside the database only: that is where a
    // cleaner looks.
    void make(const QString& databasePath)
    {
        const QFileInfo fi(path_);
        if (fi.absolutePath() == QFileInfo(databasePath).absolutePath() &&
            isWorkFileName(databasePath, fi.fileName()))
            dbLock_.setNote(QFile::encodeName(fi.fileName()));
        const QByteArray native = QFile::encodeName(path_);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            const int err = errno;
            if (err == EEXIST)
                raiseJet(ErrDbExists);
            if (err == ENOSPC)
                raiseJet(ErrDiskFull);
            if (err == EACCES || err == EROFS)
                raiseJet(ErrReadOnly);
            raiseJet(ErrBadPath, path_);
        }
        ::close(fd);
        made_ = true;
        lock_.lockFile(path_, true);
    }
    const QString& path() const { return path_; }
    // The work file has become the database: nothing of it to remove, and the lock goes.
    void unlockForRename() { lock_.release(); }
    void done() { done_ = true; }

private:
    QString path_;
    DbLockFile& dbLock_;
    FileLock lock_;
    bool made_ = false;
    bool done_ = false;
};

}  // namespace

void Compactor::removeLeftWork(const QString& path, DbLockFile& lock)
{
    const QByteArray note = lock.takenOverNote();
    if (note.isEmpty())
        return;
    // Only a work file of this database's own pattern beside it: the note is
    // the file's text, and a stale or planted lock file may name anything.
    const QFileInfo db(path);
    const QString name = QFile::decodeName(note);
    if (isWorkFileName(path, name)) {
        const QString work = db.absolutePath() + QLatin1Char('/') + name;
        FileLock held;
        if (held.lockFile(work, true) == FileLock::Result::Busy) {
            lock.setNote(note);  // its holder may yet leave it: named for the next holder
            return;
        }
        struct stat st {};
        const bool gone = ::lstat(QFile::encodeName(work).constData(), &st) != 0;
        // Held by nobody, or gone with its journal left; anything else by that name is not this layer's.
        if (held.isLocked() || gone)
            removePlainFile(work + QStringLiteral("-journal"));
        if (held.isLocked())
            removePlainFile(work);
    }
}

namespace {

void (*repairStepHook)(int) = nullptr;
void (*compactStepHook)(int) = nullptr;

void reachedStep(int step)
{
    if (repairStepHook)
        repairStepHook(step);
}

// Alone on the file from here until the new file is in place: no handle of
// this process, the file's lock taken (no other process has it open, and none
// opens it meanwhile), a crash's work file gone, and the file a SQLite
// database. Gives the file's canonical path.
QString takeAlone(const QString& path, const QString& workFile, DbLockFile& lock)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        raiseJet(fi.absoluteDir().exists() ? ErrFileNotFound : ErrBadPath, path);
    if (Connection::isHeld(path))
        raiseJet(ErrFileInUse, path);
    const QString canonical = fi.canonicalFilePath();
    switch (lock.acquire(canonical)) {
    case DbLockFile::Result::Locked: break;
    case DbLockFile::Result::Busy: lock.raiseInUse(path);
    case DbLockFile::Result::Unavailable: raiseJet(ErrReadOnly);  // no lock file beside it: no work file either
    }
    Compactor::removeLeftWork(canonical, lock);
    if (QFileInfo::exists(workFile))
        raiseJet(ErrDbExists);
    if (!looksLikeSqlite(path))
        raiseJet(ErrNotDatabase, fi.fileName());
    return canonical;
}

// Just before the new file takes the old one's place.
void checkStillAlone(const QString& path, DbLockFile& lock)
{
    // Nobody took the lock over meanwhile (a user told that this machine was off).
    if (Connection::isHeld(path) || !lock.stillHeld())
        raiseJet(ErrFileInUse, path);
    // A write-ahead log still beside the file (another program has it open)
    // would be read into the new file as if it were its own.
    if (QFileInfo::exists(QFileInfo(path).absoluteFilePath() + QStringLiteral("-wal")))
        raiseJet(ErrFileInUse, path);
}

class Progress;
void watch(Progress* progress, sqlite3* db);

bool passesIntegrityCheck(const QString& path, Progress* progress = nullptr)
{
    PrivateDb check(path, SQLITE_OPEN_READONLY);
    if (progress && check.rc() == SQLITE_OK)
        watch(progress, check.db());
    return check.rc() == SQLITE_OK && checkPages(check.db(), true) == SQLITE_OK;
}

// One prepared statement, finalized on every way out.
class Stmt {
public:
    Stmt(sqlite3* db, const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        rc_ = sqlite3_prepare_v2(db, text.constData(), text.size(), &stmt_, nullptr);
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    int rc() const { return rc_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString textOf(sqlite3_stmt* stmt, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)));
}

void execOrRaise(sqlite3* db, const QString& sql, const QString& file)
{
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        raiseJet(numberOf(rc), file);
}

// One statement of the damaged file's own schema, which is outside input: a
// text that SQLite loaded as a schema entry may carry further statements after
// its CREATE (an ATTACH writing any file, say), and only the CREATE is run.
void execSchemaOrRaise(sqlite3* db, const QString& sql, const QString& file)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt, &tail);
    const QByteArray rest = QByteArray(tail ? tail : "");
    const bool single =
        std::all_of(rest.begin(), rest.end(), [](char c) { return c == ';' || QChar::isSpace(uchar(c)); });
    const bool create = sql.trimmed().startsWith(QLatin1String("CREATE "), Qt::CaseInsensitive);
    if (rc == SQLITE_OK && (!stmt || !single || !create)) {
        sqlite3_finalize(stmt);
        raiseJet(ErrCorrupt, file);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK)
        raiseJet(numberOf(rc), file);
}

struct SchemaEntry {
    QString type;
    QString name;
    QString table;
    QString sql;
};

// Copies a table's rows by a walk over its rowids, never through an index.
// A damaged page ends a scan with an error; the walk goes on from the first
// rowid a seek reaches again (found by probing up from the last row read), so
// every row outside the damaged pages is kept. Gives the rows copied and
// whether any read failed.
class RowWalk {
public:
    RowWalk(sqlite3* src, sqlite3* dst, const QString& table, const QStringList& columns, const QString& file)
        : src_(src), table_(table), file_(file)
    {
        QStringList cols{QStringLiteral("rowid")};
        QStringList marks{QStringLiteral("?")};
        for (const QString& c : columns) {
            cols << quoted(c);
            marks << QStringLiteral("?");
        }
        selectSql_ = QStringLiteral("SELECT ") + cols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                     quoted(table) + QStringLiteral(" NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid");
        // A rowid read twice (a damaged page repeating one) is no second row.
        insertSql_ = QStringLiteral("INSERT OR IGNORE INTO ") + quoted(table) + QLatin1Char('(') + cols.join(QLatin1Char(',')) +
                     QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        dst_ = dst;
        width_ = static_cast<int>(cols.size());
    }

    void run()
    {
        Stmt insert(dst_, insertSql_);
        if (insert.rc() != SQLITE_OK)
            raiseJet(numberOf(insert.rc()), file_);
        constexpr sqlite3_int64 top = std::numeric_limits<sqlite3_int64>::max();
        sqlite3_int64 from = std::numeric_limits<sqlite3_int64>::min();
        for (;;) {
            bool readAny = false;
            sqlite3_int64 last = from;
            const int rc = scan(from, insert.get(), readAny, last);
            if (rc == SQLITE_DONE)
                return;
            if ((rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_NOTADB)
                raiseJet(numberOf(rc), file_);
            damaged_ = true;
            // The damage lies past the last row read: each round starts higher.
            if (last == top)
                return;
            const std::optional<sqlite3_int64> next = firstReachable(last + 1);
            if (!next)
                return;
            from = *next;
        }
    }
    qint64 copied() const { return copied_; }
    bool damaged() const { return damaged_; }

private:
    // Reads rows from rowid from on, inserting each; SQLITE_DONE at the end.
    int scan(sqlite3_int64 from, sqlite3_stmt* insert, bool& readAny, sqlite3_int64& last)
    {
        Stmt select(src_, selectSql_);
        if (select.rc() != SQLITE_OK)
            return select.rc();
        sqlite3_bind_int64(select.get(), 1, from);
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            for (int i = 0; i < width_; ++i)
                sqlite3_bind_value(insert, i + 1, sqlite3_column_value(select.get(), i));
            const int ins = sqlite3_step(insert);
            sqlite3_reset(insert);
            if (ins != SQLITE_DONE)
                raiseJet(numberOf(ins), file_);
            // Rowids a damaged page gives out of order never take the walk back.
            last = std::max(last, sqlite3_column_int64(select.get(), 0));
            readAny = true;
            ++copied_;
        }
        return rc;
    }

    // Whether a scan from rowid x reads its first row (or finds none) without error.
    bool reachable(sqlite3_int64 x)
    {
        Stmt probe(src_, QStringLiteral("SELECT rowid FROM ") + quoted(table_) +
                             QStringLiteral(" NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid LIMIT 1"));
        if (probe.rc() != SQLITE_OK)
            return false;
        sqlite3_bind_int64(probe.get(), 1, x);
        const int rc = sqlite3_step(probe.get());
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    // The lowest rowid at or above lo from which a scan reads again: steps
    // doubling past the damage, then halving back to its edge.
    std::optional<sqlite3_int64> firstReachable(sqlite3_int64 lo)
    {
        constexpr sqlite3_int64 top = std::numeric_limits<sqlite3_int64>::max();
        if (reachable(lo))
            return lo;
        sqlite3_int64 bad = lo;
        sqlite3_uint64 step = 1;
        sqlite3_int64 good = 0;
        for (;;) {
            const sqlite3_int64 x =
                // In unsigned arithmetic: from a negative rowid the distance to the top passes the signed range.
                static_cast<sqlite3_uint64>(top) - static_cast<sqlite3_uint64>(bad) <= step
                    ? top
                    : static_cast<sqlite3_int64>(static_cast<sqlite3_uint64>(bad) + step);
            if (reachable(x)) {
                good = x;
                break;
            }
            if (x == top)
                return std::nullopt;
            bad = x;
            step *= 2;
        }
        const auto distance = [](sqlite3_int64 from, sqlite3_int64 to) {
            return static_cast<sqlite3_uint64>(to) - static_cast<sqlite3_uint64>(from);
        };
        while (distance(bad, good) > 1) {
            const sqlite3_int64 mid =
                static_cast<sqlite3_int64>(static_cast<sqlite3_uint64>(bad) + distance(bad, good) / 2);
            if (reachable(mid))
                good = mid;
            else
                bad = mid;
        }
        return good;
    }

    sqlite3* src_;
    sqlite3* dst_ = nullptr;
    QString table_;
    QString file_;
    QString selectSql_;
    QString insertSql_;
    int width_ = 0;
    qint64 copied_ = 0;
    bool damaged_ = false;
};

// Whether a schema entry's text is one CREATE statement and nothing after it,
// by SQLite's own tokenizer (quotes, comments and a trigger's body taken as
// they are): the recovery's scratch database runs the schema's texts whole.
bool isSingleCreate(const QString& sql)
{
    if (!sql.trimmed().startsWith(QLatin1String("CREATE "), Qt::CaseInsensitive))
        return false;
    const QByteArray text = sql.toUtf8();
    for (qsizetype at = text.indexOf(';'); at >= 0; at = text.indexOf(';', at + 1)) {
        if (!sqlite3_complete(text.left(at + 1).constData()))
            continue;
        const QByteArray rest = text.mid(at + 1);
        return std::all_of(rest.begin(), rest.end(), [](char c) { return c == ';' || QChar::isSpace(uchar(c)); });
    }
    return true;
}

bool isInternal(const SchemaEntry& e)
{
    return e.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// A schema entry only declares: it never queries (a table made AS a SELECT
// would run it here, filling the table with rows the report never had, or
// never ending), and calls no function (an index or a computed column over a
// costly one would run it for every row). It reads the columns of its own
// table only, as a CHECK or an index does, and SQLite's own schema table.
int schemaAuthorizer(void* data, int action, const char* a, const char* b, const char*, const char*)
{
    QByteArray& own = *static_cast<QByteArray*>(data);
    switch (action) {
    case SQLITE_CREATE_TABLE:
        own = QByteArray(a ? a : "");
        return SQLITE_OK;
    case SQLITE_CREATE_INDEX:
        own = QByteArray(b ? b : "");
        return SQLITE_OK;
    case SQLITE_READ:
        if (a && (sqlite3_stricmp(a, "sqlite_master") == 0 || (!own.isEmpty() && sqlite3_stricmp(a, own.constData()) == 0)))
            return SQLITE_OK;
        return SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
    case SQLITE_FUNCTION:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

// One schema entry run under the authorizer above; a refused one is a schema
// that is not the report's (ErrCorrupt), whatever SQLite says of it.
void createUnderGuard(sqlite3* db, const QString& sql, const QString& file)
{
    struct Guard {
        Guard(sqlite3* db) : db(db) { sqlite3_set_authorizer(db, &schemaAuthorizer, &own); }
        ~Guard() { sqlite3_set_authorizer(db, nullptr, nullptr); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        sqlite3* db;
        QByteArray own;
    };
    try {
        Guard guard(db);
        execSchemaOrRaise(db, sql, file);
    } catch (const vb::VbError&) {
        if (sqlite3_errcode(db) == SQLITE_AUTH)
            raiseJet(ErrCorrupt, file);
        throw;
    }
}

// The order in which a repair makes the schema: the tables before the rows,
// then what refers to them.
bool isTableEntry(const SchemaEntry& e)
{
    return e.type == QLatin1String("table") && !isInternal(e) && !e.sql.isEmpty();
}

bool isLaterEntry(const SchemaEntry& e, const char* type)
{
    return e.type == QLatin1String(type) && !isInternal(e) && !e.sql.isEmpty();
}

// Every entry of the damaged file's schema, before anything reads it further:
// ours are single CREATE statements, SQLite's own the texts SQLite writes, and
// the whole schema is made once on an empty scratch database under the guard,
// so a repair refused by it has touched nothing.
void checkSchema(const std::vector<SchemaEntry>& schema, const QString& file)
{
    static const QStringList internal{QStringLiteral("CREATE TABLE sqlite_sequence(name,seq)"),
                                      QStringLiteral("CREATE TABLE sqlite_stat1(tbl,idx,stat)")};
    for (const SchemaEntry& e : schema) {
        if (e.sql.isEmpty())
            continue;
        if (isInternal(e) ? !internal.contains(e.sql) : !isSingleCreate(e.sql))
            raiseJet(ErrCorrupt, file);
    }
    PrivateDb scratch(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
    if (scratch.rc() != SQLITE_OK)
        raiseJet(numberOf(scratch.rc()), file);
    const auto dryRun = [&](const SchemaEntry& e) {
        try {
            createUnderGuard(scratch.db(), e.sql, file);
        } catch (const vb::VbError&) {
            // An entry that cannot be made on an empty database is no entry of a report's.
            raiseJet(ErrCorrupt, file);
        }
    };
    for (const SchemaEntry& e : schema) {
        if (isTableEntry(e))
            dryRun(e);
    }
    for (const char* type : {"index", "view", "trigger"}) {
        for (const SchemaEntry& e : schema) {
            if (isLaterEntry(e, type))
                dryRun(e);
        }
    }
}

// A table of the work file as the rows of a page that no table reaches are
// put back into it.
struct OrphanTarget {
    QString table;
    QStringList columns;
    int rowidColumn = -1;  // the INTEGER PRIMARY KEY, whose value is the rowid
    std::vector<std::unique_ptr<Stmt>> probes;  // one per index: (its columns..., rowid) present?
    std::vector<std::vector<int>> probeColumns;
    std::unique_ptr<Stmt> present;  // the rowid in the work file already?
    std::unique_ptr<Stmt> insert;
    int insertWidth = -1;
};

// The rows SQLite's recovery found on pages that no table reaches any more (a
// damaged page above them) go back into their table where one of its indexes
// in the original still holds an entry with the row's rowid and values and the
// table in the work file lacks that rowid: that entry is the table's own
// record of the row. A row that no table, or more than one, claims so is no
// row of the report's (a page freed long ago, a page of an index) and stays out.
void adoptOrphans(sqlite3* src, sqlite3* dst, const std::vector<SchemaEntry>& schema, const QString& file)
{
    int fields = 0;
    {
        Stmt shape(dst, QStringLiteral("SELECT count(*) - 4 FROM pragma_table_info(?1, 'temp')"));
        sqlite3_bind_text(shape.get(), 1, RowRecovery::orphanTable(), -1, SQLITE_STATIC);
        if (shape.rc() != SQLITE_OK)
            raiseJet(numberOf(shape.rc()), file);
        const int rc = sqlite3_step(shape.get());
        if (rc != SQLITE_ROW)
            raiseJet(numberOf(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc), file);
        fields = sqlite3_column_int(shape.get(), 0);
    }
    if (fields <= 0)
        return;
    std::vector<OrphanTarget> targets;
    for (const SchemaEntry& t : schema) {
        if (t.type != QLatin1String("table") || isInternal(t) || t.sql.isEmpty())
            continue;
        OrphanTarget target;
        target.table = t.name;
        {
            Stmt info(dst, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1)"));
            const QByteArray name = t.name.toUtf8();
            sqlite3_bind_text(info.get(), 1, name.constData(), name.size(), SQLITE_TRANSIENT);
            int keys = 0;
            int key = -1;
            bool integerKey = false;
            int rc;
            while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
                if (sqlite3_column_int(info.get(), 2) > 0) {
                    ++keys;
                    key = static_cast<int>(target.columns.size());
                    integerKey = textOf(info.get(), 1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                }
                target.columns << textOf(info.get(), 0);
            }
            if (rc != SQLITE_DONE)
                raiseJet(numberOf(rc), file);
            if (keys == 1 && integerKey)
                target.rowidColumn = key;
        }
        if (target.columns.isEmpty())
            continue;
        for (const SchemaEntry& i : schema) {
            if (i.type != QLatin1String("index") || i.table != t.name)
                continue;
            std::vector<int> columns;
            {
                Stmt info(src, QStringLiteral("SELECT cid FROM pragma_index_info(?1)"));
                const QByteArray name = i.name.toUtf8();
                sqlite3_bind_text(info.get(), 1, name.constData(), name.size(), SQLITE_TRANSIENT);
                int rc;
                while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
                    columns.push_back(sqlite3_column_int(info.get(), 0));
                if (rc != SQLITE_DONE)
                    raiseJet(numberOf(rc), file);
            }
            // An index on an expression tells nothing of a column's value.
            if (columns.empty() || std::any_of(columns.begin(), columns.end(), [&](int c) {
                    return c < 0 || c >= static_cast<int>(target.columns.size());
                }))
                continue;
            QStringList where;
            for (std::size_t k = 0; k < columns.size(); ++k)
                where << quoted(target.columns[columns[k]]) + QStringLiteral(" IS ?") + QString::number(k + 1);
            where << QStringLiteral("rowid = ?") + QString::number(columns.size() + 1);
            auto probe = std::make_unique<Stmt>(src, QStringLiteral("SELECT 1 FROM ") + quoted(t.name) +
                                                         QStringLiteral(" INDEXED BY ") + quoted(i.name) +
                                                         QStringLiteral(" WHERE ") +
                                                         where.join(QStringLiteral(" AND ")));
            if (probe->rc() != SQLITE_OK)
                continue;
            target.probes.push_back(std::move(probe));
            target.probeColumns.push_back(std::move(columns));
        }
        if (target.probes.empty())
            continue;
        target.present = std::make_unique<Stmt>(dst, QStringLiteral("SELECT 1 FROM ") + quoted(t.name) +
                                                         QStringLiteral(" WHERE rowid = ?1"));
        if (target.present->rc() != SQLITE_OK)
            raiseJet(numberOf(target.present->rc()), file);
        targets.push_back(std::move(target));
    }
    if (targets.empty())
        return;

    QStringList values;
    for (int i = 0; i < fields; ++i)
        values << QStringLiteral("c%1").arg(i);
    Stmt rows(dst, QStringLiteral("SELECT nfield, id, ") + values.join(QLatin1Char(',')) + QStringLiteral(" FROM temp.") +
                       QLatin1String(RowRecovery::orphanTable()) +
                       QStringLiteral(" WHERE id IS NOT NULL ORDER BY pgno, id"));
    if (rows.rc() != SQLITE_OK)
        raiseJet(numberOf(rows.rc()), file);
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const int width = sqlite3_column_int(rows.get(), 0);
        const sqlite3_int64 id = sqlite3_column_int64(rows.get(), 1);
        sqlite3_value* const rowid = sqlite3_column_value(rows.get(), 1);
        const auto field = [&](const OrphanTarget& t, int column) -> sqlite3_value* {
            if (column == t.rowidColumn)
                return rowid;
            return column < width ? sqlite3_column_value(rows.get(), 2 + column) : nullptr;
        };
        OrphanTarget* claimed = nullptr;
        int claims = 0;
        for (OrphanTarget& t : targets) {
            if (width <= 0 || width > static_cast<int>(t.columns.size()) || width > fields)
                continue;
            sqlite3_stmt* present = t.present->get();
            sqlite3_bind_int64(present, 1, id);
            const int there = sqlite3_step(present);
            sqlite3_reset(present);
            if (there != SQLITE_DONE)
                continue;
            for (std::size_t p = 0; p < t.probes.size(); ++p) {
                sqlite3_stmt* probe = t.probes[p]->get();
                const std::vector<int>& columns = t.probeColumns[p];
                for (std::size_t k = 0; k < columns.size(); ++k) {
                    if (sqlite3_value* v = field(t, columns[k]))
                        sqlite3_bind_value(probe, static_cast<int>(k + 1), v);
                    else
                        sqlite3_bind_null(probe, static_cast<int>(k + 1));
                }
                sqlite3_bind_int64(probe, static_cast<int>(columns.size() + 1), id);
                const bool found = sqlite3_step(probe) == SQLITE_ROW;
                sqlite3_reset(probe);
                if (found) {
                    claimed = &t;
                    ++claims;
                    break;
                }
            }
        }
        if (claims != 1)
            continue;
        OrphanTarget& t = *claimed;
        if (t.insertWidth != width) {
            QStringList names;
            QStringList marks;
            if (t.rowidColumn < 0 || t.rowidColumn >= width) {
                const bool named = t.columns.contains(QLatin1String("rowid"), Qt::CaseInsensitive);
                names << QLatin1String(named ? "_rowid_" : "rowid");
                marks << QStringLiteral("?");
            }
            for (int c = 0; c < width; ++c) {
                names << quoted(t.columns[c]);
                marks << QStringLiteral("?");
            }
            t.insert = std::make_unique<Stmt>(dst, QStringLiteral("INSERT INTO ") + quoted(t.table) +
                                                       QLatin1Char('(') + names.join(QLatin1Char(',')) +
                                                       QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                                                       QLatin1Char(')'));
            if (t.insert->rc() != SQLITE_OK)
                raiseJet(numberOf(t.insert->rc()), file);
            t.insertWidth = width;
        }
        sqlite3_stmt* insert = t.insert->get();
        int at = 1;
        if (t.rowidColumn < 0 || t.rowidColumn >= width)
            sqlite3_bind_int64(insert, at++, id);
        for (int c = 0; c < width; ++c)
            sqlite3_bind_value(insert, at++, field(t, c));
        const int ins = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (ins != SQLITE_DONE)
            raiseJet(numberOf(ins), file);
    }
    if (rc != SQLITE_DONE)
        raiseJet(numberOf(rc), file);
}

qint64 rowsIn(sqlite3* db, const QString& table, const QString& file)
{
    Stmt count(db, QStringLiteral("SELECT count(*) FROM ") + quoted(table));
    if (count.rc() != SQLITE_OK)
        raiseJet(numberOf(count.rc()), file);
    const int rc = sqlite3_step(count.get());
    if (rc != SQLITE_ROW)
        raiseJet(numberOf(rc), file);
    return sqlite3_column_int64(count.get(), 0);
}

// The rows a table held by its own tree, when that reads whole.
std::optional<qint64> rowsByTable(sqlite3* src, const QString& table)
{
    Stmt count(src, QStringLiteral("SELECT count(*) FROM ") + quoted(table) + QStringLiteral(" NOT INDEXED"));
    if (count.rc() == SQLITE_OK && sqlite3_step(count.get()) == SQLITE_ROW)
        return sqlite3_column_int64(count.get(), 0);
    return std::nullopt;
}

// The first of a table's indexes that reads whole, and the rows it counts.
struct SoundIndex {
    QString name;
    qint64 rows = 0;
};

std::optional<SoundIndex> soundIndex(sqlite3* src, const QString& table, const std::vector<SchemaEntry>& schema)
{
    for (const SchemaEntry& e : schema) {
        if (e.type != QLatin1String("index") || e.table != table)
            continue;
        Stmt count(src, QStringLiteral("SELECT count(*) FROM ") + quoted(table) + QStringLiteral(" INDEXED BY ") +
                            quoted(e.name));
        if (count.rc() == SQLITE_OK && sqlite3_step(count.get()) == SQLITE_ROW)
            return SoundIndex{e.name, sqlite3_column_int64(count.get(), 0)};
    }
    return std::nullopt;
}

// The recovery decodes whatever a page holds: on a page whose cells rotted it
// may give a row with a rowid or key the table never had. Where an index of
// the table reads whole, a row it holds no entry for (by its key and rowid)
// is no row of the report's and is left out, so it counts as lost.
void dropRowsNoIndexHolds(sqlite3* src, sqlite3* dst, const QString& table, const SoundIndex& index,
                          const QString& file)
{
    std::vector<int> keyColumns;
    {
        Stmt info(src, QStringLiteral("SELECT cid FROM pragma_index_info(?1)"));
        const QByteArray name = index.name.toUtf8();
        sqlite3_bind_text(info.get(), 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
            keyColumns.push_back(sqlite3_column_int(info.get(), 0));
        if (rc != SQLITE_DONE)
            raiseJet(numberOf(rc), file);
    }
    QStringList columns;
    {
        Stmt info(dst, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(info.get(), 1, name.constData(), name.size(), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
            columns << textOf(info.get(), 0);
        if (rc != SQLITE_DONE)
            raiseJet(numberOf(rc), file);
    }
    // An index on an expression tells nothing of a column's value.
    if (keyColumns.empty() || std::any_of(keyColumns.begin(), keyColumns.end(), [&](int c) {
            return c < 0 || c >= static_cast<int>(columns.size());
        }))
        return;
    QStringList keys;
    QStringList where;
    for (std::size_t k = 0; k < keyColumns.size(); ++k) {
        keys << quoted(columns[keyColumns[k]]);
        where << quoted(columns[keyColumns[k]]) + QStringLiteral(" IS ?") + QString::number(k + 1);
    }
    where << QStringLiteral("rowid = ?") + QString::number(keyColumns.size() + 1);
    Stmt probe(src, QStringLiteral("SELECT 1 FROM ") + quoted(table) + QStringLiteral(" INDEXED BY ") +
                        quoted(index.name) + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")));
    if (probe.rc() != SQLITE_OK)
        return;
    std::vector<sqlite3_int64> strangers;
    {
        Stmt rows(dst, QStringLiteral("SELECT rowid, ") + keys.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                           quoted(table));
        if (rows.rc() != SQLITE_OK)
            raiseJet(numberOf(rows.rc()), file);
        int rc;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            for (std::size_t k = 0; k < keyColumns.size(); ++k)
                sqlite3_bind_value(probe.get(), static_cast<int>(k + 1), sqlite3_column_value(rows.get(), static_cast<int>(k + 1)));
            const sqlite3_int64 rowid = sqlite3_column_int64(rows.get(), 0);
            sqlite3_bind_int64(probe.get(), static_cast<int>(keyColumns.size() + 1), rowid);
            const int found = sqlite3_step(probe.get());
            sqlite3_reset(probe.get());
            // A seek that fails tells nothing: the row stays.
            if (found == SQLITE_DONE)
                strangers.push_back(rowid);
        }
        if (rc != SQLITE_DONE)
            raiseJet(numberOf(rc), file);
    }
    Stmt drop(dst, QStringLiteral("DELETE FROM ") + quoted(table) + QStringLiteral(" WHERE rowid = ?1"));
    for (const sqlite3_int64 rowid : strangers) {
        sqlite3_bind_int64(drop.get(), 1, rowid);
        const int rc = sqlite3_step(drop.get());
        sqlite3_reset(drop.get());
        if (rc != SQLITE_DONE)
            raiseJet(numberOf(rc), file);
    }
}

// The original's bytes under its kept name: a second name for the same file
// (one step, nothing copied), or a synced copy where links are not allowed.
void keepOriginal(const QString& path, const QString& kept)
{
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(kept);
    if (::link(from.constData(), to.constData()) == 0)
        return;
    const int err = errno;
    if (err == ENOSPC)
        raiseJet(ErrDiskFull);
    if (err == EACCES || err == EROFS)
        raiseJet(ErrReadOnly);
    // A file that took the name meanwhile is somebody's: never removed.
    if (err == EEXIST)
        raiseJet(ErrDbExists);
    // The copy goes through a temporary name, removed when it fails.
    if (!QFile::copy(path, kept))
        raiseJet(ErrDiskIo, path);
    if (!syncFile(kept)) {
        QFile::remove(kept);
        raiseJet(ErrDiskIo, path);
    }
}

// Tells the caller, now and then, that the repair is at work: at each step
// that knows how far it is, and from SQLite's own loop over a long statement
// (an index made afresh over many rows) in between, with the last share known.
class Progress {
public:
    // Made before the connections it watches, which end before it does.
    explicit Progress(const Compactor::Working& working) : working_(working) {}
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void at(int percent)
    {
        percent_ = percent;
        if (working_)
            working_(percent);
    }
    void watch(sqlite3* db)
    {
        if (!working_)
            return;
        sqlite3_progress_handler(db, 20000, &Progress::tick, this);
    }

private:
    // Every tenth of a second at most: a statement's loop runs often.
    static int tick(void* self)
    {
        auto* p = static_cast<Progress*>(self);
        if (!p->clock_.isValid() || p->clock_.elapsed() >= 100) {
            p->clock_.start();
            p->working_(p->percent_);
        }
        return 0;
    }

    const Compactor::Working& working_;
    int percent_ = -1;
    QElapsedTimer clock_;
};

void watch(Progress* progress, sqlite3* db)
{
    progress->watch(db);
}

}  // namespace

void Compactor::setRepairStepHook(void (*hook)(int step))
{
    repairStepHook = hook;
}

void Compactor::setCompactStepHook(void (*hook)(int step))
{
    compactStepHook = hook;
}

QString Compactor::keptOriginalName(const QString& path)
{
    const QString base = QFileInfo(path).absoluteFilePath() + QStringLiteral(".damaged");
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

RepairReport Compactor::repairInPlace(const QString& path, const QString& workFile, const Working& working)
{
    const QFileInfo fi(path);
    const QString file = fi.fileName();
    DbLockFile lock;
    const QString canonical = takeAlone(path, workFile, lock);
    Progress progress(working);
    progress.at(-1);

    // Read-write so that a journal left by a crash is rolled back first.
    {
        PrivateDb rolledBack(path, SQLITE_OPEN_READWRITE);
        if (rolledBack.rc() != SQLITE_OK)
            raiseJet(numberOf(rolledBack.rc()), file);
        sqlite3_db_config(rolledBack.db(), SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
        // A write-ahead log stays as it is: its rows are read below.
        sqlite3_db_config(rolledBack.db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (const int rc = readAfterOpen(rolledBack.db()); rc != SQLITE_OK)
            raiseJet(numberOf(rc), file);
    }
    // Then read through whole pages only: a last page the file holds part of
    // is damage, not a page whose missing bytes read as zeros.
    auto source =
        std::make_unique<PrivateDb>(path, SQLITE_OPEN_READWRITE, WholePagesVfs::over(LockPrimitive::sqliteVfs()));
    PrivateDb& src = *source;
    if (src.rc() != SQLITE_OK)
        raiseJet(numberOf(src.rc()), file);
    // A file cut short (its header counts more pages than it has) reads up
    // to its end; this connection never writes the schema.
    sqlite3_db_config(src.db(), SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
    if (const int rc = readAfterOpen(src.db()); rc != SQLITE_OK)
        raiseJet(numberOf(rc), file);
    progress.watch(src.db());
    // Without the whole schema there is nothing to rebuild by.
    std::vector<SchemaEntry> schema;
    {
        Stmt read(src.db(), QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
        if (read.rc() != SQLITE_OK)
            raiseJet(numberOf(read.rc()), file);
        int rc;
        while ((rc = sqlite3_step(read.get())) == SQLITE_ROW)
            schema.push_back(
                {textOf(read.get(), 0), textOf(read.get(), 1), textOf(read.get(), 2), textOf(read.get(), 3)});
        if (rc != SQLITE_DONE)
            raiseJet(numberOf(rc), file);
    }
    checkSchema(schema, file);
    auto pragma = [&](const char* name) -> QString {
        Stmt read(src.db(), QStringLiteral("PRAGMA ") + QLatin1String(name));
        if (read.rc() != SQLITE_OK || sqlite3_step(read.get()) != SQLITE_ROW)
            raiseJet(ErrCorrupt, file);
        return textOf(read.get(), 0);
    };
    const QString pageSize = pragma("page_size");
    const QString encoding = pragma("encoding");
    const QString userVersion = pragma("user_version");
    const QString applicationId = pragma("application_id");

    WorkFile work(workFile, lock);
    work.make(canonical);
    reachedStep(1);
    RepairReport report;
    {
        PrivateDb dst(work.path(), SQLITE_OPEN_READWRITE);
        if (dst.rc() != SQLITE_OK)
            raiseJet(numberOf(dst.rc()), file);
        progress.watch(dst.db());
        const auto exec = [&](const QString& sql) { execOrRaise(dst.db(), sql, file); };
        const auto create = [&](const QString& sql) { createUnderGuard(dst.db(), sql, file); };
        exec(QStringLiteral("PRAGMA page_size = ") + QString::number(pageSize.toInt()));
        const QString text = encoding.startsWith(QLatin1String("UTF-16")) ? encoding : QStringLiteral("UTF-8");
        exec(QStringLiteral("PRAGMA encoding = '") + text + QLatin1Char('\''));
        exec(QStringLiteral("PRAGMA user_version = ") + QString::number(userVersion.toLongLong()));
        exec(QStringLiteral("PRAGMA application_id = ") + QString::number(applicationId.toLongLong()));
        // The file is synced whole before it is used; a crash meanwhile leaves
        // only the work file, and no journal beside it.
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
        exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
        exec(QStringLiteral("BEGIN"));
        QStringList tables;
        for (const SchemaEntry& e : schema) {
            if (isTableEntry(e)) {
                create(e.sql);
                tables << e.name;
            }
        }
        // SQLite's recovery reads every page that holds rows; where it cannot
        // run, the rows are read here through each table's own tree. So too
        // while a write-ahead log holds rows that are on no page of the file yet.
        // SQLite keeps the log beside the file itself, not beside a link to it.
        const bool logged = QFileInfo(canonical + QStringLiteral("-wal")).size() > 0;
        if (!logged && RowRecovery::run(canonical, dst.db(), tables, file, [&](int percent) { progress.at(percent); })) {
            progress.at(-1);
            adoptOrphans(src.db(), dst.db(), schema, file);
            exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + QLatin1String(RowRecovery::orphanTable()));
            for (const QString& table : tables) {
                // A sound index, else the table's own tree, tells what it held.
                const std::optional<SoundIndex> index = soundIndex(src.db(), table, schema);
                if (index)
                    dropRowsNoIndexHolds(src.db(), dst.db(), table, *index, file);
                const qint64 copied = rowsIn(dst.db(), table, file);
                std::optional<qint64> held = index ? std::optional<qint64>(index->rows) : rowsByTable(src.db(), table);
                if (!held || *held > copied)
                    report.losses.push_back({table, held ? *held - copied : -1});
            }
        } else {
            // Without SQLite's recovery (its shell or our page table missing,
            // or stopped by its limits) a reinstallation may read more: the
            // box says so when rows are lost.
            report.withoutPageReader = !logged;
            std::vector<bool> damaged;
            int widest = 0;
            for (int t = 0; t < tables.size(); ++t) {
                progress.at(static_cast<int>(t * 100 / tables.size()));
                const QString& table = tables[t];
                QStringList columns;
                {
                    Stmt info(dst.db(), QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
                    const QByteArray name = table.toUtf8();
                    sqlite3_bind_text(info.get(), 1, name.constData(), name.size(), SQLITE_TRANSIENT);
                    int rc;
                    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
                        columns << textOf(info.get(), 0);
                    // Without its columns a table's rows would be copied empty.
                    if (rc != SQLITE_DONE || columns.isEmpty())
                        raiseJet(numberOf(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc), file);
                }
                widest = std::max(widest, static_cast<int>(columns.size()));
                RowWalk walk(src.db(), dst.db(), table, columns, file);
                walk.run();
                damaged.push_back(walk.damaged());
            }
            // The rows of table pages that a damaged page above them hides
            // from the walk, read off the pages themselves, each whole or not
            // at all, go back where an index of their table holds them. Not
            // while a log holds pages: the file's own may be older than its.
            if (!logged && std::find(damaged.begin(), damaged.end(), true) != damaged.end()) {
                std::vector<long long> roots;
                {
                    Stmt read(src.db(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE rootpage > 0"));
                    if (read.rc() != SQLITE_OK)
                        raiseJet(numberOf(read.rc()), file);
                    int rc;
                    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW)
                        roots.push_back(sqlite3_column_int64(read.get(), 0));
                    if (rc != SQLITE_DONE)
                        raiseJet(numberOf(rc), file);
                }
                if (LostLeafRows::read(canonical, roots, dst.db(), widest, file,
                                       [&](int percent) { progress.at(percent); })) {
                    progress.at(-1);
                    adoptOrphans(src.db(), dst.db(), schema, file);
                }
                exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + QLatin1String(RowRecovery::orphanTable()));
            }
            progress.at(-1);
            for (int t = 0; t < tables.size(); ++t) {
                const QString& table = tables[t];
                // A sound index also tells of rows a damaged page hid without an error.
                const std::optional<SoundIndex> index = soundIndex(src.db(), table, schema);
                if (index)
                    dropRowsNoIndexHolds(src.db(), dst.db(), table, *index, file);
                const qint64 copied = rowsIn(dst.db(), table, file);
                if (index ? index->rows > copied : damaged[static_cast<std::size_t>(t)])
                    report.losses.push_back({table, index ? index->rows - copied : -1});
            }
        }
        // The counters of AUTOINCREMENT keys as they were, so no code is drawn twice.
        {
            Stmt seq(src.db(), QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
            if (seq.rc() == SQLITE_OK) {
                Stmt put(dst.db(), QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"));
                // No AUTOINCREMENT table left in the schema: no counter to carry.
                while (put.rc() == SQLITE_OK && sqlite3_step(seq.get()) == SQLITE_ROW) {
                    sqlite3_bind_value(put.get(), 1, sqlite3_column_value(seq.get(), 0));
                    sqlite3_bind_value(put.get(), 2, sqlite3_column_value(seq.get(), 1));
                    const int rc = sqlite3_step(put.get());
                    sqlite3_reset(put.get());
                    if (rc != SQLITE_DONE)
                        raiseJet(numberOf(rc), file);
                }
            }
        }
        reachedStep(2);
        // Indexes made afresh from the rows, then what refers to the tables.
        for (const char* type : {"index", "view", "trigger"}) {
            for (const SchemaEntry& e : schema) {
                if (isLaterEntry(e, type))
                    create(e.sql);
            }
        }
        exec(QStringLiteral("COMMIT"));
    }
    source.reset();  // closed before the file is swapped
    reachedStep(3);
    progress.at(-1);
    if (!passesIntegrityCheck(work.path(), &progress))
        raiseJet(ErrCorrupt, file);
    if (!syncFile(work.path()))
        raiseJet(ErrDiskIo, path);
    checkStillAlone(path, lock);
    reachedStep(4);

    // The damaged original is kept under a second name before the repaired
    // file replaces it: a crash in between leaves it in its place.
    const QString kept = keptOriginalName(path);
    keepOriginal(path, kept);
    syncFile(fi.absolutePath());
    reachedStep(5);
    work.unlockForRename();
    const QByteArray from = QFile::encodeName(work.path());
    const QByteArray to = QFile::encodeName(fi.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0) {
        const int err = errno;
        removePlainFile(kept);
        raiseJet(err == ENOSPC ? ErrDiskFull : err == EACCES || err == EPERM ? ErrReadOnly : ErrDiskIo, path);
    }
    work.done();
    reachedStep(6);
    syncFile(fi.absolutePath());
    report.keptOriginal = kept;
    return report;
}

void Compactor::compactInPlace(const QString& path, const QString& workFile, const Working& working)
{
    const QFileInfo fi(path);
    DbLockFile lock;
    const QString canonical = takeAlone(path, workFile, lock);

    Progress progress(working);
    WorkFile work(workFile, lock);
    work.make(canonical);
    if (compactStepHook)
        compactStepHook(1);
    {
        // Read-write so that a journal left by a crash is rolled back first.
        PrivateDb src(path, SQLITE_OPEN_READWRITE);
        if (src.rc() != SQLITE_OK)
            raiseJet(numberOf(src.rc()), fi.fileName());
        progress.watch(src.db());
        int rc = readAfterOpen(src.db());
        // A damaged file is for the repair, which keeps its original: a copy
        // could pass its check with rows that a damaged page hid.
        if (rc == SQLITE_OK)
            rc = checkPages(src.db());
        if (rc == SQLITE_OK)
            rc = checkWholePages(src.db());
        sqlite3_stmt* stmt = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(src.db(), "VACUUM INTO ?1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray target = QFile::encodeName(work.path());
            sqlite3_bind_text(stmt, 1, target.constData(), target.size(), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK)
            raiseJet(numberOf(rc), fi.fileName());
    }

    progress.at(-1);
    if (!passesIntegrityCheck(work.path(), &progress))
        raiseJet(ErrCorrupt, fi.fileName());
    if (compactStepHook)
        compactStepHook(2);

    // The original stays until the checked copy takes its place in one step.
    if (!syncFile(work.path()))
        raiseJet(ErrDiskIo, path);
    checkStillAlone(path, lock);
    work.unlockForRename();
    const QByteArray from = QFile::encodeName(work.path());
    const QByteArray to = QFile::encodeName(fi.absoluteFilePath());
    if (std::rename(from.constData(), to.constData()) != 0) {
        const int err = errno;
        raiseJet(err == ENOSPC ? ErrDiskFull : err == EACCES || err == EPERM ? ErrReadOnly : ErrDiskIo, path);
    }
    work.done();
    syncFile(fi.absolutePath());
}

}  // namespace dao
