/*
 * Checks table definitions, default values, indexes and error numbers of the dao layer against
 * databases created in a temporary folder. A TableDef goes in through createTable and is read back
 * through tableDef, while rows written through a Recordset are read back through the same set, a
 * reopened one or a snapshot query. Refused calls run through errorOf, which yields the number
 * compared with a dao::Err constant. Each test builds its own files, so the tests share no state
 * and can run in any order.
 */
#include "DaoTestTables.h"

#include "platform/dao/Compactor.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using dao::Database;
using dao::FieldType;
using vb::Variant;

namespace {

}  // namespace

TEST(DaoSchema, TablesFromDefinitionsReadBackWithPerTableIndexNames)
{
    TempDir tmp;
    Database db = Database::create(tmp.file(QStringLiteral("a.mdb")));
    db.createTable(sampleTable(QStringLiteral("T_TOTI")));
    // The same index name on a second table: names are per table.
    db.createTable(sampleTable(QStringLiteral("T_TATE")));

    // T_TATE comes first though it was created second, so the list does not follow creation order.
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("T_TATE"), QStringLiteral("T_TOTI")}));
    // The lookup ignores case: "t_toti" finds the table, and the definition returned carries the
    // name as it was declared.
    const dao::TableDef def = db.tableDef(QStringLiteral("t_toti"));
    EXPECT_EQ(def.name, QStringLiteral("T_TOTI"));
    const dao::TableDef expected = sampleTable(QStringLiteral("T_TOTI"));
    ASSERT_EQ(def.fields.size(), expected.fields.size());
    for (size_t i = 0; i < def.fields.size(); ++i) {
        SCOPED_TRACE(expected.fields[i].name.toStdString());
        EXPECT_EQ(def.fields[i].name, expected.fields[i].name);
        EXPECT_EQ(def.fields[i].type, expected.fields[i].type);
        EXPECT_EQ(def.fields[i].size, expected.fields[i].size);
        // Only the presence of a default is compared here. What a default turns into on a new row
        // is checked by the AddNew test below.
        EXPECT_EQ(def.fields[i].defaultValue.isEmpty(), expected.fields[i].defaultValue.isEmpty());
    }
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(def.indexes.size(), 2u);
    EXPECT_EQ(def.indexes[0].name, QStringLiteral("PrimaryKey"));
    EXPECT_TRUE(def.indexes[0].primary);
    EXPECT_EQ(def.indexes[0].fields, QStringList{QStringLiteral("F_CODE")});
    EXPECT_EQ(def.indexes[1].name, QStringLiteral("F_LINK_CODE"));
    EXPECT_FALSE(def.indexes[1].unique);
    // The order of fields within an index is part of its definition, so the lists are compared in
    // order.
    EXPECT_EQ(def.indexes[1].fields, (QStringList{QStringLiteral("F_LINK_CODE"), QStringLiteral("F_BUKKEN_CODE")}));
    EXPECT_EQ(db.tableDef(QStringLiteral("T_TATE")).indexes[1].name, QStringLiteral("F_LINK_CODE"));

    // Declared types keep the engine's types and never give a text column numeric affinity.
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                        {Variant("T_TOTI")});
    // This is the CREATE TABLE text that SQLite keeps. SQLite derives a column's affinity from the
    // type's wording: VARCHAR contains CHAR and LONGTEXT contains TEXT, so both keep text as text.
    const QString sql = rs.value(0).stringValue();
    for (const char* part : {"\"F_CODE\" INTEGER PRIMARY KEY", "\"F_NAME\" VARCHAR(20)", "\"F_MEMO\" LONGTEXT",
                             "\"F_KBN\" SMALLINT", "\"F_BYTE\" TINYINT", "\"F_FLAG\" BIT", "\"F_RATE\" REAL",
                             "\"F_AREA\" DOUBLE", "\"F_PRICE\" CURRENCY", "\"F_DATE\" DATETIME"})
        EXPECT_TRUE(sql.contains(QLatin1String(part))) << part << " in " << sql.toStdString();
    // A type called MEMO or STRING matches none of SQLite's text patterns and would get numeric
    // affinity, turning "007" into 7. The space after MEMO keeps the check from hitting the quoted
    // column name "F_MEMO", where a quote mark follows.
    EXPECT_FALSE(sql.contains(QLatin1String("MEMO ")));
    EXPECT_FALSE(sql.contains(QLatin1String("STRING")));

    // A text that looks like a number stays a text, and "" is accepted.
    db.execute(QStringLiteral("INSERT INTO T_TOTI (F_CODE, F_NAME, F_MEMO) VALUES (1, ?, ?)"),
               {Variant("007"), Variant("")});
    // A set that has rows stands on the first one when opened, so the values are read without a
    // move.
    dao::Recordset t = db.openTable(QStringLiteral("T_TOTI"));
    EXPECT_EQ(t.value(QStringLiteral("F_NAME")), Variant("007"));
    EXPECT_EQ(t.value(QStringLiteral("F_MEMO")), Variant(""));
}

TEST(DaoSchema, AddNewFillsDeclaredDefaultsAndNullElsewhere)
{
    TempDir tmp;
    Database db = Database::create(tmp.file(QStringLiteral("a.mdb")));
    db.createTable(sampleTable(QStringLiteral("T_TOTI")));
    dao::Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.addNew();
    // sampleTable gives each default as a Long 0, yet the new row shows it in the column's own
    // type: a 16-bit integer for F_KBN, a Currency for F_PRICE, a float for F_RATE.
    EXPECT_EQ(rs.value(QStringLiteral("F_LINK_CODE")), Variant(std::int32_t(0)));
    EXPECT_EQ(rs.value(QStringLiteral("F_KBN")), Variant(std::int16_t(0)));
    EXPECT_EQ(rs.value(QStringLiteral("F_PRICE")), Variant(vb::Currency{0}));
    EXPECT_EQ(rs.value(QStringLiteral("F_RATE")), Variant(0.0f));
    EXPECT_TRUE(rs.value(QStringLiteral("F_NAME")).isNull());
    EXPECT_TRUE(rs.value(QStringLiteral("F_FLAG")).isNull());
    EXPECT_TRUE(rs.value(QStringLiteral("F_DATE")).isNull());
    // A key must not be Null.
    rs.setValue(0, Variant::null());
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::ErrNullKey);
    // The refused update leaves the new row pending, so the key is corrected and saved without a
    // second addNew. The count of 1 shows that the failed attempt stored nothing.
    rs.setValue(0, Variant(std::int32_t(5)));
    rs.update();
    EXPECT_EQ(rs.recordCount(), 1);

    // Fields nobody reads or sets are written with their defaults too, and
    // nothing of a row edited just before comes along.
    rs.moveFirst();
    // The values put in here all differ from what a new row should hold (Null, 0 and 0), so any of
    // them carried over into row 6 would show.
    rs.edit();
    rs.setValue(QStringLiteral("F_NAME"), Variant(QStringLiteral("一")));
    rs.setValue(QStringLiteral("F_AREA"), Variant(12.5));
    rs.setValue(QStringLiteral("F_KBN"), Variant(std::int16_t(7)));
    rs.update();
    rs.addNew();
    rs.setValue(0, Variant(std::int32_t(6)));
    rs.update();
    // A separate query reads what was stored, not what the editing set still holds in memory.
    dao::Recordset added =
        db.openSnapshot(QStringLiteral("SELECT F_NAME, F_AREA, F_KBN, F_LINK_CODE FROM T_TOTI WHERE F_CODE = 6"));
    ASSERT_FALSE(added.eof());
    EXPECT_TRUE(added.value(0).isNull());
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(added.value(i).toDouble(), 0.0) << i;
}

TEST(DaoSchema, CounterFieldAddFieldAndIndexes)
{
    TempDir tmp;
    Database db = Database::create(tmp.file(QStringLiteral("a.mdb")));
    dao::TableDef ver;
    ver.name = QStringLiteral("T_VERSION");
    dao::FieldDef id(QStringLiteral("F_ID"), FieldType::Long);
    id.autoIncrement = true;
    ver.fields = {id, dao::FieldDef(QStringLiteral("F_MAJOR"), FieldType::Text, 20)};
    ver.indexes.emplace_back(QStringLiteral("PrimaryKey"), QStringList{QStringLiteral("F_ID")}, true);
    db.createTable(ver);
    EXPECT_TRUE(db.tableDef(QStringLiteral("T_VERSION")).fields[0].autoIncrement);
    dao::Recordset rs = db.openTable(QStringLiteral("T_VERSION"));
    // F_ID is never set, so the counter has to supply the keys 1 and 2.
    for (int i = 0; i < 2; ++i) {
        rs.addNew();
        rs.setValue(1, Variant("1"));
        rs.update();
    }
    // Ordering by the key makes moveLast land on the highest F_ID, which is 2 after two rows.
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.moveLast();
    EXPECT_EQ(rs.value(0), Variant(std::int32_t(2)));

    db.addField(QStringLiteral("T_VERSION"), dao::FieldDef(QStringLiteral("F_MINOR"), FieldType::Text, 20));
    // Field names clash regardless of case: "f_minor" is refused because F_MINOR exists.
    EXPECT_EQ(errorOf([&] {
                  db.addField(QStringLiteral("T_VERSION"), dao::FieldDef(QStringLiteral("f_minor"), FieldType::Text, 20));
              }),
              dao::ErrFieldExists);
    // An index may bear the name of a field. Its fields are listed here against their order in the
    // table, so a result sorted by column position would fail.
    db.createIndex(QStringLiteral("T_VERSION"), dao::IndexDef(QStringLiteral("F_MAJOR"), {QStringLiteral("F_MINOR"), QStringLiteral("F_MAJOR")}));
    EXPECT_EQ(db.tableDef(QStringLiteral("T_VERSION")).index(QStringLiteral("F_MAJOR"))->fields,
              (QStringList{QStringLiteral("F_MINOR"), QStringLiteral("F_MAJOR")}));
    // The name alone decides the clash; the different field list does not help.
    EXPECT_EQ(errorOf([&] { db.createIndex(QStringLiteral("T_VERSION"), dao::IndexDef(QStringLiteral("F_MAJOR"), {QStringLiteral("F_MAJOR")})); }),
              dao::ErrIndexExists);
    // An open record set sees the new field once reopened; the old one keeps working.
    rs.moveFirst();
    EXPECT_EQ(rs.value(1), Variant("1"));
    db.dropIndex(QStringLiteral("T_VERSION"), QStringLiteral("F_MAJOR"));
    // index() returns a null pointer for a name it does not find, unlike tableDef, which raises an
    // error for an unknown table.
    EXPECT_EQ(db.tableDef(QStringLiteral("T_VERSION")).index(QStringLiteral("F_MAJOR")), nullptr);
    // The three fields are F_ID, F_MAJOR and the added F_MINOR.
    EXPECT_EQ(db.openTable(QStringLiteral("T_VERSION")).fieldCount(), 3);
    EXPECT_EQ(errorOf([&] { db.createTable(ver); }), dao::ErrTableExists);
    // The same missing table gives different numbers by route: ErrItemNotFound from tableDef,
    // ErrNoSuchTable from openTable.
    EXPECT_EQ(errorOf([&] { db.tableDef(QStringLiteral("T_NONE")); }), dao::ErrItemNotFound);
    EXPECT_EQ(errorOf([&] { db.openTable(QStringLiteral("T_NONE")); }), dao::ErrNoSuchTable);
}

TEST(DaoSchema, CreateAndOpenFailuresCarryEngineNumbers)
{
    TempDir tmp;
    const QString existing = tmp.file(QStringLiteral("exists.mdb"));
    { Database::create(existing); }
    QFile jet(tmp.file(QStringLiteral("jet.mdb")));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    // The length is passed because the header contains zero bytes, and a plain C string would end
    // at the first. 4 bytes, 15 letters and spaces and a closing zero make 20.
    jet.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20).append(QByteArray(4000, 'x')));
    jet.close();
    const QString empty = tmp.file(QStringLiteral("empty.mdb"));
    // Opening for writing creates the file with no bytes in it, and the temporary QFile closes it
    // at the end of the statement.
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));

    // The calls are stored as functions so that nothing runs until the loop hands each one to
    // errorOf. Four cases share the empty file, so each must leave it empty for the next.
    struct Case {
        const char* what;
        std::function<void()> run;
        int number;
    } cases[] = {
        {"create over a file", [&] { Database::create(existing); }, dao::ErrDbExists},
        {"create in a missing folder", [&] { Database::create(tmp.file(QStringLiteral("no/x.mdb"))); }, dao::ErrBadPath},
        {"open a missing file", [&] { Database::open(tmp.file(QStringLiteral("none.mdb"))); }, dao::ErrFileNotFound},
        {"open in a missing folder", [&] { Database::open(tmp.file(QStringLiteral("no/x.mdb"))); }, dao::ErrBadPath},
        {"open a file that is no database", [&] { Database::open(tmp.file(QStringLiteral("jet.mdb"))); }, dao::ErrNotDatabase},
        {"open an empty file", [&] { Database::open(empty); }, dao::ErrNotDatabase},
        {"open an empty file alone", [&] { Database::open(empty, true); }, dao::ErrNotDatabase},
        {"open an empty file to read", [&] { Database::open(empty, false, true); }, dao::ErrNotDatabase},
        {"compact an empty file", [&] { dao::Compactor::compactInPlace(empty, tmp.file(QStringLiteral("empty.000"))); },
         dao::ErrNotDatabase},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.run), c.number) << c.what;
    // A failed open leaves the file as it was.
    QFile again(tmp.file(QStringLiteral("jet.mdb")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The 20 header bytes plus the 4000 filler bytes.
    EXPECT_EQ(again.size(), 4020);
    // SQLite itself accepts a file of zero bytes as a new database, so an unchecked open could
    // succeed and later write into it.
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    // SQLite keeps its rollback journal under this name while it writes; one left here would mean
    // that a write had begun.
    EXPECT_FALSE(QFileInfo::exists(empty + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("empty.000"))));
}
