#include "db/TableRecord.h"

#include "db/TableSchema.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

#include <QDate>
#include <QHash>
#include <unordered_map>

namespace {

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

// The era name of today (the eras from 明治 on).
QString todayEraName()
{
    const QDate d = QDate::currentDate();
    if (d >= QDate(2019, 5, 1)) return QStringLiteral("令和");
    if (d >= QDate(1989, 1, 8)) return QStringLiteral("平成");
    if (d >= QDate(1926, 12, 25)) return QStringLiteral("昭和");
    if (d >= QDate(1912, 7, 30)) return QStringLiteral("大正");
    return QStringLiteral("明治");
}

// The converting rule: numbers through their text form (as CnvNumVal), texts
// with Null as "" (as NullToStr).
vb::Variant convertValue(const vb::Variant& v, bool numeric)
{
    if (numeric) {
        if (v.isNull() || v.isEmpty())
            return vb::Variant(0.0);
        if (v.isText()) {
            QString s = v.stringValue();
            if (s.isEmpty())
                return vb::Variant(0.0);
            s.remove(QLatin1Char(','));
            return vb::Variant(vb::Val(s));
        }
        return vb::Variant(vb::Val(v.toString()));
    }
    if (v.isNull())
        return vb::Variant(QString());
    return v;
}

bool isTextType(const char* typeName)
{
    return qstrcmp(typeName, "String") == 0 || qstrcmp(typeName, "Memo") == 0;
}

}  // namespace

// ---------------------------------------------------------------------------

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

struct TableRecord::OrdinalCache {
    const dao::Recordset* rs = nullptr;
    std::uint64_t serial = 0;
    std::vector<int> ordinals;  // field ordinal per column, -1 when absent
};

TableRecord::TableRecord(const schema::TableDef& def, GetKind kind)
    : def_(&def), kind_(kind), count_(def.columnCount),
      values_(static_cast<std::size_t>(def.columnCount)),
      ordinals_(std::make_unique<OrdinalCache>())
{
    if (def.hasDefaults) {
        defaults_.resize(static_cast<std::size_t>(count_));
        QString era;
        for (int i = 0; i < count_; ++i) {
            const schema::ColumnDef& c = def.columns[i];
            switch (c.defaultKind) {
            case schema::DefaultKind::None:
                break;
            case schema::DefaultKind::Integer:
                defaults_[i] = vb::Variant(static_cast<std::int16_t>(c.defaultInt));
                break;
            case schema::DefaultKind::Text:
                defaults_[i] = vb::Variant(QString::fromUtf8(c.defaultText ? c.defaultText : ""));
                break;
            case schema::DefaultKind::TodayGengo:
                if (era.isEmpty())
                    era = todayEraName();
                defaults_[i] = vb::Variant(era);
                break;
            }
        }
        clearColumns();
    }
}

TableRecord::~TableRecord() = default;

TableRecord::TableRecord(const TableRecord& other)
    : def_(other.def_), kind_(other.kind_), count_(other.count_), values_(other.values_),
      defaults_(other.defaults_), ordinals_(std::make_unique<OrdinalCache>())
{
}

TableRecord& TableRecord::operator=(const TableRecord& other)
{
    if (this != &other) {
        def_ = other.def_;
        kind_ = other.kind_;
        count_ = other.count_;
        values_ = other.values_;
        defaults_ = other.defaults_;
        *ordinals_ = OrdinalCache();
    }
    return *this;
}

int TableRecord::resolve(const ColRef& col) const
{
    if (!col.isValid())
        return 0;
    if (col.isNumber())
        return col.number();
    return ColIndex(col.name());
}

vb::Variant TableRecord::COLDATA(const ColRef& col) const
{
    const int no = resolve(col);
    if (!inRange(no))
        vb::raise(vb::ErrSubscript);
    const vb::Variant& v = values_[static_cast<std::size_t>(no - 1)];
    if (kind_ == GetKind::Raw)
        return v;
    return convertValue(v, isNumericType(QString::fromUtf8(def_->columns[no - 1].typeName)));
}

void TableRecord::COLDATA(const ColRef& col, const vb::Variant& value)
{
    const int no = resolve(col);
    if (inRange(no))
        values_[static_cast<std::size_t>(no - 1)] = value;
}

void TableRecord::clearColumns()
{
    for (int i = 0; i < count_; ++i) {
        if (!defaults_.empty() && !defaults_[i].isEmpty()) {
            values_[i] = defaults_[i];
            continue;
        }
        const char* t = def_->columns[i].typeName;
        if (isNumericType(QString::fromUtf8(t)) || qstrcmp(t, "Date") == 0)
            values_[i] = vb::Variant(static_cast<std::int16_t>(0));
        else if (qstrcmp(t, "Boolean") == 0)
            values_[i] = vb::Variant(false);
        else if (isTextType(t))
            values_[i] = vb::Variant(QString());
    }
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
    const int no = resolve(col);
    if (!inRange(no))
        vb::raise(vb::ErrSubscript);
    return def_->columns[no - 1].length;
}

int TableRecord::FieldDBLength(const ColRef& col) const
{
    const int no = resolve(col);
    if (!inRange(no))
        vb::raise(vb::ErrSubscript);
    return def_->columns[no - 1].dbSize;
}

bool TableRecord::CheckIndex(const ColRef& col) const
{
    return inRange(resolve(col));
}

vb::Variant TableRecord::DefaultValue(const ColRef& col) const
{
    if (defaults_.empty())
        vb::raise(438);
    const int no = resolve(col);
    if (!inRange(no))
        vb::raise(vb::ErrSubscript);
    return convertValue(defaults_[static_cast<std::size_t>(no - 1)],
                        isNumericType(QString::fromUtf8(def_->columns[no - 1].typeName)));
}

void TableRecord::DefaultValue(const ColRef& col, const vb::Variant& value)
{
    if (defaults_.empty())
        vb::raise(438);
    const int no = resolve(col);
    if (inRange(no))
        defaults_[static_cast<std::size_t>(no - 1)] = value;
}

std::int16_t TableRecord::typeCodeOf(const QString& t)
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

bool TableRecord::isNumericType(const QString& t)
{
    return t == QLatin1String("Byte") || t == QLatin1String("Integer") || t == QLatin1String("Long")
        || t == QLatin1String("Single") || t == QLatin1String("Double")
        || t == QLatin1String("Currency");
}

// --- database members (wired to the database layer) --------------------------

bool TableRecord::RsToObj(dao::Recordset&)
{
    return true;
}

bool TableRecord::ObjToRs(dao::Recordset&)
{
    return true;
}

bool TableRecord::ReadLinkRow(dao::Database&, const std::vector<vb::Variant>&)
{
    return false;
}

void TableRecord::WriteLinkRow(dao::Database&, const std::vector<vb::Variant>&)
{
    vb::raise(vb::ErrInvalidCall);
}

void TableRecord::ReplaceLines(dao::Database&, const QString&, const OwnerKey&,
                               const std::vector<const TableRecord*>&)
{
    vb::raise(vb::ErrInvalidCall);
}

void TableRecord::DeleteRows(dao::Database&, const QString&, const OwnerKey&)
{
    vb::raise(vb::ErrInvalidCall);
}

bool TableRecord::readPrimarySeek(dao::Database&)
{
    return false;
}

bool TableRecord::readPrimaryStatement(dao::Database&)
{
    return false;
}

bool TableRecord::readSecondSeek(dao::Database&)
{
    return false;
}

bool TableRecord::updatePrimarySeek(dao::Database&)
{
    return false;
}

bool TableRecord::readOtherKey(dao::Database&, const QString&)
{
    return false;
}
