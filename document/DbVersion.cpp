/*
 * Reads and compares the version stamp of a database and carries out the schema changes of upgrade
 * steps. CheckDBVersion compares two text keys made by MakeVersionKey. AddFieldFromCls adds
 * missing columns first and then hands each column of a differing type to ChangeFieldType, which
 * rebuilds it through a work column and DropField. Each of these changes runs in a unit of its
 * own, so a column that fails leaves the others unaffected.
 */
#include "document/DbVersion.h"

#include "common/ErrorBoxes.h"
#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "db/TableRecord.h"
#include "document/SqlName.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/Transaction.h"
#include "platform/dao/ValueCodec.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"
#include "records/SchemaRegistry.h"

namespace {

const QString kVersionTable = QStringLiteral("T_VERSION");

QString versionPart(std::int32_t n)
{
    // The zeros make text order agree with number order: 2 and 10 become "0002" and "0010", while
    // a plain "2" would sort after "10".
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Runs f as one unit (a savepoint); a failure is undone and passed over.
template <class F>
void passOver(dao::Database& db, F&& f)
{
    try {
        // When f throws, the unit is destroyed without a commit, which undoes what f did before
        // the handler drops the error. Exceptions of other types still reach the caller.
        dao::Transaction unit(db);
        f();
        unit.commit();
    } catch (const vb::VbError&) {
    }
}

bool usesField(const dao::IndexDef& ix, const QString& field)
{
    for (const QString& f : ix.fields) {
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The value a field of the new type takes; what it cannot take becomes Null
// (SQLite's own CAST would give 0 for a text that is no number).
vb::Variant converted(const vb::Variant& v, dao::FieldType type)
{
    try {
        return dao::ValueCodec::coerce(v, type);
    } catch (const vb::VbError&) {
        return vb::Variant::null();
    }
}

}  // namespace

QString MakeVersionKey(std::int32_t major, std::int32_t minor, std::int32_t revision)
{
    return versionPart(major) + versionPart(minor) + versionPart(revision);
}

std::optional<QString> ReadVersionKey(dao::Database& db)
{
    if (!db.tableExists(kVersionTable))
        return std::nullopt;
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_MAJOR, F_MINOR, F_REVISION FROM T_VERSION"));
    if (rs.eof())
        return std::nullopt;
    auto part = [&](int i) { return CnvLngVal(rs.value(i)); };
    return MakeVersionKey(part(0), part(1), part(2));
}

bool CheckDBVersion(dao::Database& db, std::int32_t major, std::int32_t minor, std::int32_t revision)
{
    if (!db.isOpen())
        return true;
    const std::optional<QString> stamp = ReadVersionKey(db);
    // A stamp of 1.10.0 against a step of 1.2.0 compares "000100100000" with "000100020000", so
    // the step is not needed.
    return !stamp || *stamp >= MakeVersionKey(major, minor, revision);
}

void SetDBVersion(dao::Database& db)
{
    try {
        WriteVersion(db);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

bool AddFieldFromCls(dao::Database& db, const TableRecord& rec)
{
    const QString table = rec.TableName();
    dao::TableDef current;
    try {
        current = db.tableDef(table);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return false;
    }
    const dao::TableDef wanted = schema::toDaoTableDef(rec.tableDef());
    for (const dao::FieldDef& f : wanted.fields) {
        // Looked up in the definition read before the loop; the wanted names differ from each
        // other, so additions made here do not matter to it.
        if (!current.field(f.name))
            passOver(db, [&] { db.addField(table, f); });
    }
    for (int i = 1; i <= rec.ItemCount(); ++i) {
        passOver(db, [&] {
            // Read again for each column, because the additions above and earlier retypings have
            // changed the table. A column that was just added already has its type and is passed
            // by.
            const dao::TableDef now = db.tableDef(table);
            const dao::FieldDef* f = now.field(rec.ColName(i));
            if (f && static_cast<int>(f->type) != rec.ColTypeDB(i))
                ChangeFieldType(db, now, rec, i);
        });
    }
    return true;
}

// Opens no transaction of its own. The caller supplies one, as AddFieldFromCls does, so that a
// failure midway brings back the old column, its values and its indexes.
bool ChangeFieldType(dao::Database& db, const dao::TableDef& def, const TableRecord& rec, int col)
{
    if (def.name.isEmpty() || !rec.CheckIndex(col))
        return false;
    const QString table = def.name;
    const QString name = rec.ColName(col);
    const QString qTable = quotedPlainName(table);
    const QString qName = quotedPlainName(name);
    // Columns count from 1, the fields of the definition from 0.
    dao::FieldDef field = schema::toDaoTableDef(rec.tableDef()).fields[static_cast<std::size_t>(col - 1)];
    dao::FieldDef work = field;
    work.name = QStringLiteral("BAK_") + name;
    const QString qWork = quotedPlainName(work.name);

    std::vector<dao::IndexDef> indexes;
    // The definitions are kept before anything changes, since they are needed to make the indexes
    // again at the end.
    for (const dao::IndexDef& ix : db.tableDef(table).indexes) {
        if (usesField(ix, name))
            indexes.push_back(ix);
    }

    db.addField(table, work);
    {
        // rowid names each row whatever key the table has. The recordset has a block of its own,
        // so it is gone before the columns are dropped.
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT rowid, %1 FROM %2").arg(qName, qTable));
        const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(qTable, qWork);
        for (; !rs.eof(); rs.moveNext())
            db.execute(update, {converted(rs.value(1), field.type), rs.value(0)});
    }
    // SQLite refuses to drop a column that an index uses, so the indexes have to go first.
    for (const dao::IndexDef& ix : indexes)
        db.dropIndex(table, ix.name);
    // SQLite cannot change the declared type of a column in place. The old column makes room for
    // one of the same name and the new type, which then takes the converted values back from the
    // work column.
    DropField(db, table, name);
    db.addField(table, field);
    db.execute(QStringLiteral("UPDATE %1 SET %2 = %3").arg(qTable, qName, qWork));
    DropField(db, table, work.name);
    for (const dao::IndexDef& ix : indexes)
        db.createIndex(table, ix);
    return true;
}

bool CopyTableWithKey(dao::Database& db, const QString& source, const QString& target)
{
    if (!db.isOpen() || source.isEmpty() || target.isEmpty() || source == target)
        return false;
    dao::TableDef def = db.tableDef(source);
    def.name = target;
    // The source's own indexes are not carried over; this list replaces them.
    def.indexes = {dao::IndexDef(QString::fromLatin1(schema::kPrimaryIndex),
                                 {QString::fromLatin1(schema::kCodeColumn)}, true, true)};
    QStringList columns;
    for (dao::FieldDef& f : def.fields) {
        columns << quotedPlainName(f.name);
        // The rows bring their values along, so no column of the copy numbers itself.
        f.autoIncrement = false;
    }
    const QString list = columns.join(QLatin1String(", "));
    // Table and rows are one unit: a failed insert leaves no empty target behind.
    dao::Transaction tx(db);
    db.createTable(def);
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                   .arg(quotedPlainName(target), list, quotedPlainName(source)));
    tx.commit();
    return true;
}

void ReplaceInColumn(dao::Database& db, const TableRecord& rec, const QString& column, const QString& find,
                     const QString& replacement)
{
    if (column.isEmpty() || !db.isOpen())
        return;
    // Every occurrence, compared exactly: SQLite's instr and replace ignore collations.
    const QString qColumn = quotedPlainName(column);
    // The instr test keeps rows without the text from being written at all. An empty find text
    // changes no value, as SQLite's replace then returns its input.
    db.execute(QStringLiteral("UPDATE %1 SET %2 = replace(%2, ?, ?) WHERE instr(%2, ?) > 0")
                   .arg(quotedPlainName(rec.TableName()), qColumn),
               {vb::Variant(find), vb::Variant(replacement), vb::Variant(find)});
}

bool TableExists(dao::Database& db, const QString& name)
{
    try {
        return db.isOpen() && db.tableExists(name);
    } catch (const vb::VbError&) {
        return false;
    }
}

void DropField(dao::Database& db, const QString& table, const QString& field)
{
    // Names cannot be bound as parameters, so they enter the SQL text through quotedPlainName.
    const QString qTable = quotedPlainName(table);
    const QString qField = quotedPlainName(field);
    if (db.tableDef(table).field(field) == nullptr)
        dao::raiseJet(dao::ErrItemNotFound, field);
    db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(qTable, qField));
}
