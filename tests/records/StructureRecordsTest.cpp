// Behaviour of the report-structure records: Clear and its fixed values,
// converting and raw get, rows through a real SQLite file, the land record's
// primary and secondary reads, key lookups, the schema registry, the picture
// names of the catalogue and the quick-input dialogs' columns.
#include "common/EraDates.h"
#include "db/ClsTMst.h"
#include "db/ClsTProp.h"
#include "db/TableSchema.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/VbError.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKani.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTMokuroku.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTSetumen.h"
#include "records/ClsTShoyusha.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "records/ClsTYukaMen.h"
#include "records/SchemaRegistry.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#include <QFile>
#include <functional>
#include <memory>
#include <set>

namespace {

using vb::Variant;

// Pairs a table name with a factory rather than with a record, so that a loop over the kinds gets
// a fresh object and no values carry over from another test. The factory returns the base class,
// which keeps the shared tests to what TableRecord offers.
struct RecordKind {
    const char* table;
    std::function<std::unique_ptr<TableRecord>()> make;
};

// Built on the first call and then shared by the tests. T_WAREKI is the one entry whose schema
// comes from the master database; a further master table added here would also need the choice of
// kind in the round-trip test extended.
const std::vector<RecordKind>& allRecords()
{
    static const std::vector<RecordKind> list = {
        {"T_PROPATY", make<ClsTProp>},      {"T_WAREKI", makeMst},
        {"T_HYODAI", make<ClsTHyodai>},     {"T_GROUP", make<ClsTGroup>},
        {"T_TREE", make<ClsTTree>},         {"T_MOKUROKU", make<ClsTMokuroku>},
        {"T_TOTI", make<ClsTToti>},         {"T_KAKUTI", make<ClsTKakuti>},
        {"T_SIKITI", make<ClsTSikiti>},     {"T_SETUMEN", make<ClsTSetumen>},
        {"T_RYUBOKU", make<ClsTRyuboku>},   {"T_SHOYUSHA", make<ClsTShoyusha>},
        {"T_TATE", make<ClsTTate>},         {"T_MAN", make<ClsTMan>},
        {"T_KENTIKU", make<ClsTKentiku>},   {"T_YUKAMEN", make<ClsTYukaMen>},
        {"T_KYOYO", make<ClsTKyoyo>},       {"T_KANI", make<ClsTKani>},
    };
    return list;
}

// Creates the file inside dir, so callers declare the TempDir before the database and the folder
// object outlives it. The names must be registered under kind: findTable gives null for others,
// and its result is dereferenced here.
dao::Database newDatabase(const TempDir& dir, const QStringList& tables,
                          schema::DbKind kind = schema::DbKind::Report)
{
    dao::Database db = dao::Database::create(dir.file("QsHyoka.mdb"));
    for (const QString& t : tables)
        db.createTable(schema::toDaoTableDef(*schema::findTable(kind, t)));
    return db;
}

// --- Clear ------------------------------------------------------------------

TEST(StructureRecords, HeadingClearSetsFixedValuesThatAreNoDefaults)
{
    // Two passes hold a new record and a cleared one to the same expectations. The first sees what
    // the constructor left, the second what Clear restored.
    ClsTHyodai h;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "new record" : "after Clear");
        EXPECT_EQ(h.COLDATA("F_TOTEN_CHK"), Variant(1.0));
        EXPECT_EQ(h.COLDATA("F_TANTO_FONT_NAME"), Variant("ＭＳ 明朝"));
        EXPECT_EQ(h.COLDATA("F_TANTO_FONT_SIZE"), Variant(16.0));
        EXPECT_EQ(h.COLDATA("F_TANTO_FONT_BOLD"), Variant(0.0));
        EXPECT_EQ(h.COLDATA("F_KISO_BKN_TITLE"), Variant(1.0));
        EXPECT_EQ(h.COLDATA("F_HOSEI_BUN_FONT_SIZE"), Variant(0.0));
        EXPECT_EQ(h.COLDATA("F_FONT_NAME"), Variant("ＭＳ Ｐゴシック"));
        EXPECT_EQ(h.COLDATA("F_PAGE_NO_CHK"), Variant(1.0));
        EXPECT_EQ(h.COLDATA("F_PAGE_NO_FORMAT"), Variant("-#-"));
        EXPECT_EQ(h.COLDATA("F_PAGE_START"), Variant(1.0));
        EXPECT_EQ(h.COLDATA("F_PRINT_SCALE"), Variant(100.0));
        EXPECT_EQ(h.COLDATA("F_GENCHO_NENGO2"), Variant(QString()));
        // The era name depends on the day the test runs, so it is computed rather than written
        // out. F_JUMEI_NENGO and F_GENCHO_NENGO2 are era columns too, but stay empty.
        for (const char* c : {"F_JIKEN_NENGO", "F_GENCHO_NENGO", "F_HYOKA_NENGO"})
            EXPECT_EQ(h.COLDATA(c), Variant(GetTodayGengo())) << c;
        EXPECT_EQ(h.COLDATA("F_JUMEI_NENGO"), Variant(QString()));
        // Overwrites all columns before Clear. Without this the second pass would succeed even if
        // Clear did nothing, because the values of the first pass would still be there.
        for (int i = 1; i <= h.ItemCount(); ++i)
            h.COLDATA(i, Variant("x"));
        h.Clear();
    }
    // DefaultValue answers from the schema and knows nothing of the fixed values: the font size is
    // 16 on a new record, yet its default is 0.
    EXPECT_EQ(h.DefaultValue("F_TANTO_FONT_NAME").toString(), "");
    EXPECT_EQ(h.DefaultValue("F_KISO_BKN_TITLE"), Variant(0.0));
    EXPECT_EQ(h.DefaultValue("F_TANTO_FONT_SIZE"), Variant(0.0));
}

TEST(StructureRecords, GroupClearSetsTitleAndLandKind)
{
    ClsTGroup g;
    // 5 differs both from the value Clear sets, 3, and from the schema default, 0, so the later
    // check can tell which of the three the column holds.
    g.COLDATA("F_TOTI_KBN", Variant(std::int16_t{5}));
    g.COLDATA("F_MANSION_TITLE", Variant("x"));
    g.Clear();
    EXPECT_EQ(g.COLDATA("F_MANSION_TITLE"), Variant("マンション名"));
    EXPECT_EQ(g.COLDATA("F_TOTI_KBN"), Variant(3.0));
    EXPECT_EQ(g.DefaultValue("F_TOTI_KBN"), Variant(0.0));
    EXPECT_EQ(g.DefaultValue("F_MANSION_TITLE").toString(), "");
    EXPECT_EQ(g.COLDATA("F_KOTEI_NENGO"), Variant(GetTodayGengo()));
    EXPECT_EQ(g.ColType("F_SHOZAI_IT_GEN"), "Memo");
    // A Memo column still reports a length, 255, although its type is not a sized text.
    EXPECT_EQ(g.FieldDBLength("F_SHOZAI_IT_GEN"), 255);
}

// Two families of records show in the expected types. Converting records give numbers as Double,
// so an integer column is expected as 1.0; raw ones keep the stored 16-bit integer, and the
// expected Variant has to carry that type.
TEST(StructureRecords, NewRecordsHoldTheirDefaults)
{
    // (record, column, value of COLDATA get on a new record)
    const struct {
        const char* table;
        const char* column;
        Variant value;
    } cases[] = {
        {"T_TREE", "F_HYOKA_CHK", Variant(1.0)},
        {"T_TREE", "F_KAKUTI_NO", Variant("a")},
        {"T_TREE", "F_SHOYUSHA_LABEL", Variant("所有者")},
        {"T_TREE", "F_PARENT_NO", Variant(0.0)},
        {"T_TOTI", "F_KOSEIHI", Variant(100.0)},
        {"T_TOTI", "F_SENYU_RITU", Variant(0.0)},
        {"T_TOTI", "F_HAIGU_RITU", Variant(1.0)},
        {"T_TOTI", "F_CHK_ZERO_GEN", Variant(1.0)},
        {"T_TOTI", "F_SHOZAI", Variant(QString())},
        {"T_SIKITI", "F_HANI_RITU", Variant(1.0)},
        {"T_SIKITI", "F_SIKITI_KAKAKU", Variant(0.0)},
        {"T_RYUBOKU", "F_QUELBO_RITU", Variant(1.0)},
        {"T_TATE", "F_SENYU_RITU", Variant(1.0)},
        {"T_TATE", "F_CHK_YAKU_PRN", Variant(0.0)},
        {"T_MAN", "F_SIJO_RITU3", Variant(1.0)},
        {"T_MAN", "F_KOSEIHI", Variant(100.0)},
        {"T_KYOYO", "F_KISO_SIJO_RITU", Variant(1.0)},
        {"T_KYOYO", "F_SAIYO_GENKA_CHK", Variant(0.0)},
        {"T_KANI", "F_HINTO_RITU", Variant(1.0)},
        {"T_KANI", "F_TAINO_NEN", Variant(0.0)},
        {"T_KAKUTI", "F_DEL_FLG", Variant(0.0)},
        // Raw records give the stored 16-bit integers.
        {"T_SHOYUSHA", "F_KYOYU_BUNBO", Variant(std::int16_t{1})},
        {"T_SHOYUSHA", "F_KBN", Variant(std::int16_t{0})},
        {"T_KENTIKU", "F_HON_WARI", Variant(std::int16_t{100})},
        {"T_KENTIKU", "F_TATE_WARI", Variant(std::int16_t{100})},
        {"T_YUKAMEN", "F_SITA", Variant(std::int16_t{0})},
        {"T_MOKUROKU", "F_FILE_NAME", Variant(QString())},
    };
    for (const auto& c : cases) {
        // The kinds are searched by name, comparing the text and not the pointers. A table used in
        // a case must therefore be listed in allRecords, since an unmatched name compares nothing.
        for (const RecordKind& k : allRecords()) {
            if (qstrcmp(k.table, c.table) == 0) {
                EXPECT_EQ(k.make()->COLDATA(c.column), c.value) << c.table << "." << c.column;
            }
        }
    }
}

TEST(StructureRecords, RawRecordsReturnWhatWasStored)
{
    // These records hand back the stored Variant as it is. A record that changes between raw and
    // converting has to be moved in or out of this set.
    const std::set<QString> raw = {"T_MOKUROKU", "T_SETUMEN", "T_SHOYUSHA", "T_KENTIKU", "T_YUKAMEN"};
    for (const RecordKind& k : allRecords()) {
        const std::unique_ptr<TableRecord> r = k.make();
        // Text with a thousands separator in a number column shows the difference: a raw record
        // must return the string "1,234" and not the number 1234.
        r->COLDATA("F_LINK_CODE", Variant("1,234"));
        r->COLDATA("F_CODE", Variant(std::int32_t{7}));
        if (raw.count(k.table)) {
            EXPECT_EQ(r->COLDATA("F_LINK_CODE"), Variant("1,234")) << k.table;
            EXPECT_EQ(r->COLDATA("F_CODE"), Variant(std::int32_t{7})) << k.table;
        } else {
            // The Long 7 stored above comes back as the Double 7.0, which is what callers of
            // converting records have to expect.
            EXPECT_EQ(r->COLDATA("F_CODE"), Variant(7.0)) << k.table;
        }
    }
    ClsTKentiku kentiku;
    kentiku.COLDATA("F_KEN_NEN", Variant("12"));
    EXPECT_EQ(kentiku.COLDATA("F_KEN_NEN"), Variant("12"));
    ClsTGroup group;
    group.COLDATA("F_KYOYU_BUNSI", Variant(0.5));  // not a column of T_GROUP: nothing changes
    // An unknown column name is answered with one past the last column, not with 0 or -1, so code
    // that looks up an index has to compare it with ItemCount().
    EXPECT_EQ(group.ColIndex("F_KYOYU_BUNSI"), group.ItemCount() + 1);
}

// --- rows through a database file -------------------------------------------

// A value of a column's type that differs per column.
Variant sampleValue(const QString& type, int i)
{
    // The stored type has to match the column's type, because raw records return it unchanged and
    // the round trip compares both sides. Column 4 as a Long gives 100004, a value too large for a
    // 16-bit field.
    if (type == "Long")
        return Variant(std::int32_t{100000 + i});
    if (type == "Integer")
        return Variant(static_cast<std::int16_t>(i));
    if (type == "Double")
        return Variant(i + 0.25);
    // The apostrophe and the line break are there to be carried through the database unchanged;
    // column 3 gives 文章'3, a line break and 二行目.
    if (type == "Memo")
        return Variant(QStringLiteral("文章'%1\n二行目").arg(i));
    return Variant(QStringLiteral("ﾃｷｽﾄ'%1").arg(i));
}

// Writes one row per kind into a database of its own and reads it into a second record. As the
// values depend on the column number, two columns exchanged on the way out or back would show as a
// difference.
TEST(StructureRecords, EveryRecordRoundTripsThroughItsTable)
{
    for (const RecordKind& k : allRecords()) {
        SCOPED_TRACE(k.table);
        TempDir dir;
        const schema::DbKind kind = QString(k.table) == "T_WAREKI" ? schema::DbKind::Master : schema::DbKind::Report;
        dao::Database db = newDatabase(dir, {k.table}, kind);
        const std::unique_ptr<TableRecord> src = k.make();
        for (int i = 1; i <= src->ItemCount(); ++i)
            src->COLDATA(i, sampleValue(src->ColType(i), i));
        // Set after the loop, which would otherwise replace it with a sample value.
        src->COLDATA("F_CODE", Variant(std::int32_t{1}));
        {
            // The inner scope destroys the writing recordset before the row is read again. addNew
            // has to come before ObjToRs, which fills the new row, and update is what stores it.
            dao::Recordset rs = db.openTable(k.table);
            rs.addNew();
            EXPECT_TRUE(src->ObjToRs(rs));
            rs.update();
        }
        const std::unique_ptr<TableRecord> back = k.make();
        dao::Recordset rs = db.openTable(k.table);
        ASSERT_FALSE(rs.eof());
        EXPECT_TRUE(back->RsToObj(rs));
        // Both sides are read through COLDATA, so a converting record converts both values alike
        // and the comparison holds for either family.
        for (int i = 1; i <= src->ItemCount(); ++i)
            EXPECT_EQ(back->COLDATA(i), src->COLDATA(i)) << back->ColName(i).toStdString();
    }
}

// Follows two land rows through adding, overwriting, reading by either key, reads that find
// nothing, and errors. The steps build on one another: later checks rely on the codes 1 and 2
// given at the start.
TEST(StructureRecords, LandReadsByPrimaryAndSecondKeyAndUpdates)
{
    TempDir dir;
    dao::Database db = newDatabase(dir, {"T_TOTI"});

    ClsTToti a;  // F_CODE 0, no row 0: added under a new code
    a.COLDATA("F_LINK_CODE", Variant(std::int32_t{10}));
    a.COLDATA("F_BUKKEN_CODE", Variant(std::int32_t{20}));
    a.COLDATA("F_SHOZAI", Variant("東京都"));
    ASSERT_TRUE(a.UpdatePrimary(db));
    // The new code is written back into the record. That is what makes the next UpdatePrimary of
    // the same object find its row instead of adding another.
    EXPECT_EQ(a.COLDATA("F_CODE"), Variant(1.0));
    ClsTToti b;
    b.COLDATA("F_LINK_CODE", Variant(std::int32_t{10}));
    b.COLDATA("F_BUKKEN_CODE", Variant(std::int32_t{21}));
    ASSERT_TRUE(b.UpdatePrimary(db));
    // The second insert gets the next number, 2, although this record too started with F_CODE 0.
    EXPECT_EQ(b.COLDATA("F_CODE"), Variant(2.0));

    a.COLDATA("F_SHOZAI", Variant("大阪府"));
    ASSERT_TRUE(a.UpdatePrimary(db));  // the existing row is overwritten
    // Two inserts and one overwrite leave two rows; a third would mean that the update had added
    // one.
    EXPECT_EQ(rowCount(db, "T_TOTI"), 2);

    ClsTToti r;
    r.COLDATA("F_CODE", Variant(std::int32_t{1}));
    ASSERT_TRUE(r.ReadPrimary(db));
    EXPECT_EQ(r.COLDATA("F_SHOZAI"), Variant("大阪府"));
    EXPECT_EQ(r.COLDATA("F_KOBETU_RITU"), Variant(1.0));

    // Drops the code 1 and the address left by the previous read, so that the 2 expected below can
    // come only from the row found by the second key.
    r.Clear();
    r.COLDATA("F_LINK_CODE", Variant(std::int32_t{10}));
    r.COLDATA("F_BUKKEN_CODE", Variant(std::int32_t{21}));
    ASSERT_TRUE(r.ReadSecond(db));
    EXPECT_EQ(r.COLDATA("F_CODE"), Variant(2.0));

    // Not found: false, columns as they were.
    r.COLDATA("F_BUKKEN_CODE", Variant(std::int32_t{99}));
    // A marker that is in no row. It has to outlast both failing reads below, so it is checked
    // once after the second.
    r.COLDATA("F_SHOZAI", Variant("keep"));
    EXPECT_FALSE(r.ReadSecond(db));
    r.COLDATA("F_CODE", Variant(std::int32_t{99}));
    EXPECT_FALSE(r.ReadPrimary(db));
    EXPECT_EQ(r.COLDATA("F_SHOZAI"), Variant("keep"));

    // A value the field cannot take: the error reaches the caller and nothing is written.
    ClsTToti bad;
    // Code 1 names an existing row, so this would be an overwrite. The record itself accepts the
    // text for a number column; the conversion error comes when the row is written.
    bad.COLDATA("F_CODE", Variant(std::int32_t{1}));
    bad.COLDATA("F_RUIKEI", Variant("not a number"));
    EXPECT_EQ(errorOf([&] { bad.UpdatePrimary(db); }), dao::ErrTypeConversion);
    r.COLDATA("F_CODE", Variant(std::int32_t{1}));
    // Reading the row again proves that the failed update left the stored address alone.
    ASSERT_TRUE(r.ReadPrimary(db));
    EXPECT_EQ(r.COLDATA("F_SHOZAI"), Variant("大阪府"));

    // No table is a failure of the file, never "no row".
    TempDir empty;
    // A database file with no tables in it. Reads and the update raise an error here, whereas a
    // missing row gives false, so callers can tell the two apart.
    dao::Database none = dao::Database::create(empty.file("x.mdb"));
    EXPECT_EQ(errorOf([&] { r.ReadPrimary(none); }), dao::ErrNoSuchTable);
    EXPECT_EQ(errorOf([&] { r.ReadSecond(none); }), dao::ErrNoSuchTable);
    EXPECT_EQ(errorOf([&] { r.UpdatePrimary(none); }), dao::ErrNoSuchTable);
    // The three errors above have not touched the record's columns either.
    EXPECT_EQ(r.COLDATA("F_SHOZAI"), Variant("大阪府"));
}

TEST(StructureRecords, BuildingAndUnitLookupsBindTheirKeys)
{
    TempDir dir;
    dao::Database db = newDatabase(dir, {"T_TATE", "T_MAN"});
    // The address contains an apostrophe, which would end a quoted SQL literal. It is bound as a
    // parameter here, and the lookup below has to cope with the same text as a key.
    db.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SHOZAI) VALUES (4, 1, 2, ?)",
               {Variant("O'Hara 1-2")});
    db.execute("INSERT INTO T_MAN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAOKU_NO) VALUES (8, 1, 3, ?)",
               {Variant("101")});

    ClsTTate t;
    t.COLDATA("F_LINK_CODE", Variant(std::int32_t{1}));
    t.COLDATA("F_SHOZAI", Variant("O'Hara 1-2"));
    // The string names the key columns, separated by commas; the values to look for are taken from
    // the record itself, so they must be set before the call.
    EXPECT_TRUE(t.ReadOtherKey(db, "F_LINK_CODE,F_SHOZAI"));
    EXPECT_EQ(t.COLDATA("F_CODE"), Variant(4.0));
    t.COLDATA("F_BUKKEN_CODE", Variant(std::int32_t{9}));
    // The row has F_BUKKEN_CODE 2 and the record now asks for 9, so the pair 1 and 9 matches
    // nothing.
    EXPECT_FALSE(t.ReadOtherKey(db, "F_LINK_CODE,F_BUKKEN_CODE"));

    ClsTMan m;
    m.COLDATA("F_CODE", Variant(std::int32_t{8}));
    EXPECT_TRUE(m.ReadPrimary(db));
    EXPECT_EQ(m.COLDATA("F_KAOKU_NO"), Variant("101"));
    m.COLDATA("F_CODE", Variant(std::int32_t{9}));
    EXPECT_FALSE(m.ReadPrimary(db));
    EXPECT_EQ(m.COLDATA("F_KAOKU_NO"), Variant("101"));
    m.COLDATA("F_BUKKEN_CODE", Variant(std::int32_t{3}));
    // F_LINK_CODE was never set by hand: it is still 1 from the successful read, because the
    // failed one left the columns alone. The key is therefore 1 and 3, the row inserted above.
    EXPECT_TRUE(m.ReadOtherKey(db, "F_LINK_CODE,F_BUKKEN_CODE"));
}

TEST(StructureRecords, OwnerLinesOfOneListAreReplacedAndSeekedWithAllFourKeys)
{
    TempDir dir;
    dao::Database db = newDatabase(dir, {"T_SHOYUSHA"});
    // Saves one list of owners under the fixed keys 1 and 2. The lines set just their row number
    // and name; the three key values go to ReplaceLines, which uses them both to pick the old rows
    // and to fill the new ones.
    auto save = [&](int kbn, const QStringList& names) {
        // Sized before any address is taken, since ptrs points into this vector and growing it
        // later would leave those pointers dangling.
        std::vector<ClsTShoyusha> lines(static_cast<std::size_t>(names.size()));
        std::vector<const TableRecord*> ptrs;
        for (int i = 0; i < names.size(); ++i) {
            // Row numbers start at 1, so the second name of a list is found under row 2.
            lines[i].COLDATA("F_ROW", Variant(std::int32_t{i + 1}));
            lines[i].COLDATA("F_SHOYUSHA", Variant(names[i]));
            ptrs.push_back(&lines[i]);
        }
        TableRecord::ReplaceLines(db, "T_SHOYUSHA",
                                  {{"F_LINK_CODE", Variant(std::int32_t{1})},
                                   {"F_BUKKEN_CODE", Variant(std::int32_t{2})},
                                   {"F_KBN", Variant(std::int16_t(kbn))}},
                                  ptrs);
    };
    save(0, {"甲", "乙", "丙"});
    save(1, {"丁", "戊"});
    // Replaces the three lines of kind 0 with one and must leave the two lines of kind 1 alone.
    save(0, {"己"});
    ClsTShoyusha o;
    // The values follow the field order of the table's F_LINK_CODE index: link code,
    // F_BUKKEN_CODE, row, kind. The row comes before the kind, unlike the order of columns in the
    // text of the keys above where no row is given.
    EXPECT_TRUE(o.ReadLinkRow(db, {Variant(std::int32_t{1}), Variant(std::int32_t{2}), Variant(std::int32_t{2}),
                                   Variant(std::int16_t{1})}));
    EXPECT_EQ(o.COLDATA("F_SHOYUSHA"), Variant("戊")) << "the second actual owner";
    EXPECT_EQ(o.COLDATA("F_KYOYU_BUNSI"), Variant(1.0)) << "a raw record gives the field's type";
    // Row 2 of kind 0 was 乙 until the shorter list replaced it. The seek must not fall back on row
    // 2 of kind 1.
    EXPECT_FALSE(o.ReadLinkRow(db, {Variant(std::int32_t{1}), Variant(std::int32_t{2}), Variant(std::int32_t{2}),
                                    Variant(std::int16_t{0})}));
    // One line of kind 0 and two of kind 1 remain out of the six written.
    EXPECT_EQ(rowCount(db, "T_SHOYUSHA"), 3);
}

// --- schema registry ----------------------------------------------------------

TEST(SchemaRegistry, TablesPerDatabaseKind)
{
    QStringList report;
    for (const schema::TableDef* d : schema::tables(schema::DbKind::Report))
        report << d->tableName;
    const QStringList expected = {
        "T_PROPATY", "T_HYODAI",  "T_MOKUROKU",     "T_TREE",     "T_GROUP",   "T_HYOJUN",   "T_TOTI",
        "T_TATE",    "T_MAN",     "T_SIKITI",       "T_KANI",     "T_KOBETU",  "T_OPTION",   "T_SHUEKI",   "T_SHUEKIUTI",
        "T_SHUEKIUTINO2", "T_SHYODAI", "T_DLIST",   "T_RATE",     "T_RATET",   "T_HIJUN",    "T_JIREI",
        "T_SETUMEN", "T_KENTIKU", "T_JITEN",        "T_YUKAMEN",  "T_RATE_ROW", "T_CHINRYO", "T_CHINRYONO2",
        "T_CHINTAI", "T_RYUBOKU", "T_SHOYUSHA",     "T_KAKUTI",   "T_KYOYO",   "T_SONOTA_KOJO"};
    // Lists are compared in order, so a table added to the registry has to be entered here at the
    // same position.
    EXPECT_EQ(report, expected);

    QStringList lot;
    for (const schema::TableDef* d : schema::tables(schema::DbKind::StandardLot))
        lot << d->tableName;
    EXPECT_EQ(lot, (QStringList{"T_PROPATY", "T_HYOJUN", "T_KOBETU"}));
    EXPECT_EQ(schema::findTable(schema::DbKind::StandardLot, "T_TOTI"), nullptr);
    EXPECT_EQ(schema::findTable(schema::DbKind::Report, "T_WAREKI"), nullptr);

    // One name, two schemas.
    const schema::TableDef* reportKojo = schema::findTable(schema::DbKind::Report, "T_SONOTA_KOJO");
    // The same name leads to different definitions by database kind, 7 columns against 13, so a
    // lookup must always pass the kind of the database it works on.
    const schema::TableDef* masterKojo = schema::findTable(schema::DbKind::Master, "T_SONOTA_KOJO");
    ASSERT_TRUE(reportKojo && masterKojo);
    EXPECT_EQ(reportKojo->columnCount, 7);
    EXPECT_EQ(masterKojo->columnCount, 13);
    EXPECT_STREQ(masterKojo->tableName, "T_SONOTA_KOJO");
    // Addresses are compared, not contents: both ways of asking have to reach one shared
    // definition.
    EXPECT_EQ(masterKojo, &schema::masterTable("T_SONOTA_KOJO"));
    EXPECT_EQ(schema::findTable(schema::DbKind::Master, "T_PROPATY"), &ClsTProp::tableDef());
    // A name that is not a plain identifier gives null even for the master kind.
    EXPECT_EQ(schema::findTable(schema::DbKind::Master, "bad name;"), nullptr);
    // The version table is found under all three kinds, although the lists of the report and
    // standard-lot tables above do not contain it.
    for (auto kind : {schema::DbKind::Report, schema::DbKind::StandardLot, schema::DbKind::Master})
        EXPECT_EQ(schema::findTable(kind, "T_VERSION"), &schema::versionTable());
}

TEST(SchemaRegistry, DatabaseDefinitionsCarryTypesSizesDefaultsAndIndexes)
{
    const dao::TableDef tree = schema::toDaoTableDef(ClsTTree::tableDef());
    EXPECT_EQ(tree.name, "T_TREE");
    ASSERT_EQ(tree.fields.size(), 19u);
    EXPECT_EQ(tree.fields[2].name, "F_TITLE");
    EXPECT_EQ(tree.fields[2].type, dao::FieldType::Text);
    EXPECT_EQ(tree.fields[2].size, 100);
    // Fields count from 0 here, unlike the columns of a record: fields[18] is the last of the 19.
    EXPECT_EQ(tree.fields[18].size, 255);
    EXPECT_EQ(tree.fields[0].type, dao::FieldType::Long);
    EXPECT_EQ(tree.fields[0].defaultValue.toLong(), 0);
    EXPECT_TRUE(tree.fields[2].defaultValue.isEmpty()) << "text fields have no default";

    const dao::TableDef group = schema::toDaoTableDef(ClsTGroup::tableDef());
    const dao::FieldDef* memo = group.field("F_SHOZAI_IT_GEN");
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->type, dao::FieldType::Memo);
    EXPECT_EQ(group.field("F_TOTI_KBN")->type, dao::FieldType::Integer);
    EXPECT_EQ(group.field("F_SEKISAN_KAJU")->type, dao::FieldType::Double);
    EXPECT_FALSE(group.field("F_SEKISAN_KAJU")->defaultValue.isEmpty());

    const dao::TableDef version = schema::toDaoTableDef(schema::versionTable());
    // The version table numbers its rows itself and has F_ID as its primary key, where the report
    // tables checked below use F_CODE.
    EXPECT_TRUE(version.fields[0].autoIncrement);
    EXPECT_EQ(version.index("PrimaryKey")->fields, QStringList{"F_ID"});

    // A report database created from the registry has every index in field order.
    TempDir dir;
    dao::Database db = dao::Database::create(dir.file("QsHyoka.mdb"));
    for (const schema::TableDef* d : schema::tables(schema::DbKind::Report))
        db.createTable(schema::toDaoTableDef(*d));
    // The order of the fields matters as well as their names, because seeks pass their key values
    // in index order. The definitions are read back from the created database, so the test also
    // covers createTable.
    const struct {
        const char* table;
        QStringList fields;
    } cases[] = {
        {"T_TREE", {"F_LINK_CODE", "F_TITLE", "F_TITLE_EDA"}},
        {"T_SHOYUSHA", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW", "F_KBN"}},
        {"T_YUKAMEN", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW", "F_MEN_KBN"}},
        {"T_KAKUTI", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_KAKUTI_NO"}},
        {"T_TOTI", {"F_LINK_CODE", "F_BUKKEN_CODE"}},
    };
    for (const auto& c : cases) {
        const dao::TableDef t = db.tableDef(c.table);
        ASSERT_TRUE(t.index("F_LINK_CODE")) << c.table;
        EXPECT_EQ(t.index("F_LINK_CODE")->fields, c.fields) << c.table;
        ASSERT_TRUE(t.index("PrimaryKey")) << c.table;
        EXPECT_TRUE(t.index("PrimaryKey")->primary);
        EXPECT_EQ(t.index("PrimaryKey")->fields, QStringList{"F_CODE"});
    }
    EXPECT_EQ(db.tableDef("T_PROPATY").index("F_KEY")->fields, QStringList{"F_KEY"});
    // Numeric fields default to 0, texts accept "".
    db.execute("INSERT INTO T_GROUP (F_CODE, F_MANSION_TITLE) VALUES (1, '')");
    ClsTGroup g;
    // A freshly opened recordset stands on its first row, so RsToObj needs no move before it.
    dao::Recordset rs = db.openTable("T_GROUP");
    g.RsToObj(rs);
    // The insert did not name this column, so the 0.0 comes from the database default. It is read
    // from the recordset, as the record's own conversion could hide what is stored.
    EXPECT_EQ(rs.value("F_SEKISAN_KAJU"), Variant(0.0));
    // A new group record holds マンション名 in this column; the stored empty text has to replace it.
    EXPECT_EQ(g.COLDATA("F_MANSION_TITLE"), Variant(QString()));
}

// --- catalogue pictures ---------------------------------------------------------

TEST(StructureRecords, CataloguePicturesAreBareFileNames)
{
    // Refused are empty names, names with a slash, backslash or drive colon, and names made of
    // nothing but dots and spaces. Two dots next to other characters are accepted.
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"photo.jpg", true},   {"写真 1.bmp", true},    {"", false},          {"..", false},
        {"../x.jpg", false},   {"a/b.jpg", false},      {"a\\b.jpg", false},  {"/etc/passwd", false},
        {"C:x.jpg", false},    {".", false},            {"...", false},       {". .", false},
        // Dots inside a name lead nowhere: such a picture is a file of the folder like any other.
        {"plan..jpg", true},   {"..hidden.jpg", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClsTMokuroku::IsBareFileName(c.name), c.ok) << c.name;

    ClsTMokuroku m;
    m.COLDATA("F_FILE_NAME", Variant("../../secret.jpg"));
    // A refused name gives an empty path instead of one outside the folder, so callers have to
    // check for empty before opening the picture.
    EXPECT_EQ(m.PicturePath("/data"), "");
    m.COLDATA("F_FILE_NAME", Variant("p.jpg"));
    EXPECT_EQ(m.PicturePath("/data"), "/data/p.jpg");
    m.COLDATA("F_FILE_NAME", Variant("plan..jpg"));
    EXPECT_EQ(m.PicturePath("/data"), "/data/plan..jpg");
}

TEST(StructureRecords, APictureNamedByAnotherReportIsNotDeleted)
{
    TempDir dir;
    dao::Database db = newDatabase(dir, {"T_MOKUROKU"});
    for (const char* f : {"shared.jpg", "own.jpg"}) {
        // Opening for writing creates an empty file, and the QFile closes it at the end of each
        // turn, before DeletePicture is called.
        QFile file(dir.file(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    db.execute("INSERT INTO T_MOKUROKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_FILE_NAME) VALUES "
               "(1, 1, 1, 1, 'shared.jpg'), (2, 1, 1, 2, 'own.jpg'), (3, 2, 5, 1, 'shared.jpg')");
    // Row 3, under F_LINK_CODE 2, names this picture too, so the file stays. The result is still
    // true: keeping a shared picture counts as success.
    EXPECT_TRUE(ClsTMokuroku::DeletePicture(db, dir.path(), "shared.jpg", 1));
    EXPECT_TRUE(QFile::exists(dir.file("shared.jpg")));
    // The row naming own.jpg is still in the table, but it has F_LINK_CODE 1 and does not hold the
    // file back.
    EXPECT_TRUE(ClsTMokuroku::DeletePicture(db, dir.path(), "own.jpg", 1));
    EXPECT_FALSE(QFile::exists(dir.file("own.jpg")));
    EXPECT_FALSE(ClsTMokuroku::DeletePicture(db, dir.path(), "own.jpg", 1)) << "missing: a failure to report";
    EXPECT_FALSE(ClsTMokuroku::DeletePicture(db, dir.path(), "../QsHyoka.mdb", 1));
}

// --- quick-input dialogs ----------------------------------------------------------

TEST(StructureRecords, QuickInputDialogsMapToTheirColumns)
{
    const auto& dialogs = ClsTKani::dialogs();
    ASSERT_EQ(dialogs.size(), 19u);
    ClsTKani k;
    // Collects for each column the dialogs that show it, in the order of dialogs(). A column
    // shared by several dialogs makes one entry, which the count at the end depends on.
    std::map<QString, QStringList> owners;  // column -> dialogs
    for (const ClsTKani::Dialog& d : dialogs) {
        for (const char* c : d.columns) {
            // The columns are plain strings in the dialog table, so this is what catches a name
            // that T_KANI does not have.
            EXPECT_TRUE(k.CheckIndex(c)) << d.formName << " " << c;
            owners[c] << d.formName;
        }
    }
    EXPECT_EQ(owners["F_TISEI"], (QStringList{"frmDlgKakuti", "frmDlgSizen"}));
    EXPECT_EQ(owners["F_SONOTA_KISEI"], (QStringList{"frmDlgKoho", "frmDlgKoho2", "frmDlgKoho3"}));
    EXPECT_EQ(owners["F_KUIKI_KBN_CODE"], (QStringList{"frmDlgKoho", "frmDlgKoho2", "frmDlgKoho3"}));
    EXPECT_EQ(owners["F_KENPEI_RITU2"], (QStringList{"frmDlgKoho", "frmDlgKoho2"}));
    // Asked with count, because operator[] would insert an empty entry for the column and raise
    // the size checked next by one.
    EXPECT_EQ(owners.count("F_TAINO_NENGO_CODE"), 0u) << "in the schema, but no dialog uses it";
    // Every other column but the keys belongs to a dialog.
    EXPECT_EQ(static_cast<int>(owners.size()), k.ItemCount() - 4);

    const ClsTKani::Dialog* d = ClsTKani::dialog("frmDlgKobetu2");
    ASSERT_TRUE(d);
    EXPECT_STREQ(d->title, "個別格差");
    // Copied into std::string so that the comparison is of the text and not of char pointers.
    const std::vector<std::string> columns(d->columns.begin(), d->columns.end());
    EXPECT_EQ(columns, (std::vector<std::string>{"F_KAISO_RITU", "F_ITI_RITU", "F_HINTO_RITU"}));
    EXPECT_STREQ(ClsTKani::dialog("frmDlgDoro")->title, "道路条件及び交通接近条件等");
    EXPECT_EQ(ClsTKani::dialog("frmNone"), nullptr);
}

TEST(StructureRecords, QuickInputRowIsSharedByTheDialogs)
{
    TempDir dir;
    dao::Database db = newDatabase(dir, {"T_KANI"});
    const std::vector<Variant> keys{Variant(std::int32_t{1}), Variant(std::int32_t{7})};
    ClsTKani grade;
    // No row exists for the keys 1 and 7 yet. The false result is no error: the record can be
    // filled and written under the same keys, which adds the row.
    EXPECT_FALSE(grade.ReadLinkRow(db, keys));
    grade.COLDATA("F_HINTO", Variant("普通"));
    grade.WriteLinkRow(db, keys);

    ClsTKani lot;
    // Reads before changing anything, so lot holds the 普通 written by grade when it writes the row
    // back.
    ASSERT_TRUE(lot.ReadLinkRow(db, keys));
    // Nobody set this ratio; 1.0 is the starting value that grade stored along with F_HINTO.
    EXPECT_EQ(lot.COLDATA("F_KAISO_RITU"), Variant(1.0));
    lot.COLDATA("F_TISEI", Variant("平坦"));
    lot.WriteLinkRow(db, keys);

    ClsTKani check;
    ASSERT_TRUE(check.ReadLinkRow(db, keys));
    EXPECT_EQ(check.COLDATA("F_HINTO"), Variant("普通"));
    EXPECT_EQ(check.COLDATA("F_TISEI"), Variant("平坦"));
    // The second write went to the row already there for these keys and did not add another.
    EXPECT_EQ(rowCount(db, "T_KANI"), 1);
}

}  // namespace
