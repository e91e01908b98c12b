/*
 * Copies the tables of a legacy source into a new database file. WriteLegacyDatabase creates the
 * file and passes each table to copyTable, which maps the columns, creates the table, inserts the
 * rows in one transaction and then builds the remaining indexes. What cannot be carried, such as a
 * binary column, is logged and left out, while an exception ends the whole conversion and removes
 * the file. Failures travel as exceptions up to WriteLegacyDatabase, which puts the table's name
 * before the reason.
 */
#include "transfer/legacy/LegacyWriter.h"

#include "transfer/legacy/LegacySource.h"

#include "platform/dao/Database.h"
#include "platform/dao/SchemaSql.h"
#include "platform/dao/TableDef.h"
#include "platform/jet/Reader.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QFileInfo>

#include <new>
#include <optional>

#include <unistd.h>

namespace {

// The layer's field type for a Jet column; none for a type the layer cannot hold.
std::optional<dao::FieldDef> fieldFor(const jet::Column& c)
{
    using jet::ColumnType;
    using dao::FieldType;
    switch (c.type) {
    case ColumnType::Boolean: return dao::FieldDef(c.name, FieldType::Boolean);
    case ColumnType::Byte: return dao::FieldDef(c.name, FieldType::Byte);
    case ColumnType::Integer: return dao::FieldDef(c.name, FieldType::Integer);
    case ColumnType::Long: return dao::FieldDef(c.name, FieldType::Long);
    case ColumnType::Currency: return dao::FieldDef(c.name, FieldType::Currency);
    case ColumnType::Single: return dao::FieldDef(c.name, FieldType::Single);
    case ColumnType::Double:
    case ColumnType::Decimal: return dao::FieldDef(c.name, FieldType::Double);
    case ColumnType::Date: return dao::FieldDef(c.name, FieldType::Date);
    // A Text column that states no size gets 255.
    case ColumnType::Text: return dao::FieldDef(c.name, FieldType::Text, c.size > 0 ? c.size : 255);
    case ColumnType::Guid: return dao::FieldDef(c.name, FieldType::Text, 38);
    case ColumnType::Memo: return dao::FieldDef(c.name, FieldType::Memo);
    case ColumnType::Binary:
    case ColumnType::Ole:
    case ColumnType::Complex: break;
    }
    return std::nullopt;
}

// One table: its definition, its rows in one transaction, then its secondary indexes.
long long copyTable(LegacySource& source, dao::Database& db, const QString& name, QStringList& log)
{
    source.openTable(name);
    const std::vector<jet::Column>& columns = source.columns();
    dao::TableDef def;
    def.name = name;
    // Links the two column orders: if the second of three source columns is skipped, this holds 0
    // and 2, and the new table's second field is filled from source column 2.
    std::vector<int> carried;  // source column numbers, in the order of def.fields
    QStringList skipped;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const jet::Column& c = columns[static_cast<size_t>(i)];
        if (auto field = fieldFor(c)) {
            def.fields.push_back(*field);
            carried.push_back(i);
            if (c.type == jet::ColumnType::Decimal)
                log << QStringLiteral("%1: 列 %2（Decimal 型）は Double 型で移しました").arg(name, c.name);
        } else {
            skipped << c.name;
            log << QStringLiteral("%1: 列 %2（%3 型）は移していません").arg(name, c.name, jet::columnTypeName(c.type));
        }
    }
    // A table without any field cannot be created, so the conversion ends here and not with an SQL
    // error.
    if (def.fields.empty())
        throw jet::ReadError(QStringLiteral("移せる列がありません"));

    std::vector<dao::IndexDef> secondary;
    for (const jet::Index& x : source.indexes()) {
        bool ok = !x.fields.isEmpty();
        // One skipped column drops the whole index. Over the remaining columns a unique index
        // would be stricter than the original and could refuse valid rows.
        for (const QString& f : x.fields)
            ok = ok && !skipped.contains(f);
        if (!ok) {
            log << QStringLiteral("%1: インデックス %2 は列を移していないため移していません").arg(name, x.name);
            continue;
        }
        // The primary key has to be part of the table's definition; the others wait until the rows
        // are in, which saves updating them at each insert.
        dao::IndexDef index(x.name, x.fields, x.primary, x.unique);
        if (x.primary)
            def.indexes.push_back(index);
        else
            secondary.push_back(index);
    }
    // A counter stays a counter only as the whole primary key.
    for (size_t k = 0; k < def.fields.size(); ++k) {
        const jet::Column& c = columns[static_cast<size_t>(carried[k])];
        const dao::IndexDef* primary = def.indexes.empty() ? nullptr : &def.indexes.front();
        // All conditions are needed: a Long counter in a key of two columns, for example, becomes
        // an ordinary Long field, and its values are copied like any others.
        def.fields[k].autoIncrement = c.autoIncrement && c.type == jet::ColumnType::Long && primary &&
                                      primary->fields == QStringList{c.name};
    }
    db.createTable(def);

    QStringList names;
    QStringList marks;
    for (size_t k = 0; k < def.fields.size(); ++k) {
        names << dao::SchemaSql::quote(def.fields[k].name);
        marks << dao::SchemaSql::placeholder(static_cast<int>(k) + 1);
    }
    // Built once for all rows; names and marks follow def.fields, the same order in which `params`
    // is filled.
    const QString insert = QStringLiteral("INSERT INTO ") + dao::SchemaSql::quote(name) + QStringLiteral(" (") +
                           names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                           QLatin1Char(')');
    long long rows = 0;
    dao::Params params(def.fields.size());
    db.beginTrans();
    try {
        while (source.next()) {
            // Counted before the insert, so that a failure names the row it happened on, the first
            // being 1.
            ++rows;
            const std::vector<vb::Variant>& row = source.row();
            for (size_t k = 0; k < carried.size(); ++k)
                params[k] = row[static_cast<size_t>(carried[k])];
            try {
                db.execute(insert, params);
            } catch (const std::exception& e) {
                // Wrapped as a ReadError because LegacyFailureReason returns that message
                // unchanged. The row number is added here and the table's name by
                // WriteLegacyDatabase.
                throw jet::ReadError(QStringLiteral("%1 行目: %2").arg(rows).arg(LegacyFailureReason(e)));
            }
        }
        // Inside the try, so a commit that fails is rolled back like a failed insert.
        db.commitTrans();
    } catch (...) {
        db.rollback();
        throw;
    }
    // A unique index is checked against the copied rows here; if it cannot be built, the exception
    // ends the conversion although the rows are committed, and the caller removes the file.
    for (const dao::IndexDef& index : secondary)
        db.createIndex(name, index);
    return rows;
}

// Opens the finished file anew only to get a handle for fsync; ReadWrite does not truncate it. A
// failure raises, so a file that may not have reached the disk is not reported as converted.
void syncFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0)
        throw jet::ReadError(QStringLiteral("%1 をディスクに書き込めません").arg(path));
}

}  // namespace

// The known types are tried first because they carry more than what(): a VbError also gives its
// number, as "description (number)".
QString LegacyFailureReason(const std::exception& e)
{
    if (const auto* vbe = dynamic_cast<const vb::VbError*>(&e))
        return QStringLiteral("%1 (%2)").arg(vbe->description()).arg(vbe->number());
    if (const auto* je = dynamic_cast<const jet::ReadError*>(&e))
        return je->message();
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("メモリーが足りません");
    return QString::fromLocal8Bit(e.what());
}

LegacyConvertResult WriteLegacyDatabase(LegacySource& source, const QString& sqlitePath,
                                        const std::function<void(const QString& table)>& starting)
{
    LegacyConvertResult result;
    if (QFileInfo::exists(sqlitePath)) {
        result.log << QStringLiteral("%1 が既にあります").arg(sqlitePath);
        return result;
    }
    // Becomes true only once create() has returned, so the cleanup below is limited to a file this
    // call made.
    bool created = false;
    QString table;
    try {
        dao::Database db = dao::Database::create(sqlitePath);
        created = true;
        // A new file that nobody uses until it is whole: synced once at the end, not at every commit.
        db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
        for (const QString& name : source.tableNames()) {
            table = name;
            if (starting)
                starting(name);
            result.counts.push_back({name, copyTable(source, db, name, result.log)});
        }
        // The database must be closed first, so that its last writes are in the file when it is
        // synced.
        db.close();
        syncFile(sqlitePath);
        result.ok = true;
    } catch (const std::exception& e) {
        const QString why = LegacyFailureReason(e);
        result.log << (table.isEmpty() ? why : QStringLiteral("%1: %2").arg(table, why));
    }
    // The database object went out of scope with the try block, before its files are removed. The
    // counts still list the tables finished before the failure, so callers must go by `ok`.
    if (!result.ok && created) {
        QFile::remove(sqlitePath);
        QFile::remove(sqlitePath + QStringLiteral("-journal"));
    }
    return result;
}
