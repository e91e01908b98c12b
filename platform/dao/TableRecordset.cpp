/*
 * Serves a table's moves, seeks and edits with SQL that mostly finds one row by its key. Rows are
 * ordered by the current index's fields and then the rowid, so key_ holds the place even after its
 * row is deleted. Moves and seeks go through findEqual, findAfter and findBefore to fetchSql,
 * which hands a found row to load or loadKeys. Inside a transaction the values may stay unread,
 * and the set is then registered with the connection until they are read or dropped. Query texts
 * sit in a Plan shared per table definition and thread; setKeyParts must run before the first
 * query and after index_ changes.
 */
#include "platform/dao/TableRecordset.h"

#include "platform/dao/Connection.h"
#include "platform/dao/JetError.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/Statement.h"
#include "platform/dao/ValueCodec.h"
#include "platform/vb/Variant.h"

#include <QStringList>
#include <sqlite3.h>

#include <algorithm>
#include <unordered_map>

namespace dao {

namespace {

using Raw = TableRecordset::Raw;

// "a = ?n, b = ?n+1, ..." for the dirty fields, their placeholders after the
// first `after`; cols gets the fields in that order.
QString setClause(const std::vector<TableInfo::Field>& fields, const std::vector<bool>& dirty, int after,
                  std::vector<int>& cols)
{
    // With after 2 and fields 1 and 3 dirty, cols becomes {1, 3} and the text is "b = ?3, d = ?4".
    // With nothing dirty both stay empty, which the callers take as nothing to write.
    QStringList sets;
    for (int i = 0; i < static_cast<int>(dirty.size()); ++i) {
        if (!dirty[i])
            continue;
        cols.push_back(i);
        sets << SchemaSql::quote(fields[i].name) + QLatin1String(" = ") +
                    SchemaSql::placeholder(after + static_cast<int>(cols.size()));
    }
    return sets.join(QLatin1String(", "));
}

// The class is that of the stored value, not of the field, since SQLite lets one column hold
// several. Text is copied with its byte length because SQLite's pointer does not outlive the next
// step or reset.
Raw rawOfColumn(sqlite3_stmt* stmt, int col)
{
    Raw r;
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL: break;
    case SQLITE_INTEGER:
        r.kind = 1;
        r.i = sqlite3_column_int64(stmt, col);
        break;
    case SQLITE_FLOAT:
        r.kind = 2;
        r.d = sqlite3_column_double(stmt, col);
        break;
    default:
        r.kind = 3;
        r.text = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                            sqlite3_column_bytes(stmt, col));
        break;
    }
    return r;
}

// The same classes as ValueCodec::bind gives the value.
Raw rawOfValue(const vb::Variant& v)
{
    Raw r;
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: break;
    case vb::VarType::Boolean:
        r.kind = 1;
        // True is -1, so in ascending order the True rows come before the False ones.
        r.i = v.boolValue() ? -1 : 0;
        break;
    case vb::VarType::Byte:
    case vb::VarType::Integer:
    case vb::VarType::Long:
        r.kind = 1;
        r.i = v.intValue();
        break;
    case vb::VarType::Single:
    case vb::VarType::Double:
    case vb::VarType::Date:
        r.kind = 2;
        r.d = v.doubleValue();
        break;
    case vb::VarType::Currency:
        r.kind = 2;
        r.d = v.currencyValue().toDouble();
        break;
    case vb::VarType::String:
        r.kind = 3;
        r.text = v.stringValue().toUtf8();
        break;
    }
    return r;
}

// Two conditions joined by AND; the first may be empty.
QString andAlso(const QString& first, const QString& second)
{
    return first.isEmpty() ? second : first + QLatin1String(" AND ") + second;
}

// SQLITE_TRANSIENT makes SQLite copy the text. Moves bind from key_, which load overwrites while
// the statement may stay open in held_, so the statement must not point into the Raw.
void bindRaw(sqlite3_stmt* stmt, int index1, const Raw& r)
{
    switch (r.kind) {
    case 1: sqlite3_bind_int64(stmt, index1, r.i); break;
    case 2: sqlite3_bind_double(stmt, index1, r.d); break;
    case 3: sqlite3_bind_text(stmt, index1, r.text.constData(), r.text.size(), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(stmt, index1); break;
    }
}

}  // namespace

std::shared_ptr<TableRecordset::Plan> TableRecordset::planFor(const std::shared_ptr<const TableInfo>& info)
{
    // By the definition's address; the weak reference tells a reused address apart.
    thread_local std::unordered_map<const TableInfo*, std::pair<std::weak_ptr<const TableInfo>, std::shared_ptr<Plan>>>
        plans;
    // An entry counts only while its weak reference still locks to this very definition; otherwise
    // the plan is rebuilt and replaces the stale entry below.
    auto it = plans.find(info.get());
    if (it != plans.end() && it->second.first.lock() == info)
        return it->second.second;
    // Past 256 entries the expired ones are dropped. Plans of live definitions stay, so the map
    // can still be larger than that afterwards.
    if (plans.size() > 256) {
        for (auto p = plans.begin(); p != plans.end();)
            p = p->second.first.expired() ? plans.erase(p) : std::next(p);
    }
    auto plan = std::make_shared<Plan>();
    QStringList cols;
    QStringList marks;
    // The rowid is column 0 of the row queries, so field i is read from column i + 1 wherever
    // select is used.
    cols << QStringLiteral("rowid");
    std::vector<Field> fields;
    for (int i = 0; i < static_cast<int>(info->fields.size()); ++i) {
        const TableInfo::Field& f = info->fields[i];
        fields.push_back(Field{f.name, f.type, f.size, i});
        cols << SchemaSql::quote(f.name);
        marks << SchemaSql::placeholder(i + 1);
        const QString key = f.name.toUpper();
        // Names are looked up in upper case; if two fields differ just in case, the first keeps
        // the entry.
        if (!plan->ordinals.contains(key))
            plan->ordinals.insert(key, i);
    }
    plan->fields = std::make_shared<const std::vector<Field>>(std::move(fields));
    plan->table = SchemaSql::quote(info->name);
    plan->select = QLatin1String("SELECT ") + cols.join(QLatin1String(", ")) + QLatin1String(" FROM ") + plan->table;
    // The insert names the fields alone. Its placeholders run from ?1 in field order, which is how
    // insertRow binds them.
    cols.removeFirst();
    plan->insertSql = QLatin1String("INSERT INTO ") + plan->table + QLatin1String(" (") +
                      cols.join(QLatin1String(", ")) + QLatin1String(") VALUES (") + marks.join(QLatin1String(", ")) +
                      QLatin1Char(')');
    plan->byRowidSql = plan->select + QLatin1String(" WHERE rowid = ?1 LIMIT 1");
    for (int i = 0; i < static_cast<int>(info->fields.size()); ++i)
        plan->maxSql << QString();
    for (const TableInfo::Field& f : info->fields)
        plan->newRow.push_back(f.defaultValue.isEmpty() ? vb::Variant::null() : f.defaultValue);
    // One slot per index plus slot 0 for no index. The vector must not be resized later: order_
    // and the cached key updates hold pointers into it.
    plan->orders.resize(info->indexes.size() + 1);
    plans[info.get()] = {info, plan};
    return plan;
}

// plan_ is built from info_, and the text members are references into plan_, so the member order
// in the class matters. setKeyParts comes before moveFirst because order_ is null until then.
TableRecordset::TableRecordset(std::shared_ptr<Connection> conn, std::shared_ptr<const TableInfo> info,
                               bool readOnly, bool atFirst)
    : RecordsetImpl(std::move(conn), readOnly), info_(std::move(info)), plan_(planFor(info_)),
      table_(plan_->table), select_(plan_->select), insertSql_(plan_->insertSql), byRowidSql_(plan_->byRowidSql)
{
    setFields(plan_->fields, plan_->ordinals);
    setKeyParts();
    if (atFirst)
        moveFirst();
}

TableRecordset::~TableRecordset()
{
    // Takes the set off the connection's readers, which would otherwise still refer to a destroyed
    // object.
    setPending(false);
}

RecordsetType TableRecordset::type() const
{
    return RecordsetType::Table;
}

// Points order_ at the current index's slot and fills it on first use. For an index on fields 2
// and 0, parts is {2, 0, -1}, and equal holds four conditions, from the empty one up to all three
// parts. For the rowid key, or without an index, parts is just {-1}.
void TableRecordset::setKeyParts()
{
    KeyOrder& o = plan_->orders[index_ ? static_cast<std::size_t>(index_ - info_->indexes.data()) + 1 : 0];
    order_ = &o;
    if (!o.parts.empty())
        return;
    if (index_ && !index_->rowid)
        o.parts = index_->fields;
    // Rows with equal keys keep the order of their rowids.
    o.parts.push_back(-1);
    QStringList desc;
    QStringList keyCols;
    o.equal << QString();
    for (const int f : o.parts) {
        o.exprs << (f < 0 ? QStringLiteral("rowid") : SchemaSql::quote(info_->fields[f].name));
        desc << o.exprs.back() + QLatin1String(" DESC");
        if (f >= 0)
            keyCols << o.exprs.back();
        // IS rather than "=", so a bound Null matches Null rows. The part's expression was
        // appended just above, so exprs.size() is its placeholder number.
        o.equal << andAlso(o.equal.back(),
                           o.exprs.back() + QLatin1String(" IS ") + SchemaSql::placeholder(static_cast<int>(o.exprs.size())));
    }
    o.asc = QLatin1String(" ORDER BY ") + o.exprs.join(QLatin1String(", ")) + QLatin1String(" LIMIT 1");
    o.desc = QLatin1String(" ORDER BY ") + desc.join(QLatin1String(", ")) + QLatin1String(" LIMIT 1");
    // Moves and seeks "=" are most of the calls: their text is not rebuilt per call.
    for (int d = 0; d < 2; ++d) {
        for (int k = 0; k < static_cast<int>(o.equal.size()); ++k) {
            QString sql = select_;
            if (k > 0)
                sql += QLatin1String(" WHERE ") + o.equal[k];
            o.eqSql[d] << sql + (d ? o.desc : o.asc);
        }
    }
    // The rowid leads and is not repeated at the end, so key part p sits in column p + 1, as
    // loadKeys expects.
    keyCols.prepend(QStringLiteral("rowid"));
    o.keySelect = QLatin1String("SELECT ") + keyCols.join(QLatin1String(", ")) + QLatin1String(" FROM ") + table_;
    for (QStringList* l : {&o.after, &o.afterNull, &o.before, &o.beforeNull, &o.afterKeys, &o.afterNullKeys,
                           &o.beforeKeys, &o.beforeNullKeys}) {
        // An empty string marks a query not made yet. The slots must exist up front, because the
        // find methods index them by level.
        for (int k = 0; k < static_cast<int>(o.parts.size()); ++k)
            *l << QString();
    }
}

// A move's query, kept in `slot` once made: moves query the same few texts over and over.
template <class Where>
const QString& TableRecordset::cachedQuery(QString& slot, Where&& where, bool descending, bool keysOnly) const
{
    // The condition is put together just on the first call. The text depends on the index, the
    // level and keysOnly, never on key values, so sets sharing the plan can reuse it.
    if (slot.isEmpty())
        slot = (keysOnly ? order_->keySelect : select_) + QLatin1String(" WHERE ") + where() + (descending ? order_->desc : order_->asc);
    return slot;
}

// On a miss the position is left as it was, which lets findAfter and findBefore try several
// queries with key_ itself as the binds. The caller clears the position once they have all failed.
bool TableRecordset::fetchSql(const QString& sql, const std::vector<Raw>& binds, bool keysOnly, int count)
{
    held_.reset();  // the row left behind is not read; its statement may serve this query
    Statement s = conn_->prepare(sql);
    const int n = count < 0 ? static_cast<int>(binds.size()) : count;
    for (int i = 0; i < n; ++i)
        bindRaw(s.raw(), i + 1, binds[i]);
    if (!s.step())
        return false;
    if (keysOnly)
        loadKeys(s);
    else
        load(s);
    return true;
}

void TableRecordset::setPending(bool pending)
{
    // Clearing drops the held statement even when the flag was not set. The connection is told on
    // a change alone, so addReader and removeReader stay paired.
    if (!pending)
        held_.reset();
    if (pending == pending_)
        return;
    pending_ = pending;
    if (pending)
        conn_->addReader(this);
    else
        conn_->removeReader(this);
}

bool TableRecordset::moveKeysOnly() const
{
    // While rows go unread, loadKeys leaves used_ false, so a run of moves keeps fetching keys.
    // The first read sets used_, and the next move loads a full row again.
    return !used_ && state_ == State::OnRow && conn_->writeStamp().transaction != 0;
}

// The key columns are the rowid, then the key parts but the rowid in order.
void TableRecordset::loadKeys(Statement& s)
{
    sqlite3_stmt* stmt = s.raw();
    rowid_ = sqlite3_column_int64(stmt, 0);
    key_.resize(parts().size());
    // For parts {2, 0, -1} this reads columns 1, 2 and 0, where load reads 3, 1 and 0 from the
    // full row.
    for (int p = 0; p < static_cast<int>(parts().size()); ++p)
        key_[p] = rawOfColumn(stmt, parts()[p] < 0 ? 0 : p + 1);
    state_ = State::OnRow;
    bof_ = eof_ = false;
    stamp_ = conn_->writeStamp();
    setPending(true);
}

// Completes row_ in one of two ways: from the held statement, skipping fields already decoded, or,
// after a keys-only move or an update of an unread row, with a new query by rowid. Either way the
// set stops being pending.
void TableRecordset::loadValues()
{
    const int n = fieldCount();
    if (held_) {
        for (int i = 0; i < n; ++i) {
            if (!decoded_[static_cast<std::size_t>(i)])
                row_[i] = ValueCodec::read(held_->raw(), i + 1, info_->fields[i].type);
        }
        // Comes after the loop because it closes the statement the loop reads from.
        setPending(false);
        return;
    }
    setPending(false);
    Statement s = conn_->prepare(byRowidSql_);
    s.bindInt(1, rowid_);
    // Read in the transaction the move was made in, before any write: the row is there.
    if (!s.step())
        raiseJet(ErrRecordDeleted);
    row_.resize(n);
    for (int i = 0; i < n; ++i)
        row_[i] = ValueCodec::read(s.raw(), i + 1, info_->fields[i].type);
}

void TableRecordset::finishReading()
{
    // Ends in removeReader for this set, from inside this call.
    loadValues();
}

// Reads the rest of the row if it is pending, hence the const_cast in a const method. Setting
// used_ makes the next move fetch whole rows.
const std::vector<vb::Variant>& TableRecordset::currentValues() const
{
    if (pending_)
        const_cast<TableRecordset*>(this)->loadValues();
    used_ = true;
    return row_;
}

const vb::Variant& TableRecordset::currentValue(int ordinal) const
{
    // Without a held statement there is no single column to read, so the whole row is brought in.
    // With one, just this field is decoded and the row stays pending.
    if (!held_)
        return currentValues()[ordinal];
    used_ = true;
    const auto c = static_cast<std::size_t>(ordinal);
    if (!decoded_[c]) {
        const_cast<TableRecordset*>(this)->row_[c] = ValueCodec::read(held_->raw(), ordinal + 1, info_->fields[c].type);
        decoded_[c] = 1;
    }
    return row_[c];
}

void TableRecordset::load(Statement& s)
{
    used_ = false;
    sqlite3_stmt* stmt = s.raw();
    rowid_ = sqlite3_column_int64(stmt, 0);
    // key_ may be the vector the query was bound from. It can be overwritten here because the
    // binds are done and the find methods return at once on success.
    key_.resize(parts().size());
    for (int p = 0; p < static_cast<int>(parts().size()); ++p)
        key_[p] = rawOfColumn(stmt, parts()[p] < 0 ? 0 : parts()[p] + 1);
    state_ = State::OnRow;
    bof_ = eof_ = false;
    stamp_ = conn_->writeStamp();
    if (stamp_.transaction == 0) {
        // Outside a transaction no statement stays open between calls: it would hold the file's read lock.
        setPending(false);
        const int n = fieldCount();
        row_.resize(n);
        for (int i = 0; i < n; ++i)
            row_[i] = ValueCodec::read(stmt, i + 1, info_->fields[i].type);
        return;
    }
    // In a transaction the values stay in the statement until asked for (or
    // until the connection writes or ends the transaction, which reads them first).
    setPending(true);
    // The statement moves out of fetchSql's local variable and stays on its row until held_ is
    // reset.
    held_.emplace(std::move(s));
    row_.resize(static_cast<std::size_t>(fieldCount()));
    decoded_.assign(row_.size(), 0);
}

// Copies fields straight from the held statement and returns false when there is none, so the
// caller must then get them another way. row_ and decoded_ are left alone, and a negative ordinal
// leaves its place in into untouched.
bool TableRecordset::readDirect(const std::vector<int>& ordinals, vb::Variant* into) const
{
    if (!held_ || state_ != State::OnRow)
        return false;
    sqlite3_stmt* stmt = held_->raw();
    for (std::size_t i = 0; i < ordinals.size(); ++i) {
        const int c = ordinals[i];
        if (c < 0)
            continue;
        const auto k = static_cast<std::size_t>(c);
        into[i] = decoded_[k] ? row_[k] : ValueCodec::read(stmt, c + 1, info_->fields[c].type);
    }
    used_ = true;
    return true;
}

bool TableRecordset::fetchByRowid(std::int64_t rowid)
{
    Raw r;
    r.kind = 1;
    r.i = rowid;
    return fetchSql(byRowidSql_, {r});
}

// Both flags mean an empty table, one alone means past that end. Neither means no current row at
// all, as after a failed seek, and moveNext and movePrevious then raise.
void TableRecordset::clearPosition(bool bof, bool eof)
{
    setPending(false);
    state_ = State::None;
    bof_ = bof;
    eof_ = eof;
}

bool TableRecordset::findEqual(const std::vector<Raw>& key, bool descending)
{
    // The key's length picks the query, so a shorter key matches on its leading parts. Among equal
    // rows, ascending takes the first and descending the last.
    return fetchSql(order_->eqSql[descending ? 1 : 0][static_cast<int>(key.size())], key);
}

// The first row whose key is above (or, inclusive, at) the given key prefix, in
// index order with Nulls lowest. Level by level from the last key part, so each
// query is an equality prefix plus one range on the index.
bool TableRecordset::findAfter(const std::vector<Raw>& key, bool inclusive, bool keysOnly)
{
    // Rows at the key sort before those above it, so they are tried first.
    if (inclusive && findEqual(key, false))
        return true;
    // Each query binds a leading part of the key itself: a move copies no key.
    for (int level = static_cast<int>(key.size()) - 1; level >= 0; --level) {
        // For key (5, 12) on one field and the rowid, level 1 asks for field IS 5 AND rowid > 12,
        // then level 0 for field > 5. The deeper level must go first, as its rows are nearer.
        KeyOrder& o = *order_;
        // Nothing compares greater than NULL in SQL, so the rows above a Null part are asked for
        // with IS NOT NULL. That query has no placeholder for the part itself, so one bind fewer
        // is passed.
        if (key[level].kind == 0) {
            const QString& sql = cachedQuery(
                (keysOnly ? o.afterNullKeys : o.afterNull)[level],
                [&] { return andAlso(o.equal[level], partExpr(level) + QLatin1String(" IS NOT NULL")); }, false,
                keysOnly);
            if (fetchSql(sql, key, keysOnly, level))
                return true;
        } else {
            const QString& sql = cachedQuery(
                (keysOnly ? o.afterKeys : o.after)[level],
                [&] { return andAlso(o.equal[level], partExpr(level) + QLatin1String(" > ") + SchemaSql::placeholder(level + 1)); },
                false, keysOnly);
            if (fetchSql(sql, key, keysOnly, level + 1))
                return true;
        }
    }
    return false;
}

// The last row whose key is below (or, inclusive, at) the given key prefix.
bool TableRecordset::findBefore(const std::vector<Raw>& key, bool inclusive, bool keysOnly)
{
    if (inclusive && findEqual(key, true))
        return true;
    for (int level = static_cast<int>(key.size()) - 1; level >= 0; --level) {
        if (key[level].kind == 0)
            continue;  // nothing sorts below Null
        KeyOrder& o = *order_;
        const QString& prefix = o.equal[level];
        if (fetchSql(cachedQuery(
                         (keysOnly ? o.beforeKeys : o.before)[level],
                         [&] { return andAlso(prefix, partExpr(level) + QLatin1String(" < ") + SchemaSql::placeholder(level + 1)); },
                         true, keysOnly),
                     key, keysOnly, level + 1))
            return true;
        // "<" does not match Null rows although they sort lowest, so they are tried after the
        // smaller values. A rowid is never Null and needs no such query.
        if (parts()[level] >= 0) {
            if (fetchSql(cachedQuery(
                             (keysOnly ? o.beforeNullKeys : o.beforeNull)[level],
                             [&] { return andAlso(prefix, partExpr(level) + QLatin1String(" IS NULL")); }, true, keysOnly),
                         key, keysOnly, level))
                return true;
        }
    }
    return false;
}

void TableRecordset::moveFirst()
{
    dropEdit();
    // Entry 0 has no condition, so a miss means the table has no rows.
    if (!fetchSql(order_->eqSql[0][0], {}))
        clearPosition(true, true);
}

void TableRecordset::moveLast()
{
    dropEdit();
    if (!fetchSql(order_->eqSql[1][0], {}))
        clearPosition(true, true);
}

void TableRecordset::moveNext()
{
    dropEdit();
    if (eof_)
        raiseJet(ErrNoCurrentRecord);
    // Before the first row this goes to the first row. After a delete the state is Between, and
    // the search below starts from the deleted row's key.
    if (state_ == State::None) {
        if (!bof_)
            raiseJet(ErrNoCurrentRecord);
        moveFirst();
        return;
    }
    if (!findAfter(key_, false, moveKeysOnly()))
        clearPosition(false, true);
}

void TableRecordset::movePrevious()
{
    dropEdit();
    if (bof_)
        raiseJet(ErrNoCurrentRecord);
    if (state_ == State::None) {
        if (!eof_)
            raiseJet(ErrNoCurrentRecord);
        moveLast();
        return;
    }
    if (!findBefore(key_, false, moveKeysOnly()))
        clearPosition(true, false);
}

int TableRecordset::recordCount()
{
    Statement s = conn_->prepare(QLatin1String("SELECT count(*) FROM ") + table_);
    return s.step() ? static_cast<int>(s.columnInt(0)) : 0;
}

QString TableRecordset::index() const
{
    return index_ ? index_->name : QString();
}

void TableRecordset::setIndex(const QString& indexName)
{
    const TableInfo::Index* ix = nullptr;
    if (!indexName.isEmpty()) {
        // Looked up before index_ changes, so an unknown name raises with order and position
        // intact.
        ix = info_->index(indexName);
        if (!ix)
            raiseJet(ErrNotAnIndex, indexName);
    }
    index_ = ix;
    setKeyParts();
    if (state_ == State::OnRow) {
        // The current row stays current; its key in the new order comes from its values.
        key_.resize(parts().size());
        for (int p = 0; p < static_cast<int>(parts().size()); ++p) {
            if (parts()[p] < 0) {
                key_[p].kind = 1;
                key_[p].i = rowid_;
                key_[p].text.clear();
            } else {
                key_[p] = rawOfValue(currentValues()[parts()[p]]);
            }
        }
    } else if (state_ == State::Between) {
        // After a delete there are no values to make a key in the new order from, so the place is
        // given up.
        state_ = State::None;
    }
}

// With values 10, 20, 20 and 30, "=" 20 stops on the first 20, "<=" 25 on the second, ">" 20 on 30
// and "<" 20 on 10. An unknown operator raises before noMatch_ or the position changes.
void TableRecordset::seek(const QString& op, const std::vector<vb::Variant>& keys)
{
    dropEdit();
    const std::vector<Raw> key = seekKey(keys);
    const QString o = op.trimmed();
    bool found = false;
    if (o == QLatin1String("="))
        found = findEqual(key, false);
    else if (o == QLatin1String(">="))
        found = findAfter(key, true);
    else if (o == QLatin1String(">"))
        found = findAfter(key, false);
    else if (o == QLatin1String("<="))
        found = findBefore(key, true);
    else if (o == QLatin1String("<"))
        found = findBefore(key, false);
    else
        raiseJet(ErrInvalidArgument);
    noMatch_ = !found;
    if (!found)
        clearPosition(false, false);
}

// With values 3, 7 and 12 and a limit of 10 the result is 7. The position is not touched. max over
// no rows still yields one row, holding NULL.
vb::Variant TableRecordset::maxBelow(const QString& fieldName, const vb::Variant& limit)
{
    const int f = requireField(fieldName);
    const FieldType type = info_->fields[f].type;
    QString& sql = plan_->maxSql[f];
    if (sql.isEmpty()) {
        const QString q = SchemaSql::quote(info_->fields[f].name);
        sql = QLatin1String("SELECT max(") + q + QLatin1String(") FROM ") + table_ + QLatin1String(" WHERE ") + q +
              QLatin1String(" < ?1");
    }
    Statement s = conn_->prepare(sql);
    bindRaw(s.raw(), 1, rawOfValue(ValueCodec::coerce(limit, type)));
    return s.step() ? ValueCodec::read(s.raw(), 0, type) : vb::Variant::null();
}

void TableRecordset::newRowValues(std::vector<vb::Variant>& into) const
{
    into = plan_->newRow;
}

void TableRecordset::refreshForEdit()
{
    // Read in this transaction with nothing written since: the row is as read.
    if (stamp_ == conn_->writeStamp())
        return;
    // A full fetch also renews key_, so if the row's key was changed meanwhile, later moves go on
    // from its new place.
    if (!fetchByRowid(rowid_)) {
        clearPosition(false, false);
        raiseJet(ErrRecordDeleted);
    }
}

void TableRecordset::insertRow(const std::vector<vb::Variant>& values)
{
    const int alias = info_->rowidField;
    // SQLite fills a Null INTEGER PRIMARY KEY with a number of its own, so a key field not
    // declared autoincrement has to be refused here.
    if (alias >= 0 && values[alias].isNull() && !info_->fields[alias].autoIncrement)
        raiseJet(ErrNullKey);
    Statement s = conn_->prepare(insertSql_, insertStmt_);
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        s.bind(i + 1, values[i]);
    s.run();
}

void TableRecordset::updateRow(std::vector<vb::Variant>& values, const std::vector<bool>& dirty)
{
    const int alias = info_->rowidField;
    // The last entry used is tried first, then the list is searched, and a new entry is made if
    // none has the same dirty fields. For fields 1 and 3 its text sets ?1 and ?2 and finds the row
    // by ?3.
    if (lastUpdate_ >= updates_.size() || updates_[lastUpdate_].dirty != dirty) {
        lastUpdate_ = 0;
        while (lastUpdate_ < updates_.size() && updates_[lastUpdate_].dirty != dirty)
            ++lastUpdate_;
        if (lastUpdate_ == updates_.size()) {
            Update u;
            u.dirty = dirty;
            const QString sets = setClause(info_->fields, dirty, 0, u.cols);
            if (!u.cols.empty()) {
                u.sql = QLatin1String("UPDATE ") + table_ + QLatin1String(" SET ") + sets +
                        QLatin1String(" WHERE rowid = ") + SchemaSql::placeholder(static_cast<int>(u.cols.size()) + 1);
            }
            updates_.push_back(std::move(u));
        }
    }
    // Taken after the push_back above, which may move the entries.
    Update& u = updates_[lastUpdate_];
    const std::vector<int>& cols = u.cols;
    if (alias >= 0 && dirty[alias] && values[alias].isNull())
        raiseJet(ErrNullKey);
    // rowid_ must keep the old value until the write is done, because the WHERE clause is bound to
    // it.
    std::int64_t rowid = rowid_;
    if (cols.empty())
        return;
    // Our own write does not make a row not read yet be read first; a row
    // that is gone raises below. A row still in its statement is read later
    // by its rowid, as written.
    held_.reset();
    // Unregistered during the write so the connection does not have this row read first. The flag
    // is put back on success and on failure alike.
    const bool pending = pending_;
    setPending(false);
    try {
        Statement s = conn_->prepare(u.sql, u.stmt);
        for (int k = 0; k < static_cast<int>(cols.size()); ++k)
            s.bind(k + 1, values[cols[k]]);
        s.bindInt(static_cast<int>(cols.size()) + 1, rowid_);
        s.run();
    } catch (...) {
        setPending(pending);
        throw;
    }
    setPending(pending);
    if (sqlite3_changes(conn_->db()) == 0) {
        // Deleted through another handle since Edit: the edit is not lost silently.
        clearPosition(false, false);
        raiseJet(ErrRecordDeleted);
    }
    // Writing the key field changes the rowid itself, so the position has to follow the row to its
    // new number.
    if (alias >= 0 && dirty[alias])
        rowid = values[alias].intValue();
    // The buffer holds what was written (coerced as the field takes it): the
    // row need not be read back, only its key remade in the current order.
    // A row not read yet stays so: read later, it is the row as written.
    rowid_ = rowid;
    for (const int c : cols) {
        // row_ is stale while pending, and loadValues will read the whole row by its rowid anyway.
        if (!pending_)
            row_[c] = values[c];
    }
    for (int p = 0; p < static_cast<int>(parts().size()); ++p) {
        if (parts()[p] < 0) {
            key_[p] = Raw{};
            key_[p].kind = 1;
            key_[p].i = rowid_;
        } else if (dirty[parts()[p]]) {
            key_[p] = rawOfValue(values[parts()[p]]);
        }
    }
    state_ = State::OnRow;
    bof_ = eof_ = false;
    // Taken after the write, so another edit of this row finds the stamps equal and skips the
    // reread.
    stamp_ = conn_->writeStamp();
}

std::vector<TableRecordset::Raw> TableRecordset::seekKey(const std::vector<vb::Variant>& keys) const
{
    if (!index_)
        raiseJet(ErrNoIndex);
    const int keyFields = static_cast<int>(index_->fields.size());
    // Fewer keys than the index has fields is allowed; they stand for its leading fields.
    if (keys.empty() || static_cast<int>(keys.size()) > keyFields)
        raiseJet(ErrInvalidArgument);
    std::vector<Raw> key;
    key.reserve(keys.size());
    for (int j = 0; j < static_cast<int>(keys.size()); ++j)
        key.push_back(rawOfValue(ValueCodec::coerce(keys[j], info_->fields[index_->fields[j]].type)));
    return key;
}

void TableRecordset::beginKeyEdit(const std::vector<vb::Variant>& keys)
{
    // Kept for updateKeyRow, which binds these keys to the index current at that time, so the
    // index must not change in between. A bad key raises before the position is cleared.
    editKey_ = seekKey(keys);
    // As the seek it stands for: the set leaves its row.
    noMatch_ = false;
    clearPosition(false, false);
}

bool TableRecordset::updateKeyRow(const std::vector<vb::Variant>& values, const std::vector<bool>& dirty)
{
    const int keys = static_cast<int>(editKey_.size());
    // A whole key of a unique index without a Null names one row at most:
    // the UPDATE finds it by the key itself.
    const bool single = index_ && (index_->rowid || index_->unique)
                        && keys == static_cast<int>(index_->fields.size())
                        && std::none_of(editKey_.begin(), editKey_.end(), [](const Raw& r) { return r.kind == 0; });
    std::vector<Plan::KeyUpdate>& made = plan_->keyUpdates;
    auto it = std::find_if(made.begin(), made.end(), [&](const Plan::KeyUpdate& u) {
        // single is part of the match because the same index and key count can need either text,
        // depending on whether a key is Null.
        return u.order == order_ && u.keys == keys && u.single == single && u.dirty == dirty;
    });
    if (it == made.end()) {
        Plan::KeyUpdate u;
        u.dirty = dirty;
        u.order = order_;
        u.keys = keys;
        u.single = single;
        // The keys take the first placeholders. With two keys and fields 1 and 3 dirty, the SET
        // clause uses ?3 and ?4 and the WHERE clause ?1 and ?2.
        const QString sets = setClause(info_->fields, dirty, keys, u.cols);
        // Otherwise the row is the one the seek's query finds first, so a key
        // that is not unique writes the same row as Seek, Edit and Update would.
        if (!u.cols.empty() && single) {
            u.sql = QLatin1String("UPDATE ") + table_ + QLatin1String(" SET ") + sets + QLatin1String(" WHERE ") +
                    order_->equal[keys];
        } else if (!u.cols.empty()) {
            u.sql = QLatin1String("UPDATE ") + table_ + QLatin1String(" SET ") + sets +
                    QLatin1String(" WHERE rowid = (SELECT rowid FROM ") + table_ + QLatin1String(" WHERE ") +
                    order_->equal[keys] + order_->asc + QLatin1String(")");
        }
        made.push_back(std::move(u));
        it = made.end() - 1;
    }
    const Plan::KeyUpdate& u = *it;
    const int alias = info_->rowidField;
    if (alias >= 0 && dirty[alias] && values[alias].isNull())
        raiseJet(ErrNullKey);
    if (u.cols.empty()) {
        // Nothing to write: only whether the row is there.
        const bool found = findEqual(editKey_, false);
        clearPosition(false, false);
        return found;
    }
    Statement s = conn_->prepare(u.sql);
    for (int k = 0; k < keys; ++k)
        bindRaw(s.raw(), k + 1, editKey_[k]);
    for (int c = 0; c < static_cast<int>(u.cols.size()); ++c)
        s.bind(keys + c + 1, values[u.cols[c]]);
    s.run();
    // A missing row is reported as false here, where updateRow raises.
    return sqlite3_changes(conn_->db()) > 0;
}

void TableRecordset::deleteRow()
{
    Statement s = conn_->prepare(QLatin1String("DELETE FROM ") + table_ + QLatin1String(" WHERE rowid = ?1"));
    s.bindInt(1, rowid_);
    s.run();
    setPending(false);
    // key_ stays as it was, so moveNext and movePrevious go to the neighbours of the deleted row.
    // Set after the DELETE, so a failed one leaves the row current.
    state_ = State::Between;
}

}  // namespace dao
