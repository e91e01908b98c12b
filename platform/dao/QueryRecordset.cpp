/*
 * Reads a query's rows one step at a time, keeps those still needed in memory, and writes changes
 * back by row id when the columns come from one table with its key. Rows are numbered from the
 * start of the result; dropped_ counts those let go of at the front, so cur_ stays valid as they
 * go. Moves go through nextLive, which has reach call fetch until the row is there. While stmt_ is
 * open the set is registered as a reader with the connection, and the newest row's values may
 * still sit in the statement, marked pending.
 */
#include "platform/dao/QueryRecordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/JetError.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TableInfo.h"
#include "platform/dao/ValueCodec.h"
#include "platform/vb/Variant.h"

#include <QStringList>
#include <sqlite3.h>

namespace dao {

QueryRecordset::QueryRecordset(std::shared_ptr<Connection> conn, const QString& sql, const Params& params,
                               RecordsetType type, bool readOnly)
    : RecordsetImpl(std::move(conn), readOnly || type == RecordsetType::Snapshot), type_(type), sql_(sql),
      params_(params)
{
    stmt_.emplace(conn_->prepare(sql));
    Statement& s = *stmt_;
    if (!sqlite3_stmt_readonly(s.raw()))
        raiseJet(ErrSyntax, sql);  // a record set reads; writes go through execute
    s.bindAll(params);
    sqlite3_stmt* stmt = s.raw();
    const int n = sqlite3_column_count(stmt);

    // Where each column comes from; one source table with its key makes the set updatable.
    std::vector<Field> fields(n);
    QString source;
    bool oneTable = type == RecordsetType::Dynaset;
    for (int c = 0; c < n; ++c) {
        Field& f = fields[c];
        f.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* decl = sqlite3_column_decltype(stmt, c);
        f.type = decl ? ValueCodec::typeOfDeclared(QString::fromUtf8(decl), &f.size) : FieldType::Unknown;
        // An expression has no source table and does not count against oneTable: id, name and
        // price * 2 selected from one table still make an updatable set.
        const char* tbl = sqlite3_column_table_name(stmt, c);
        if (tbl) {
            const QString t = QString::fromUtf8(tbl);
            if (source.isEmpty())
                source = t;
            else if (source.compare(t, Qt::CaseInsensitive) != 0)
                oneTable = false;
        }
    }
    if (oneTable && !source.isEmpty()) {
        auto info = conn_->tableInfo(source);
        if (info && info->rowidField >= 0) {
            int keyCount = 0;
            for (int c = 0; c < n; ++c) {
                const char* origin = sqlite3_column_origin_name(stmt, c);
                if (!origin)
                    continue;
                const int o = info->fieldIndex(QString::fromUtf8(origin));
                fields[c].tableOrdinal = o;
                if (o == info->rowidField) {
                    keyColumn_ = c;
                    ++keyCount;
                }
            }
            // The key must appear exactly once: without it a row could not be found again for
            // writing, and with two it would be open which column gives the row id.
            if (keyCount == 1)
                table_ = info;
        }
    }
    if (!table_) {
        // A set that cannot be written still reads; its fields are not updatable.
        keyColumn_ = -1;
        // The loop above may have filled in ordinals before the key count turned out wrong, so
        // they are undone here. With keyColumn_ at -1, fetch reads no row ids.
        for (Field& f : fields)
            f.tableOrdinal = -1;
    }
    for (const Field& f : fields)
        types_.push_back(f.type);
    setFields(std::move(fields));

    // Registered before the first fetch, because a fetch that finds no further row takes the set
    // off the readers again.
    conn_->addReader(this);
    cur_ = 0;
    bool any = false;
    try {
        any = reach(0);
    } catch (...) {
        // No destructor runs for a set whose construction fails: the
        // connection must not keep it as a reader.
        conn_->removeReader(this);
        throw;
    }
    if (!any) {
        cur_ = -1;
        bof_ = eof_ = true;
    } else {
        bof_ = eof_ = false;
    }
}

QueryRecordset::~QueryRecordset()
{
    if (stmt_)
        conn_->removeReader(this);
}

bool QueryRecordset::fetch()
{
    if (!stmt_)
        return false;
    // The row the statement sits on is read before it moves on.
    if (!rows_.empty() && rows_.back().pending)
        readPending();
    if (!stmt_->step()) {
        stmt_.reset();
        conn_->removeReader(this);
        return false;
    }
    Row& row = rows_.emplace_back();
    // A row let go of lends its storage: a forward walk allocates no row per step.
    row.values.swap(spare_);
    row.values.resize(types_.size());
    // Its values are read when asked for: a reader that copies them into its
    // own storage reads them from the statement once, with no copy in between.
    row.pending = true;
    // One set of flags is enough, as only the newest row can be pending. A lent buffer still holds
    // the old row's values, so values[c] of a pending row counts only where decoded_[c] is set.
    decoded_.assign(types_.size(), 0);
    if (keyColumn_ >= 0)
        row.rowid = sqlite3_column_int64(stmt_->raw(), keyColumn_);
    return true;
}

void QueryRecordset::readPending()
{
    Row& row = rows_.back();
    sqlite3_stmt* stmt = stmt_->raw();
    const std::size_t n = types_.size();
    for (std::size_t c = 0; c < n; ++c) {
        if (!decoded_[c])
            row.values[c] = ValueCodec::read(stmt, static_cast<int>(c), types_[c]);
    }
    row.pending = false;
}

const std::vector<vb::Variant>& QueryRecordset::currentValues() const
{
    if (at(cur_).pending)
        const_cast<QueryRecordset*>(this)->readPending();
    return at(cur_).values;
}

const vb::Variant& QueryRecordset::currentValue(int ordinal) const
{
    Row& row = const_cast<QueryRecordset*>(this)->at(cur_);
    const auto c = static_cast<std::size_t>(ordinal);
    if (row.pending && !decoded_[c]) {
        row.values[c] = ValueCodec::read(stmt_->raw(), ordinal, types_[c]);
        decoded_[c] = 1;
    }
    return row.values[c];
}

// Fills into, which needs a slot for each ordinal, straight from the statement without keeping the
// values in the row. False means nothing was written: there is no current row, or its values are
// in rows_ already and currentValues gives them. A negative ordinal leaves its slot untouched.
bool QueryRecordset::readDirect(const std::vector<int>& ordinals, vb::Variant* into) const
{
    if (!hasCurrent() || !at(cur_).pending)
        return false;
    sqlite3_stmt* stmt = stmt_->raw();
    const std::vector<vb::Variant>& values = at(cur_).values;
    for (std::size_t i = 0; i < ordinals.size(); ++i) {
        const int c = ordinals[i];
        if (c < 0)
            continue;
        const auto k = static_cast<std::size_t>(c);
        into[i] = decoded_[k] ? values[k] : ValueCodec::read(stmt, c, types_[k]);
    }
    return true;
}

bool QueryRecordset::reach(int i)
{
    while (i >= end())
        if (!fetch())
            return false;
    return true;
}

void QueryRecordset::fetchAll()
{
    while (fetch()) {
    }
}

void QueryRecordset::finishReading()
{
    // Called by the connection, which forgets this reader itself.
    if (!stmt_)
        return;
    if (dropped_ > 0)
        readFromStart();  // the rows let go of are still the same until the statement ends
    while (stmt_ && fetch()) {
    }
}

void QueryRecordset::readFromStart()
{
    // Cleared even when nothing has been dropped yet, so that dropBefore keeps all rows from here
    // on.
    forwardOnly_ = false;
    if (dropped_ == 0)
        return;
    // A second statement over the same read: nothing has changed since the first began.
    Statement again = conn_->prepare(sql_);
    again.bindAll(params_);
    std::deque<Row> before;
    sqlite3_stmt* stmt = again.raw();
    const int n = static_cast<int>(types_.size());
    for (int k = 0; k < dropped_ && again.step(); ++k) {
        Row& row = before.emplace_back();
        row.values.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c)
            row.values.push_back(ValueCodec::read(stmt, c, types_[static_cast<std::size_t>(c)]));
        if (keyColumn_ >= 0)
            row.rowid = sqlite3_column_int64(stmt, keyColumn_);
    }
    // Pushed from last to first so that they end up in order: rows 0, 1 and 2 go in as 2, 1, 0.
    // rows_ then begins at row 0 again, which is what a dropped_ of 0 says.
    for (auto it = before.rbegin(); it != before.rend(); ++it)
        rows_.push_front(std::move(*it));
    dropped_ = 0;
}

void QueryRecordset::dropBefore(int i)
{
    // Only a read-only set that has not moved back, while its read is still open.
    if (!forwardOnly_ || !stmt_ || !readOnly_)
        return;
    // Row numbers do not shift, since dropped_ grows by one for each row removed: dropBefore(5)
    // leaves rows 0 to 4 gone and dropped_ at 5. The storage of the last one removed stays in
    // spare_ for fetch.
    while (dropped_ < i && !rows_.empty()) {
        spare_.swap(rows_.front().values);
        rows_.pop_front();
        ++dropped_;
    }
}

bool QueryRecordset::hasCurrent() const
{
    return cur_ >= dropped_ && cur_ < end() && !at(cur_).deleted && !bof_ && !eof_;
}

// Gives the first row that is not deleted, starting at from and going by step. Going back past the
// first row gives -1, going forward past the last gives the number just behind it. With rows 3 and
// 4 deleted, nextLive(3, 1) gives 5 if there is such a row.
int QueryRecordset::nextLive(int from, int step)
{
    if (from < dropped_ && from >= 0)
        readFromStart();
    int i = from;
    while (i >= 0 && reach(i) && at(i).deleted)
        i += step;
    return i;
}

void QueryRecordset::moveFirst()
{
    dropEdit();
    cur_ = nextLive(0, 1);
    bof_ = eof_ = cur_ >= end();
    if (eof_)
        cur_ = -1;
}

void QueryRecordset::moveLast()
{
    dropEdit();
    forwardOnly_ = false;
    fetchAll();
    cur_ = nextLive(end() - 1, -1);
    bof_ = eof_ = cur_ < 0;
}

void QueryRecordset::moveNext()
{
    dropEdit();
    if (eof_)
        raiseJet(ErrNoCurrentRecord);
    // A row left behind whose values were never asked for is let go of unread.
    if (forwardOnly_ && readOnly_ && stmt_ && cur_ >= dropped_ && cur_ == end() - 1 && at(cur_).pending)
        dropBefore(cur_ + 1);
    // If the row left behind was dropped unread, rows_ is empty here, and fetch has no pending
    // values to save before it steps.
    cur_ = nextLive(cur_ + 1, 1);
    if (cur_ >= end()) {
        cur_ = end();
        eof_ = true;
    }
    bof_ = false;
    dropBefore(cur_);
}

void QueryRecordset::movePrevious()
{
    dropEdit();
    if (bof_)
        raiseJet(ErrNoCurrentRecord);
    cur_ = nextLive(cur_ - 1, -1);
    if (cur_ < 0) {
        cur_ = -1;
        bof_ = true;
    }
    eof_ = false;
}

// Costs a full read that stays in memory: dropped rows are brought back and the rest fetched, as
// deleted rows must be left out one by one.
int QueryRecordset::recordCount()
{
    readFromStart();
    fetchAll();
    int n = 0;
    for (const Row& r : rows_)
        n += r.deleted ? 0 : 1;
    return n;
}

void QueryRecordset::newRowValues(std::vector<vb::Variant>& into) const
{
    into.clear();
    for (int c = 0; c < fieldCount(); ++c) {
        const int o = field(c).tableOrdinal;
        const vb::Variant& d = o >= 0 ? table_->fields[o].defaultValue : vb::Variant();
        into.push_back(d.isEmpty() ? vb::Variant::null() : d);
    }
}

// Reads the stored row by its row id and overwrites the values that come from the table; computed
// columns keep what they had. False, with the stored values not taken over, when no such row
// exists.
bool QueryRecordset::reread(Row& row)
{
    if (row.pending)
        readPending();  // only the last row fetched is pending: this one
    QStringList cols;
    std::vector<int> which;
    for (int c = 0; c < fieldCount(); ++c) {
        if (field(c).tableOrdinal >= 0) {
            cols << SchemaSql::quote(table_->fields[field(c).tableOrdinal].name);
            which.push_back(c);
        }
    }
    Statement s = conn_->prepare(QLatin1String("SELECT ") + cols.join(QLatin1String(", ")) + QLatin1String(" FROM ") +
                                 SchemaSql::quote(table_->name) + QLatin1String(" WHERE rowid = ?1"));
    s.bindInt(1, row.rowid);
    if (!s.step())
        return false;
    row.values.resize(fieldCount());
    for (int k = 0; k < static_cast<int>(which.size()); ++k)
        row.values[which[k]] = ValueCodec::read(s.raw(), k, field(which[k]).type);
    return true;
}

void QueryRecordset::refreshForEdit()
{
    if (!reread(at(cur_))) {
        // Marked before the error is raised, so that later moves pass over the row.
        at(cur_).deleted = true;
        raiseJet(ErrRecordDeleted);
    }
}

void QueryRecordset::insertRow(const std::vector<vb::Variant>& values)
{
    const int alias = table_->rowidField;
    QStringList cols;
    QStringList marks;
    std::vector<int> which;
    bool keyGiven = false;
    for (int c = 0; c < fieldCount(); ++c) {
        const int o = field(c).tableOrdinal;
        if (o < 0)
            continue;
        if (o == alias && !values[c].isNull())
            keyGiven = true;
        which.push_back(c);
        cols << SchemaSql::quote(table_->fields[o].name);
        marks << SchemaSql::placeholder(static_cast<int>(which.size()));
    }
    // A null key is accepted only where the table numbers its rows itself; SQLite then puts a new
    // row id in its place.
    if (!keyGiven && !table_->fields[alias].autoIncrement)
        raiseJet(ErrNullKey);
    Statement s = conn_->prepare(QLatin1String("INSERT INTO ") + SchemaSql::quote(table_->name) + QLatin1String(" (") +
                                 cols.join(QLatin1String(", ")) + QLatin1String(") VALUES (") +
                                 marks.join(QLatin1String(", ")) + QLatin1Char(')'));
    for (int k = 0; k < static_cast<int>(which.size()); ++k)
        s.bind(k + 1, values[which[k]]);
    s.run();
    Row row;
    row.rowid = sqlite3_last_insert_rowid(conn_->db());
    row.values = values;
    // Takes over what SQLite stored, which can differ from what was given, as with a key it
    // assigned. The row joins at the end of the set, whatever the query's order.
    reread(row);
    rows_.push_back(std::move(row));
    // The position stays; one after the end stays after the end.
    if (eof_ && !bof_)
        cur_ = end();
}

void QueryRecordset::updateRow(std::vector<vb::Variant>& values, const std::vector<bool>& dirty)
{
    QStringList sets;
    std::vector<int> which;
    for (int c = 0; c < fieldCount(); ++c) {
        if (!dirty[c])
            continue;
        if (field(c).tableOrdinal == table_->rowidField && values[c].isNull())
            raiseJet(ErrNullKey);
        which.push_back(c);
        // A dirty field must belong to the table, as its ordinal is used as an index here. Two
        // dirty fields take parameters 1 and 2, and the row id then takes 3.
        sets << SchemaSql::quote(table_->fields[field(c).tableOrdinal].name) + QLatin1String(" = ") +
                    SchemaSql::placeholder(static_cast<int>(which.size()));
    }
    currentValues();
    Row& row = at(cur_);
    if (!which.empty()) {
        Statement s = conn_->prepare(QLatin1String("UPDATE ") + SchemaSql::quote(table_->name) + QLatin1String(" SET ") +
                                     sets.join(QLatin1String(", ")) + QLatin1String(" WHERE rowid = ") +
                                     SchemaSql::placeholder(static_cast<int>(which.size()) + 1));
        for (int k = 0; k < static_cast<int>(which.size()); ++k)
            s.bind(k + 1, values[which[k]]);
        // The old row id finds the row even when its key is being changed. The new one is stored
        // only after the UPDATE, so that reread and later writes find the row.
        s.bindInt(static_cast<int>(which.size()) + 1, row.rowid);
        s.run();
        if (sqlite3_changes(conn_->db()) == 0) {
            // Deleted through another handle since Edit: the edit is not lost silently.
            row.deleted = true;
            raiseJet(ErrRecordDeleted);
        }
        if (dirty[keyColumn_])
            row.rowid = values[keyColumn_].intValue();
    }
    row.values.swap(values);
    reread(row);
}

void QueryRecordset::deleteRow()
{
    Statement s = conn_->prepare(QLatin1String("DELETE FROM ") + SchemaSql::quote(table_->name) +
                                 QLatin1String(" WHERE rowid = ?1"));
    s.bindInt(1, at(cur_).rowid);
    s.run();
    // The row keeps its place in rows_, so the numbers of the others do not shift. Until the next
    // move hasCurrent gives false.
    at(cur_).deleted = true;
}

}  // namespace dao
