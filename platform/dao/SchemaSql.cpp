/*
 * Builds SQL text from table, field and index definitions and runs none of it. createTable first
 * asks rowidKeyField which field, if any, carries the key inside its column definition, then lets
 * columnDefinition write each column and createIndex each remaining index. Names pass through
 * quote, and indexes get a table-prefixed name that logicalIndexName takes off again.
 */
#include "platform/dao/SchemaSql.h"

#include "platform/dao/Collation.h"
#include "platform/dao/JetError.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/ValueCodec.h"
#include "platform/vb/VbRuntime.h"

namespace dao {

namespace {

// A null string means the column gets no DEFAULT clause. A default of zero-length text gives two
// quotes instead, so it is still written.
QString defaultLiteral(const FieldDef& f)
{
    const vb::Variant v = ValueCodec::coerce(f.defaultValue, f.type);
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: return QString();
    case vb::VarType::Boolean: return v.boolValue() ? QStringLiteral("-1") : QStringLiteral("0");
    case vb::VarType::Byte:
    case vb::VarType::Integer:
    case vb::VarType::Long: return QString::number(v.intValue());
    case vb::VarType::Single:
    case vb::VarType::Double:
    // 17 significant digits let a double come back from its text unchanged; a date is written as
    // its number.
    case vb::VarType::Date: return QString::number(v.doubleValue(), 'g', 17);
    case vb::VarType::Currency: return QString::number(v.currencyValue().toDouble(), 'g', 17);
    case vb::VarType::String: {
        // Doubling keeps a quote inside the literal: O'Brien becomes 'O''Brien'.
        QString s = v.stringValue();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
    return QString();
}

}  // namespace

QString SchemaSql::quote(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString SchemaSql::placeholder(int index1)
{
    return QLatin1Char('?') + QString::number(index1);
}

QString SchemaSql::physicalIndexName(const QString& table, const QString& index)
{
    return table + QLatin1Char('.') + index;
}

QString SchemaSql::logicalIndexName(const QString& table, const QString& physical)
{
    // The dot is part of the prefix, and case is ignored. A name without this prefix is returned
    // as it stands.
    const QString prefix = table + QLatin1Char('.');
    if (physical.startsWith(prefix, Qt::CaseInsensitive))
        return physical.mid(prefix.size());
    return physical;
}

QString SchemaSql::columnDefinition(const FieldDef& field, bool rowidKey)
{
    if (field.type == FieldType::Unknown)
        raiseJet(ErrTypeConversion, field.name);
    QString s = quote(field.name) + QLatin1Char(' ') + ValueCodec::declaredType(field.type, field.size);
    if (rowidKey) {
        // SQLite accepts AUTOINCREMENT only after PRIMARY KEY, so an autoIncrement field that is
        // not the rowid key gets neither.
        s += QLatin1String(" PRIMARY KEY");
        if (field.autoIncrement)
            s += QLatin1String(" AUTOINCREMENT");
    }
    if (field.type == FieldType::Text || field.type == FieldType::Memo)
        s += QLatin1String(" COLLATE ") + QLatin1String(kTextCollation);
    const QString def = defaultLiteral(field);
    if (!def.isEmpty())
        s += QLatin1String(" DEFAULT ") + def;
    return s;
}

int SchemaSql::rowidKeyField(const TableDef& def)
{
    // Primary indexes over several fields are passed over. The first single-field one whose field
    // exists decides: a Long field gives its position, another type gives -1, and the key then
    // becomes an index of its own.
    for (const IndexDef& ix : def.indexes) {
        if (!ix.primary || ix.fields.size() != 1)
            continue;
        for (int i = 0; i < static_cast<int>(def.fields.size()); ++i) {
            const FieldDef& f = def.fields[i];
            if (f.name.compare(ix.fields.front(), Qt::CaseInsensitive) == 0)
                return f.type == FieldType::Long ? i : -1;
        }
    }
    return -1;
}

QStringList SchemaSql::createTable(const TableDef& def)
{
    const int rowidKey = rowidKeyField(def);
    QStringList cols;
    for (int i = 0; i < static_cast<int>(def.fields.size()); ++i)
        cols << columnDefinition(def.fields[i], i == rowidKey);
    QStringList out;
    out << QLatin1String("CREATE TABLE ") + quote(def.name) + QLatin1String(" (") + cols.join(QLatin1String(", ")) +
               QLatin1Char(')');
    for (const IndexDef& ix : def.indexes) {
        // The column definition already carries this key. With no rowid key, say a primary index
        // over two fields, it is created below as a unique index.
        if (ix.primary && rowidKey >= 0)
            continue;
        out << createIndex(def.name, ix);
    }
    return out;
}

QString SchemaSql::createIndex(const QString& table, const IndexDef& index)
{
    QStringList cols;
    for (const QString& f : index.fields)
        cols << quote(f);
    // A primary index is made unique even when its unique flag is not set.
    return QLatin1String(index.unique || index.primary ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
           quote(physicalIndexName(table, index.name)) + QLatin1String(" ON ") + quote(table) + QLatin1String(" (") +
           cols.join(QLatin1String(", ")) + QLatin1Char(')');
}

}  // namespace dao
