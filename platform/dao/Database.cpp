/*
 * Each call works through conn_, a connection shared with other handles, and a null conn_ is what
 * a closed handle looks like. Calls that need the file check this first and raise an error, while
 * simple queries such as path() answer with an empty value instead. Record sets are built over the
 * same connection, with this handle's read-only limit added. Schema edits follow one path: check
 * that the handle is writable, check names against the table's layout, run SQL built with
 * SchemaSql, then tell the connection so that it drops its cached layouts.
 */
#include "platform/dao/Database.h"

#include "platform/dao/Connection.h"
#include "platform/dao/JetError.h"
#include "platform/dao/QueryRecordset.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/TableInfo.h"
#include "platform/dao/TableRecordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace dao {

namespace {

// Jet's "DELETE * FROM t" and "DELETE t.* FROM t" are SQLite's "DELETE FROM t".
QString acceptJetDelete(const QString& sql)
{
    // Anchored at the start, so only the head of the statement is rewritten: "DELETE t.* FROM t
    // WHERE a = 1" becomes "DELETE FROM t WHERE a = 1". The two groups keep the caller's own
    // spelling of both words; text that does not match passes through unchanged.
    static const QRegularExpression re(QStringLiteral(R"(^(\s*DELETE)\s+(?:[A-Za-z_][A-Za-z0-9_]*\.)?\*\s+(FROM\b))"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    out.replace(re, QStringLiteral("\\1 \\2"));
    return out;
}

// Runs statements as one unit inside whatever transaction is open.
template <typename F>
void asUnit(Connection& conn, F&& body)
{
    // Outside the try: when begin() itself fails, no level was opened and there is nothing to roll
    // back.
    conn.begin();
    try {
        body();
    } catch (...) {
        // A failing rollback is swallowed so that the caller gets the body's error, which is the
        // cause, and not the one that came after it.
        try {
            conn.rollback();
        } catch (...) {
        }
        throw;
    }
    conn.commit();
}

}  // namespace

Database::Database() = default;

Database::~Database()
{
    close();
}

Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&& o) noexcept
{
    // Without this test a self-move would reset the very connection it is about to take.
    if (this != &o) {
        close();
        conn_ = std::move(o.conn_);
        readOnly_ = o.readOnly_;
    }
    return *this;
}

Database::Database(std::shared_ptr<Connection> conn, bool readOnly) : conn_(std::move(conn)), readOnly_(readOnly) {}

Database Database::create(const QString& path)
{
    return Database(Connection::acquire(path, Connection::Mode::Create, false, false), false);
}

Database Database::open(const QString& path, bool exclusive, bool readOnly)
{
    auto conn = Connection::acquire(path, Connection::Mode::Open, exclusive, readOnly);
    // The limit belongs to the handle: asking for read-only marks this one so even when the
    // connection can write.
    const bool handleReadOnly = readOnly || conn->isReadOnly();  // read before the move below
    return Database(std::move(conn), handleReadOnly);
}

bool Database::isOpen() const
{
    return conn_ != nullptr;
}

void Database::close() noexcept
{
    // Drops this handle's reference only; the connection stays open while anything else owns it.
    // readOnly_ keeps its value.
    conn_.reset();
}

QString Database::path() const
{
    return conn_ ? conn_->path() : QString();
}

bool Database::isLost() const
{
    return conn_ && conn_->isDead();
}

std::uint64_t Database::changeGeneration() const
{
    return conn_ ? conn_->changeGeneration() : 0;
}

QString Database::changedOn() const
{
    return conn_ ? conn_->changedOn() : QString();
}

void Database::compareMark()
{
    if (conn_)
        conn_->compareMark();
}

bool Database::isReadOnly() const
{
    return readOnly_;
}

const std::shared_ptr<Connection>& Database::connection() const
{
    return conn_;
}

void Database::requireOpen() const
{
    if (!conn_)
        vb::raise(91);  // object variable not set
}

void Database::requireWritable() const
{
    // First, so that a closed handle raises 91 even if it was read-only.
    requireOpen();
    if (readOnly_)
        raiseJet(ErrReadOnly);
}

std::shared_ptr<const TableInfo> Database::tableOf(const QString& tableName) const
{
    // Uses conn_ unchecked: callers go through requireOpen() or requireWritable() first.
    auto info = conn_->tableInfo(tableName);
    if (!info)
        raiseJet(ErrItemNotFound, tableName);
    return info;
}

void Database::changeSchema(const QString& sql)
{
    conn_->letGoOfHeldRead();
    {
        // The inner block ends the statement before the layouts are dropped. If run() throws,
        // schemaChanged() is not reached.
        Statement s = conn_->prepare(sql);
        s.run();
    }
    conn_->schemaChanged();
}

int Database::execute(const QString& sql, const Params& params)
{
    requireOpen();
    const QString text = acceptJetDelete(sql);
    // The engine drops a table or an index only when no other statement reads.
    if (text.trimmed().startsWith(QLatin1String("DROP"), Qt::CaseInsensitive))
        conn_->letGoOfHeldRead();
    Statement s = conn_->prepare(text);
    // Asks the compiled statement, not its text, whether it writes: a SELECT passes on a read-only
    // handle, an UPDATE is refused before it is bound or run.
    if (readOnly_ && !sqlite3_stmt_readonly(s.raw()))
        raiseJet(ErrReadOnly);
    s.bindAll(params);
    s.run();
    // SQLite keeps this count per connection, for the latest INSERT, UPDATE or DELETE, so it is
    // read before another statement can run.
    return sqlite3_changes(conn_->db());
}

Recordset Database::tableSet(const QString& tableName, bool readOnly, bool atFirst)
{
    requireOpen();
    auto info = conn_->tableInfo(tableName.trimmed());
    if (!info)
        raiseJet(ErrNoSuchTable, tableName);
    // Either side can make the set read-only, so openTableToSeek(), which passes false, still gets
    // a read-only set from a read-only handle.
    return Recordset(std::make_unique<TableRecordset>(conn_, std::move(info), readOnly || readOnly_, atFirst));
}

Recordset Database::openTable(const QString& tableName, bool readOnly)
{
    return tableSet(tableName, readOnly, true);
}

Recordset Database::openTableToSeek(const QString& tableName)
{
    return tableSet(tableName, false, false);
}

// Tries the seek on the layout already read, and repeats it inside a read scope when the file's
// schema may have changed. A result or an error of the first try counts only if the schema is
// still unchanged afterwards.
Recordset* Database::seekKeyed(const QString& tableName, const QString& indexName,
                               const std::vector<vb::Variant>& keys)
{
    requireOpen();
    if (conn_->schemaUnchangedSinceRead()) {
        // Nothing changed the file since its schema was read: the seek is the
        // only statement, unless its read finds the file changed meanwhile.
        Recordset* rs = nullptr;
        try {
            // Ends with the try block, also on a throw, so the checks below are made without it.
            Connection::TrustSchema trust(*conn_);
            // An unknown table is no error yet: null falls through to the second try, which looks
            // again and raises.
            rs = conn_->keyedReader(tableName.trimmed());
            if (rs) {
                rs->setIndex(indexName);
                rs->seek(QStringLiteral("="), keys);
            }
        } catch (const vb::VbError&) {
            // A layout changed meanwhile may fail the seek: it is tried again below.
            if (conn_->schemaUnchangedSinceRead())
                throw;
            rs = nullptr;
        }
        // "No match" needs the same proof as a row found, since a seek on an outdated layout could
        // miss.
        if (rs && conn_->schemaUnchangedSinceRead())
            return rs->noMatch() ? nullptr : rs;
    }
    // Held until the return, so the table lookup and the seek see the file in one read.
    Connection::ReadScope read(*conn_);
    Recordset* rs = conn_->keyedReader(tableName.trimmed());
    if (!rs)
        raiseJet(ErrNoSuchTable, tableName);
    rs->setIndex(indexName);
    rs->seek(QStringLiteral("="), keys);
    return rs->noMatch() ? nullptr : rs;
}

Recordset Database::openDynaset(const QString& sql, const Params& params)
{
    requireOpen();
    return Recordset(std::make_unique<QueryRecordset>(conn_, sql, params, RecordsetType::Dynaset, readOnly_));
}

Recordset Database::openSnapshot(const QString& sql, const Params& params)
{
    requireOpen();
    return Recordset(std::make_unique<QueryRecordset>(conn_, sql, params, RecordsetType::Snapshot, true));
}

QStringList Database::tableNames() const
{
    requireOpen();
    QStringList names;
    // The underscore is escaped because LIKE takes a bare one for any character: "sqlite_stat1" is
    // left out, but a user's "sqliteX1" is listed.
    Statement s = conn_->prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    while (s.step())
        names << s.columnText(0);
    return names;
}

bool Database::tableExists(const QString& tableName) const
{
    requireOpen();
    return conn_->tableInfo(tableName) != nullptr;
}

TableDef Database::tableDef(const QString& tableName) const
{
    requireOpen();
    return tableOf(tableName)->toDef();
}

void Database::createTable(const TableDef& def)
{
    requireWritable();
    if (conn_->tableInfo(def.name))
        raiseJet(ErrTableExists, def.name);
    // Built before the transaction opens, so a failure here leaves nothing to undo.
    const QStringList statements = SchemaSql::createTable(def);
    asUnit(*conn_, [&] {
        for (const QString& sql : statements) {
            Statement s = conn_->prepare(sql);
            s.run();
        }
    });
    // Reached only once all the statements are committed; a failure in the unit leaves by
    // exception.
    conn_->schemaChanged();
}

void Database::addField(const QString& tableName, const FieldDef& field)
{
    requireWritable();
    const auto info = tableOf(tableName);
    if (info->fieldIndex(field.name) >= 0)
        raiseJet(ErrFieldExists, field.name);
    changeSchema(QLatin1String("ALTER TABLE ") + SchemaSql::quote(info->name) + QLatin1String(" ADD COLUMN ") +
                 SchemaSql::columnDefinition(field, false));
}

void Database::createIndex(const QString& tableName, const IndexDef& index)
{
    requireWritable();
    const auto info = tableOf(tableName);
    if (info->index(index.name))
        raiseJet(ErrIndexExists, index.name);
    // An index naming an unknown field is refused before anything is changed, with that field in
    // the error.
    for (const QString& f : index.fields) {
        if (info->fieldIndex(f) < 0)
            raiseJet(ErrItemNotFound, f);
    }
    changeSchema(SchemaSql::createIndex(info->name, index));
}

void Database::dropIndex(const QString& tableName, const QString& indexName)
{
    requireWritable();
    const auto info = tableOf(tableName);
    // Points into info, whose shared ownership keeps it valid until the end of this method.
    const TableInfo::Index* ix = info->index(indexName);
    if (!ix)
        raiseJet(ErrItemNotFound, indexName);
    if (ix->rowid)
        raiseJet(ErrNotSupported);  // the key of the rows themselves
    changeSchema(QLatin1String("DROP INDEX ") + SchemaSql::quote(ix->physical));
}

void Database::dropTable(const QString& tableName)
{
    requireWritable();
    changeSchema(QLatin1String("DROP TABLE ") + SchemaSql::quote(tableOf(tableName)->name));
}

void Database::beginTrans()
{
    requireOpen();
    conn_->begin();
}

void Database::commitTrans()
{
    requireOpen();
    conn_->commit();
}

void Database::rollback()
{
    requireOpen();
    conn_->rollback();
}

int Database::transactionDepth() const
{
    // Answers 0 on a closed handle, where the three calls above raise 91.
    return conn_ ? conn_->depth() : 0;
}

}  // namespace dao
