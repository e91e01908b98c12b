/*
 * Reads a table's structure from a SQLite file into a TableInfo and turns it into a TableDef on
 * request. read takes the stored name and CREATE text from sqlite_master, then the columns, then
 * the indexes. Columns must come first, because indexes hold field positions that fieldIndex finds
 * through the ordinals filled with them.
 */
#include "platform/dao/TableInfo.h"

#include "platform/dao/Connection.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/Statement.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/ValueCodec.h"

namespace dao {

namespace {

// A stored DEFAULT expression as a value of the field's type (unset when none).
vb::Variant parseDefault(const QString& expr, FieldType type)
{
    QString e = expr.trimmed();
    // Nested parentheses come off one pair at a time: ((0)) becomes 0.
    while (e.startsWith(QLatin1Char('(')) && e.endsWith(QLatin1Char(')')))
        e = e.mid(1, e.size() - 2).trimmed();
    if (e.isEmpty() || e.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return vb::Variant();
    try {
        if (e.startsWith(QLatin1Char('\'')) && e.endsWith(QLatin1Char('\'')) && e.size() >= 2) {
            QString t = e.mid(1, e.size() - 2);
            // Undoes the doubling done when the literal was written: 'O''Brien' gives O'Brien.
            t.replace(QLatin1String("''"), QLatin1String("'"));
            return ValueCodec::coerce(vb::Variant(t), type);
        }
        // An expression that is neither quoted text nor a number, such as CURRENT_TIMESTAMP, fails
        // here and leaves the default unset.
        bool ok = false;
        const double d = e.toDouble(&ok);
        if (ok)
            return ValueCodec::coerce(vb::Variant(d), type);
    } catch (...) {
        // A default the field cannot take is left out, as a foreign schema may hold one.
    }
    return vb::Variant();
}

}  // namespace

int TableInfo::fieldIndex(const QString& fieldName) const
{
    // The keys were stored in upper case by read, so the name is folded the same way before the
    // lookup.
    const auto it = ordinals.constFind(fieldName.toUpper());
    return it == ordinals.constEnd() ? -1 : it.value();
}

const TableInfo::Index* TableInfo::index(const QString& indexName) const
{
    for (const Index& ix : indexes) {
        if (ix.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &ix;
    }
    return nullptr;
}

TableDef TableInfo::toDef() const
{
    TableDef def;
    def.name = name;
    for (const Field& f : fields) {
        FieldDef fd(f.name, f.type, f.size);
        fd.autoIncrement = f.autoIncrement;
        fd.defaultValue = f.defaultValue;
        def.fields.push_back(fd);
    }
    for (const Index& ix : indexes) {
        QStringList names;
        // Positions become names again. The rowid key's entry turns into an ordinary primary index
        // here, which SchemaSql::createTable folds back into the column when the field is a Long.
        for (int o : ix.fields)
            names << fields[o].name;
        def.indexes.emplace_back(ix.name, names, ix.primary, ix.unique);
    }
    return def;
}

std::shared_ptr<const TableInfo> TableInfo::read(Connection& conn, const QString& table)
{
    auto info = std::make_shared<TableInfo>();
    QString createSql;
    {
        Statement s = conn.prepare(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
        s.bind(1, vb::Variant(table));
        if (!s.step())
            return nullptr;
        // The spelling stored in the file replaces the caller's, and the later queries and the
        // index prefix use it.
        info->name = s.columnText(0);
        createSql = s.columnText(1);
    }
    const bool autoIncrement = createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);

    struct RawColumn {
        QString name, decl, dflt;
        int pk;
    };
    std::vector<RawColumn> raw;
    // Counted over all columns before any field is built, because whether a column is the rowid
    // key depends on the total.
    int pkCount = 0;
    {
        Statement s = conn.prepare(
            QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid"));
        s.bind(1, vb::Variant(info->name));
        while (s.step()) {
            RawColumn c{s.columnText(0), s.columnText(1), s.columnText(2), static_cast<int>(s.columnInt(3))};
            if (c.pk > 0)
                ++pkCount;
            raw.push_back(c);
        }
    }
    for (const RawColumn& c : raw) {
        Field f;
        f.name = c.name;
        f.type = ValueCodec::typeOfDeclared(c.decl, &f.size);
        f.defaultValue = parseDefault(c.dflt, f.type);
        // SQLite makes a column an alias of the rowid when it is the sole key column and declared
        // exactly INTEGER. A key over two columns numbers them 1 and 2, so pkCount is 2 and
        // neither qualifies.
        f.rowidAlias = c.pk == 1 && pkCount == 1 && c.decl.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        f.autoIncrement = f.rowidAlias && autoIncrement;
        if (f.rowidAlias)
            info->rowidField = static_cast<int>(info->fields.size());
        info->ordinals.insert(f.name.toUpper(), static_cast<int>(info->fields.size()));
        info->fields.push_back(f);
    }

    // A rowid key has no index of its own in sqlite_master, so an entry is made up for it. It
    // comes first in the list and gets no physical name.
    if (info->rowidField >= 0) {
        Index pk;
        pk.name = QStringLiteral("PrimaryKey");
        pk.fields = {info->rowidField};
        pk.primary = pk.unique = pk.rowid = true;
        info->indexes.push_back(pk);
    }

    // 2 marks an index SQLite made for a PRIMARY KEY clause, 1 another unique index, 0 one that
    // allows duplicates.
    QHash<QString, int> uniqueOf;
    {
        Statement s = conn.prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?1)"));
        s.bind(1, vb::Variant(info->name));
        while (s.step())
            uniqueOf.insert(s.columnText(0), s.columnText(2) == QLatin1String("pk") ? 2 : static_cast<int>(s.columnInt(1)));
    }
    QStringList physicals;
    {
        Statement s = conn.prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE ORDER BY rowid"));
        s.bind(1, vb::Variant(info->name));
        while (s.step())
            physicals << s.columnText(0);
    }
    for (const QString& physical : physicals) {
        Index ix;
        ix.physical = physical;
        ix.name = SchemaSql::logicalIndexName(info->name, physical);
        const int u = uniqueOf.value(physical, 0);
        // createIndex writes a primary key as a plain CREATE UNIQUE INDEX, whose origin is not
        // "pk"; such a key is recognised by its logical name PrimaryKey.
        ix.primary = u == 2 || ix.name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
        ix.unique = u != 0 || ix.primary;
        Statement s = conn.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        s.bind(1, vb::Variant(physical));
        while (s.step()) {
            // An indexed expression has no column name, so it finds no field and is left out of
            // the list.
            const int o = info->fieldIndex(s.columnText(0));
            if (o >= 0)
                ix.fields.push_back(o);
        }
        info->indexes.push_back(ix);
    }
    return info;
}

}  // namespace dao
