#include "db/TableRecord.h"

#include "common/Clock.h"
#include "common/EraDates.h"
#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "db/TableSchema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QHash>
#include <QRegularExpression>
#include <unordered_map>

namespace {

// Begins the edit, copies the record in and updates; a failed write is
// cancelled and reaches the caller.
template <class Begin>
void writeThrough(TableRecord& record, dao::Recordset& rs, Begin&& begin)
{
    try {
        begin();
        record.ObjToRs(rs);
        rs.update();
    } catch (...) {
        if (rs.editMode() != dao::EditMode::None)
            rs.cancelUpdate();
        throw;
    }
}

// Column numbers by name, built once per column table.
const QHash<QString, int>& nameIndex(const schema::TableDef& def)
{
    static std::unordered_map<const schema::TableDef*, QHash<QString, int>> cache;
    auto it = cache.find(&def);
    if (it != cache.end())
        return it->second;
    QHash<QString, int> h;
    h.reserve(def.columnCount);
    for (int i = 0; i < def.columnCount; ++i) {
        const QString name = QString::fromUtf8(def.columns[i].name);
        if (!h.contains(name))  // the first column of a name wins
            h.insert(name, i + 1);
    }
    return cache.emplace(&def, std::move(h)).first->second;
}

// The key column and index names shared by every table (TableSchema.h) as
// texts, made once.
template <const char* const& Name>
const QString& keyName()
{
    static const QString text = QString::fromUtf8(Name);
    return text;
}

// The converting rule: numbers as CnvNumVal reads them (through their text
// form), texts with Null as "" (NullToStr).
vb::Variant convertValue(const vb::Variant& v, bool numeric)
{
    if (numeric)
        return vb::Variant(CnvNumVal(v));
    return NullToStr(v);
}

bool isTextType(const char* typeName)
{
    return qstrcmp(typeName, "String") == 0 || qstrcmp(typeName, "Memo") == 0;
}

// The database type code of a type name; the column tables hold their names as
// ASCII C strings, which compare here without being made into QStrings.
template <class Text>
std::int16_t typeCode(const Text& t)
{
    if (t == QLatin1String("Boolean")) return 1;
    if (t == QLatin1String("Byte")) return 2;
    if (t == QLatin1String("Integer")) return 3;
    if (t == QLatin1String("Long")) return 4;
    if (t == QLatin1String("Currency")) return 5;
    if (t == QLatin1String("Single")) return 6;
    if (t == QLatin1String("Double")) return 7;
    if (t == QLatin1String("Date")) return 8;
    if (t == QLatin1String("String")) return 10;
    if (t == QLatin1String("Memo")) return 12;
    return 0;
}

// Byte, Integer, Long, Currency, Single and Double.
bool isNumericCode(std::int16_t code)
{
    return code >= 2 && code <= 7;
}

}  // namespace

// ---------------------------------------------------------------------------

ColRef::ColRef(const QString& name) : kind_(Kind::Name), name_(name)
{
    // Column names begin with a letter; anything else may be a number.
    if (name.isEmpty() || name.front().isLetter() || name.front() == QLatin1Char('_'))
        return;
    *this = ColRef(vb::Variant(name));
}

ColRef::ColRef(const vb::Variant& v) : kind_(Kind::Invalid)
{
    if (v.isNull())
        return;
    if (v.isNumeric()) {
        try {
            no_ = v.toLong();
            kind_ = Kind::Number;
        } catch (const vb::VbError&) {
            kind_ = Kind::Invalid;
        }
        return;
    }
    name_ = v.toString();
    kind_ = Kind::Name;
}

// ---------------------------------------------------------------------------

struct TableRecord::Shared {
    const schema::ColumnDef* columns = nullptr;  // what it was made from: a reused address is told apart
    int count = 0;
    bool hasDefaults = false;
    bool todayDefault = false;  // a default is today's era name
    QDate day;                  // the day that era name was taken on
    std::shared_ptr<const std::vector<vb::Variant>> defaults;  // null without defaults
    std::vector<vb::Variant> cleared;                          // the values Clear gives
    std::vector<char> text;                                    // column is String or Memo
};

struct TableRecord::Ordinals {
    std::shared_ptr<const void> fields;  // the record set's field list
    std::vector<int> ordinals;           // field ordinal per column, -1 when absent
};

namespace {

// The values Clear gives with the given defaults.
void clearedValues(const schema::TableDef& def, const std::vector<vb::Variant>* defaults,
                   std::vector<vb::Variant>& values)
{
    for (int i = 0; i < def.columnCount; ++i) {
        if (defaults && !(*defaults)[i].isEmpty()) {
            values[i] = (*defaults)[i];
            continue;
        }
        const char* t = def.columns[i].typeName;
        if (isNumericCode(typeCode(QLatin1String(t))) || qstrcmp(t, "Date") == 0)
            values[i] = vb::Variant(static_cast<std::int16_t>(0));
        else if (qstrcmp(t, "Boolean") == 0)
            values[i] = vb::Variant(false);
        else if (isTextType(t))
            values[i] = vb::Variant(QString());
    }
}

}  // namespace

TableRecord::TableRecord(const schema::TableDef& def, GetKind kind)
    : def_(&def), kind_(kind), count_(def.columnCount)
{
    // Made once per column table, and again on a new day where a default is
    // today's era name.
    thread_local std::unordered_map<const schema::TableDef*, std::shared_ptr<const Shared>> cache;
    std::shared_ptr<const Shared>& entry = cache[&def];
    std::shared_ptr<const Shared> shared = entry;
    if (!shared || shared->columns != def.columns || shared->count != def.columnCount
        || shared->hasDefaults != def.hasDefaults || (shared->todayDefault && shared->day != Clock::today())) {
        auto made = std::make_shared<Shared>();
        made->columns = def.columns;
        made->count = count_;
        made->hasDefaults = def.hasDefaults;
        made->text.resize(static_cast<std::size_t>(count_));
        for (int i = 0; i < count_; ++i)
            made->text[i] = isTextType(def.columns[i].typeName) ? 1 : 0;
        if (def.hasDefaults) {
            std::vector<vb::Variant> defaults(static_cast<std::size_t>(count_));
            QString era;
            for (int i = 0; i < count_; ++i) {
                const schema::ColumnDef& c = def.columns[i];
                switch (c.defaultKind) {
                case schema::DefaultKind::None:
                    break;
                case schema::DefaultKind::Integer:
                    defaults[i] = vb::Variant(static_cast<std::int16_t>(c.defaultInt));
                    break;
                case schema::DefaultKind::Text:
                    defaults[i] = vb::Variant(QString::fromUtf8(c.defaultText ? c.defaultText : ""));
                    break;
                case schema::DefaultKind::TodayGengo:
                    if (era.isEmpty()) {
                        made->todayDefault = true;
                        made->day = Clock::today();
                        era = GetTodayGengo();
                    }
                    defaults[i] = vb::Variant(era);
                    break;
                }
            }
            made->defaults = std::make_shared<const std::vector<vb::Variant>>(std::move(defaults));
        }
        made->cleared.resize(static_cast<std::size_t>(count_));
        if (def.hasDefaults)
            clearedValues(def, made->defaults.get(), made->cleared);
        entry = made;
        shared = std::move(made);
    }
    shared_ = shared;
    defaults_ = shared->defaults;
    values_ = shared->cleared;
}

TableRecord::~TableRecord() = default;

TableRecord::TableRecord(const TableRecord& other) = default;
TableRecord& TableRecord::operator=(const TableRecord& other) = default;
TableRecord::TableRecord(TableRecord&& other) noexcept = default;
TableRecord& TableRecord::operator=(TableRecord&& other) noexcept = default;

int TableRecord::resolve(const ColRef& col) const
{
    if (!col.isValid())
        return 0;
    if (col.isNumber())
        return col.number();
    return ColIndex(col.name());
}

int TableRecord::requireColumn(const ColRef& col) const
{
    const int no = resolve(col);
    if (!inRange(no))
        vb::raise(vb::ErrSubscript);
    return no;
}

bool TableRecord::isNumericColumn(int no) const
{
    return isNumericCode(typeCode(QLatin1String(def_->columns[no - 1].typeName)));
}

vb::Variant TableRecord::COLDATA(const ColRef& col) const
{
    const int no = requireColumn(col);
    const vb::Variant& v = values_[static_cast<std::size_t>(no - 1)];
    if (kind_ == GetKind::Raw)
        return v;
    return convertValue(v, isNumericColumn(no));
}

void TableRecord::COLDATA(const ColRef& col, const vb::Variant& value)
{
    const int no = resolve(col);
    if (inRange(no))
        values_[static_cast<std::size_t>(no - 1)] = value;
}

void TableRecord::clearColumns()
{
    if (defaults_ == shared_->defaults && def_->hasDefaults) {
        values_ = shared_->cleared;
        return;
    }
    clearedValues(*def_, defaults_.get(), values_);
}

void TableRecord::Clear()
{
    clearColumns();
}

QString TableRecord::TableName() const
{
    return QString::fromUtf8(def_->tableName ? def_->tableName : "");
}

int TableRecord::ItemCount() const
{
    return count_;
}

QString TableRecord::ColName(int no) const
{
    return inRange(no) ? QString::fromUtf8(def_->columns[no - 1].name) : QString();
}

int TableRecord::ColIndex(const QString& name) const
{
    return nameIndex(*def_).value(name, count_ + 1);
}

QString TableRecord::ColType(const ColRef& col) const
{
    const int no = resolve(col);
    return inRange(no) ? QString::fromUtf8(def_->columns[no - 1].typeName) : QString();
}

std::int16_t TableRecord::ColTypeDB(const ColRef& col) const
{
    return typeCodeOf(ColType(col));
}

QString TableRecord::ColTitle(const ColRef& col) const
{
    const int no = resolve(col);
    return inRange(no) ? QString::fromUtf8(def_->columns[no - 1].title) : QString();
}

int TableRecord::FieldLength(const ColRef& col) const
{
    return def_->columns[requireColumn(col) - 1].length;
}

int TableRecord::FieldDBLength(const ColRef& col) const
{
    return def_->columns[requireColumn(col) - 1].dbSize;
}

bool TableRecord::CheckIndex(const ColRef& col) const
{
    return inRange(resolve(col));
}

vb::Variant TableRecord::DefaultValue(const ColRef& col) const
{
    if (!defaults_)
        vb::raise(438);
    const int no = requireColumn(col);
    return convertValue((*defaults_)[static_cast<std::size_t>(no - 1)], isNumericColumn(no));
}

void TableRecord::DefaultValue(const ColRef& col, const vb::Variant& value)
{
    if (!defaults_)
        vb::raise(438);
    const int no = resolve(col);
    if (!inRange(no))
        return;
    // The table's defaults are shared: this record takes a copy of its own.
    auto own = std::make_shared<std::vector<vb::Variant>>(*defaults_);
    (*own)[static_cast<std::size_t>(no - 1)] = value;
    defaults_ = std::move(own);
}

std::int16_t TableRecord::typeCodeOf(const QString& t)
{
    return typeCode(t);
}

bool TableRecord::isNumericType(const QString& t)
{
    return isNumericCode(typeCode(t));
}

bool TableRecord::isPlainName(const QString& name)
{
    // Anchored to the whole text: "$" alone also matches before a final line feed.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    return re.match(name).hasMatch();
}

// --- record sets ------------------------------------------------------------

namespace {

// Table and column names go into statements as text, so only plain names pass.
void requirePlainName(const QString& name)
{
    if (!TableRecord::isPlainName(name))
        vb::raise(vb::ErrInvalidCall);
}

QString ownerWhere(const TableRecord::OwnerKey& owner, dao::Params& params)
{
    QStringList conds;
    for (const auto& [column, value] : owner) {
        requirePlainName(column);
        conds << QStringLiteral("%1 = ?").arg(column);
        params.push_back(value);
    }
    return conds.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
}

}  // namespace

const std::vector<int>& TableRecord::ordinalsFor(dao::Recordset& rs)
{
    std::shared_ptr<const void> fields = rs.fieldList();
    if (ordinals_ && ordinals_->fields == fields)
        return ordinals_->ordinals;
    // A loop that reads every row into a new record meets the same field list
    // each time: the ordinals of the last list seen for this column table are
    // shared, not looked up again per row.
    thread_local std::unordered_map<const schema::TableDef*, std::shared_ptr<const Ordinals>> lastSeen;
    std::shared_ptr<const Ordinals>& last = lastSeen[def_];
    if (!last || last->fields != fields) {
        auto made = std::make_shared<Ordinals>();
        made->ordinals.assign(static_cast<std::size_t>(count_), -1);
        for (int i = 0; i < count_; ++i)
            made->ordinals[static_cast<std::size_t>(i)] = rs.fieldIndex(QString::fromUtf8(def_->columns[i].name));
        made->fields = std::move(fields);
        last = std::move(made);
    }
    ordinals_ = last;
    return ordinals_->ordinals;
}

bool TableRecord::RsToObj(dao::Recordset& rs)
{
    const std::vector<int>* ords = nullptr;
    const vb::Variant* row = nullptr;
    const std::vector<char>& text = shared_->text;
    try {
        ords = &ordinalsFor(rs);
        // A row the set has not read yet goes straight into the columns, then
        // Null and "" take the columns' own empty values.
        if (rs.readUnreadInto(*ords, values_.data())) {
            for (int i = 0; i < count_; ++i) {
                if ((*ords)[static_cast<std::size_t>(i)] < 0)
                    continue;  // an older file without this column: keep the value
                vb::Variant& to = values_[static_cast<std::size_t>(i)];
                if (text[static_cast<std::size_t>(i)]) {
                    if (to.isNull())
                        to = vb::Variant(QString());
                } else if (to.isNull() || (to.isText() && to.stringValue().isEmpty())) {
                    to = vb::Variant(static_cast<std::int16_t>(0));
                }
            }
            return true;
        }
        row = rs.rowValues();
    } catch (const vb::VbError&) {
        return true;  // a closed set: nothing is read
    }
    if (!row)
        return true;  // no current row: every column keeps its value
    for (int i = 0; i < count_; ++i) {
        const int ord = (*ords)[static_cast<std::size_t>(i)];
        if (ord < 0)
            continue;  // an older file without this column: keep the value
        const vb::Variant& v = row[ord];
        vb::Variant& to = values_[static_cast<std::size_t>(i)];
        if (text[static_cast<std::size_t>(i)]) {
            to = v.isNull() ? vb::Variant(QString()) : v;
        } else if (v.isNull() || (v.isText() && v.stringValue().isEmpty())) {
            to = vb::Variant(static_cast<std::int16_t>(0));
        } else {
            to = v;
        }
    }
    return true;
}

bool TableRecord::ObjToRs(dao::Recordset& rs)
{
    rs.setValues(ordinalsFor(rs), values_.data());
    return true;
}

vb::Variant TableRecord::keyValue(int no) const
{
    const vb::Variant& v = values_[static_cast<std::size_t>(no - 1)];
    if (isNumericColumn(no)) {
        // A whole number reads back from its text unchanged: no detour through it.
        switch (v.type()) {
        case vb::VarType::Byte:
        case vb::VarType::Integer:
        case vb::VarType::Long: return vb::Variant(static_cast<double>(v.intValue()));
        default: return convertValue(v, true);
        }
    }
    if (v.isNull() || v.isEmpty())
        return vb::Variant(QString());
    // A text column compares as text: a number held in it (a grid cell's value)
    // is looked up by its text form, 1989 and not 1989.0.
    if (!v.isText() && isTextType(def_->columns[no - 1].typeName))
        return vb::Variant(v.toString());
    return v;
}

namespace {

// Seeks "=" on the index of the table's keyed reader and loads the row found.
bool seekAndLoad(TableRecord& record, dao::Database& db, const QString& index,
                 const std::vector<vb::Variant>& keys)
{
    dao::Recordset* rs = db.seekKeyed(record.TableName(), index, keys);
    if (!rs)
        return false;
    record.RsToObj(*rs);
    return true;
}

// Loads the first row of the record's table where every condition ("(F = ?)",
// values bound) holds.
bool loadFirstWhere(TableRecord& record, dao::Database& db, const QStringList& conds,
                    const dao::Params& params)
{
    const QString table = record.TableName();
    if (!TableRecord::isPlainName(table) || conds.isEmpty())
        return false;
    dao::Recordset rs = db.openDynaset(
        QStringLiteral("SELECT * FROM %1 WHERE (%2)").arg(table, conds.join(QStringLiteral(" AND "))),
        params);
    if (rs.eof())
        return false;
    record.RsToObj(rs);
    return true;
}

}  // namespace

// The keyed reads give false only when no row matches or the record lacks a
// key column. A failure of the database (locked, damaged, a table missing)
// reaches the caller: taken for "no row", it would let a screen show an empty
// record and then save it over the stored one.

bool TableRecord::readPrimarySeek(dao::Database& db)
{
    const int no = ColIndex(keyName<schema::kCodeColumn>());
    return inRange(no) && seekAndLoad(*this, db, keyName<schema::kPrimaryIndex>(), {keyValue(no)});
}

bool TableRecord::ReadPrimary(dao::Database& db)
{
    const int no = ColIndex(keyName<schema::kCodeColumn>());
    return inRange(no)
        && loadFirstWhere(*this, db, {QStringLiteral("(%1 = ?)").arg(keyName<schema::kCodeColumn>())}, {keyValue(no)});
}

bool TableRecord::readSecondSeek(dao::Database& db)
{
    const int link = ColIndex(keyName<schema::kLinkColumn>());
    const int node = ColIndex(keyName<schema::kNodeColumn>());
    return inRange(link) && inRange(node) && ReadLinkRow(db, {keyValue(link), keyValue(node)});
}

bool TableRecord::updatePrimarySeek(dao::Database& db)
{
    const int no = ColIndex(keyName<schema::kCodeColumn>());
    if (!inRange(no))
        return false;
    const QString table = TableName();
    dao::Recordset rs = db.openTableToSeek(table);
    rs.setIndex(keyName<schema::kPrimaryIndex>());
    // The record holds the whole row: the seek, the edit and the update are
    // one UPDATE by the key, and only a code no row has is added.
    writeThrough(*this, rs, [&] { rs.editKey({keyValue(no)}); });
    if (rs.noMatch()) {
        setRawValue(no, vb::Variant(GetNewCode(db, table)));
        writeRow(rs, true);
    }
    return true;
}

bool TableRecord::ReadOtherKey(dao::Database& db, const QString& columnList)
{
    const QStringList entries = columnList.split(QLatin1Char(','));
    QStringList conds;
    dao::Params params;
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (entry.isEmpty()) {
            if (i == 0)
                return false;  // a list that begins with "," is malformed
            continue;
        }
        const int no = ColIndex(entry);
        if (!inRange(no))
            return false;
        const vb::Variant& stored = values_[static_cast<std::size_t>(no - 1)];
        // A numeric column compares as the number the record's get gives:
        // converted in a converting record ("12abc" is 12); in a raw record
        // a text that is no number cannot stand as one, so no row matches.
        if (kind_ == GetKind::Raw && isNumericColumn(no) && stored.isText()
            && !stored.stringValue().isEmpty() && !stored.isNumeric())
            return false;
        conds << QStringLiteral("(%1 = ?)").arg(entry);
        params.push_back(keyValue(no));
    }
    return loadFirstWhere(*this, db, conds, params);
}

void TableRecord::writeRow(dao::Recordset& rs, bool add)
{
    writeThrough(*this, rs, [&] {
        if (add)
            rs.addNew();
        else
            rs.edit();
    });
}

void TableRecord::addWithNextCode(dao::Recordset& rs)
{
    setRawValue(ColIndex(keyName<schema::kCodeColumn>()), vb::Variant(GetNextCode(rs)));
    writeRow(rs, true);
}

// --- conventions of one-row and line tables ----------------------------------

bool TableRecord::ReadLinkRow(dao::Database& db, const std::vector<vb::Variant>& keys)
{
    return seekAndLoad(*this, db, keyName<schema::kLinkIndex>(), keys);
}

void TableRecord::WriteLinkRow(dao::Database& db, const std::vector<vb::Variant>& keys)
{
    const schema::IndexDef* index = nullptr;
    for (const schema::IndexDef& ix : def_->indexes) {
        if (qstrcmp(ix.name, schema::kLinkIndex) == 0)
            index = &ix;
    }
    if (!index || keys.size() > index->fields.size())
        vb::raise(vb::ErrInvalidCall);
    const int codeNo = ColIndex(keyName<schema::kCodeColumn>());

    dao::Recordset rs = db.openTableToSeek(TableName());
    rs.setIndex(keyName<schema::kLinkIndex>());
    rs.seek(QStringLiteral("="), keys);
    const bool found = !rs.noMatch();
    // The row keeps its own code when edited; a new row takes the next one.
    const vb::Variant code = found ? rs.value(keyName<schema::kCodeColumn>()) : vb::Variant(GetNextCode(rs));
    setRawValue(codeNo, code);
    for (std::size_t k = 0; k < keys.size(); ++k)
        COLDATA(QString::fromUtf8(index->fields[k]), keys[k]);
    writeRow(rs, !found);
}

TableRecord::OwnerKey TableRecord::ownerKey(std::int32_t report, std::int32_t node)
{
    return {{keyName<schema::kLinkColumn>(), vb::Variant(report)},
            {keyName<schema::kNodeColumn>(), vb::Variant(node)}};
}

TableRecord::OwnerKey TableRecord::ownerKey(std::int32_t report, std::int32_t node, const char* kindColumn,
                                            std::int16_t kind)
{
    OwnerKey owner = ownerKey(report, node);
    owner.emplace_back(QString::fromUtf8(kindColumn), vb::Variant(kind));
    return owner;
}

void TableRecord::DeleteRows(dao::Database& db, const QString& table, const OwnerKey& owner)
{
    requirePlainName(table);
    dao::Params params;
    const QString where = ownerWhere(owner, params);
    if (where.isEmpty())
        vb::raise(vb::ErrInvalidCall);  // never every row of a table
    db.execute(QStringLiteral("DELETE FROM %1%2").arg(table, where), params);
}

std::vector<std::int32_t> TableRecord::ReplaceLines(dao::Database& db, const QString& table,
                                                    const OwnerKey& owner,
                                                    const std::vector<const TableRecord*>& lines)
{
    requirePlainName(table);
    for (const TableRecord* line : lines) {
        if (!line || line->TableName() != table)
            vb::raise(vb::ErrInvalidCall);
    }
    std::vector<std::int32_t> codes;
    codes.reserve(lines.size());
    dao::Transaction tx(db);
    DeleteRows(db, table, owner);
    if (!lines.empty()) {
        dao::Recordset rs = db.openTableToSeek(table);
        rs.setIndex(keyName<schema::kPrimaryIndex>());
        // One scratch record writes every line, so the field ordinals are
        // looked up once.
        TableRecord row(*lines.front());
        const int codeNo = row.ColIndex(keyName<schema::kCodeColumn>());
        std::vector<std::pair<int, vb::Variant>> ownerColumns;  // by number, resolved once
        for (const auto& [column, value] : owner)
            ownerColumns.emplace_back(row.resolve(column), value);
        for (const TableRecord* line : lines) {
            row.values_ = line->values_;
            for (const auto& [no, value] : ownerColumns)
                row.COLDATA(no, value);
            row.addWithNextCode(rs);
            codes.push_back(row.rawValue(codeNo).toLong());
        }
    }
    tx.commit();
    return codes;
}

std::vector<std::int32_t> TableRecord::ReplaceLines(dao::Database& db, const schema::TableDef& table,
                                                    const OwnerKey& owner,
                                                    const std::vector<const TableRecord*>& lines)
{
    return ReplaceLines(db, QString::fromUtf8(table.tableName), owner, lines);
}

void TableRecord::replaceOwnerRow(dao::Database& db, const OwnerKey& owner)
{
    const std::vector<std::int32_t> codes = ReplaceLines(db, TableName(), owner, {this});
    COLDATA(keyName<schema::kCodeColumn>(), vb::Variant(codes.front()));
    for (const auto& [column, value] : owner)
        COLDATA(column, value);
}

dao::Recordset TableRecord::OpenLines(dao::Database& db, const QString& table, const OwnerKey& owner,
                                      const QStringList& orderBy)
{
    requirePlainName(table);
    for (const QString& c : orderBy)
        requirePlainName(c);
    dao::Params params;
    QString sql = QStringLiteral("SELECT * FROM %1%2").arg(table, ownerWhere(owner, params));
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", "));
    return db.openSnapshot(sql, params);
}

dao::Recordset TableRecord::OpenLines(dao::Database& db, const schema::TableDef& table, const OwnerKey& owner,
                                      const QStringList& orderBy)
{
    return OpenLines(db, QString::fromUtf8(table.tableName), owner, orderBy);
}
