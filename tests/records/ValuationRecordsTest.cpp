// Behaviour of the valuation and income records: Clear and creation, converting
// and raw get, the records without defaults, rows through a real SQLite file in
// the report and the standard-lot database, and the key lookups.
#include "common/EraDates.h"
#include "db/TableSchema.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/VbError.h"
#include "records/ClsTChintai.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTChinryoNo2.h"
#include "records/ClsTDList.h"
#include "records/ClsTDRate.h"
#include "records/ClsTDRateT.h"
#include "records/ClsTHijun.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTJirei.h"
#include "records/ClsTJiten.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTRate.h"
#include "records/ClsTSHyodai.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTShuekiUtiNo2.h"
#include "records/ClsTSonotaKojo.h"
#include "records/SchemaRegistry.h"
#include "records/ValuationTables.h"
#include "support/TempDir.h"

#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <QMap>
#include <functional>
#include <memory>

namespace {

using vb::Variant;

// One row of the table that drives most tests here. A test loops over kRecords, builds a fresh
// record through make and compares it with the other members, so a new record class is covered by
// adding a row rather than a test.
struct RecordCase {
    const char* table;
    // Each call builds a new record. The tests rely on this: the round trip uses one object to
    // write and another to read, so nothing left in memory can stand in for a value that did not
    // reach the file.
    std::function<std::unique_ptr<TableRecord>()> make;
    bool raw;             // COLDATA get returns the stored value
    bool clearedAtBirth;  // false for the records without defaults
    // Values a new or cleared record holds besides 0 and "" ("@era": today's era).
    const char* cleared;
};

// The table name must match what the record reports and what the schema registry finds, because
// the tests also use it in SQL text. The defaults list names only the exceptions: T_JIREI lists
// four columns at 100, so its F_JIJO_RITU is expected to be 0.
const RecordCase kRecords[] = {
    {"T_HYOJUN", make<ClsTHyojun>, false, true,
     "F_JITEN_NENGO=@era;F_JITEN_TUKI=1;F_JITEN_HI=1;F_JITEN_RITU=100;F_HENDO_KBN=1;"
     "F_HYOJUN_RITU=100;F_TIIKI_RITU=100"},
    {"T_JIREI", make<ClsTJirei>, false, true,
     "F_JITEN_RITU=100;F_HYOJUN_RITU=100;F_TIIKI_RITU=100;F_HINTO_RITU=100"},
    {"T_HIJUN", make<ClsTHijun>, false, true, "F_HYOKI_KBN=1"},
    {"T_JITEN", make<ClsTJiten>, true, true, ""},
    {"T_KOBETU", make<ClsTKobetu>, true, true, ""},
    {"T_SONOTA_KOJO", make<ClsTSonotaKojo>, true, true, ""},
    {"T_SHUEKI", make<ClsTShueki>, false, true, "F_HIYO_RITU=1;F_YATIN_RITU=1;F_RATE=1;F_SONOTA_RITU=1"},
    {"T_SHUEKIUTI", make<ClsTShuekiUti>, false, true, ""},
    {"T_SHUEKIUTINO2", make<ClsTShuekiUtiNo2>, false, true, ""},
    {"T_CHINRYO", make<ClsTChinryo>, true, true, ""},
    {"T_CHINRYONO2", make<ClsTChinryoNo2>, true, true, ""},
    {"T_CHINTAI", make<ClsTChintai>, false, true, ""},
    {"T_RATE_ROW", make<ClsTRate>, true, true, ""},
    {"T_RATE", make<ClsTDRate>, false, false, ""},
    {"T_RATET", make<ClsTDRateT>, false, false, ""},
    {"T_SHYODAI", make<ClsTSHyodai>, false, false, ""},
    {"T_DLIST", make<ClsTDList>, false, false, ""},
};

// Text means String or Memo. The callers treat the other types, Long, Integer and Double, as
// numbers, so a new text type has to be added here or its columns will be checked as numeric.
bool isText(const TableRecord& r, int no)
{
    const QString t = r.ColType(no);
    return t == QLatin1String("String") || t == QLatin1String("Memo");
}

// Turns "NAME=value;NAME=value" into a map. An empty spec gives an empty map, because the empty
// part is skipped. Each item needs an equals sign, since kv[1] is read without a check.
QMap<QString, QString> clearedValues(const char* spec)
{
    QMap<QString, QString> m;
    for (const QString& item : QString::fromUtf8(spec).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList kv = item.split(QLatin1Char('='));
        // The era is looked up while the test runs, so no era name is fixed in the tables.
        // "F_JITEN_NENGO=@era" becomes the text GetTodayGengo returns, and "F_JITEN_TUKI=1" stays
        // "1".
        m.insert(kv[0], kv[1] == QLatin1String("@era") ? GetTodayGengo() : kv[1]);
    }
    return m;
}

// Every column holds its cleared value: the listed ones, else 0 or "".
void expectCleared(const TableRecord& r, const char* spec)
{
    const QMap<QString, QString> expected = clearedValues(spec);
    for (int no = 1; no <= r.ItemCount(); ++no) {
        // Adds the column name to each failure message. Without it, a failure in the loop would
        // not tell which column was wrong.
        SCOPED_TRACE(r.ColName(no).toStdString());
        const Variant v = r.COLDATA(no);
        if (isText(r, no)) {
            // A failed ASSERT leaves only this helper, so the remaining columns are skipped but
            // the calling test goes on with its next step.
            ASSERT_TRUE(v.isText());
            // A column missing from the map gives a null QString, which Qt compares as equal to
            // "". That is how unlisted text columns are expected to be empty.
            EXPECT_EQ(v.stringValue(), expected.value(r.ColName(no)));
        } else {
            ASSERT_TRUE(v.isNumber());
            // Both sides are compared as doubles, whatever width the column has. A listed "100"
            // becomes 100.0, and an unlisted column falls back to "0" and so to 0.0.
            EXPECT_EQ(v.toDouble(), expected.value(r.ColName(no), QStringLiteral("0")).toDouble());
        }
    }
}

// Creates the file inside dir and then the tables registered for that kind. Callers declare the
// TempDir before the database, so the database object is destroyed first. Two databases in one
// directory need different file names.
dao::Database newDatabase(const TempDir& dir, schema::DbKind kind = schema::DbKind::Report,
                          const QString& file = QStringLiteral("QsHyoka.mdb"))
{
    dao::Database db = dao::Database::create(dir.file(file));
    for (const schema::TableDef* def : valuationTableDefs(kind))
        db.createTable(schema::toDaoTableDef(*def));
    return db;
}

// A distinct value for column no of a type.
Variant sampleValue(const TableRecord& r, int no)
{
    // The value depends only on the column's type, number and length, so the reading side can work
    // out the same value again from its own record. Column 2, a Long, gives 1000 + 2 * 7 = 1014.
    const QString t = r.ColType(no);
    if (t == QLatin1String("Long"))
        return Variant(static_cast<std::int32_t>(1000 + no * 7));
    // The integer widths are explicit because the round trip compares the stored type for raw
    // records. A plain int for an Integer column would make that check fail.
    if (t == QLatin1String("Integer"))
        return Variant(static_cast<std::int16_t>(no));
    // A quarter has an exact binary form, so values such as 9.25 can be compared for equality
    // after the database without a tolerance.
    if (t == QLatin1String("Double"))
        return Variant(no + 0.25);
    // Repeating the text 200 times makes it far longer than a 255 character field: for column 4 it
    // is 4 characters times 200, or 800. A memo cut to an ordinary text size would show.
    if (t == QLatin1String("Memo"))
        return Variant(QStringLiteral("本文%1、").arg(no).repeated(200));
    // The text is cut to the declared length so that it fits the column. F_JIREI_KIGO is column 10
    // with length 4, and its sample is exactly 4 characters, so nothing is lost there.
    const int len = r.FieldLength(no);
    return Variant(QStringLiteral("ｱ値%1").arg(no).left(len));
}

// --- creation and Clear ------------------------------------------------------------

TEST(ValuationRecords, TableNameItemCountAndSchemaOfEveryRecord)
{
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(c.table);
        auto r = c.make();
        EXPECT_EQ(r->TableName(), QString::fromUtf8(c.table));
        EXPECT_EQ(r->ItemCount(), r->tableDef().columnCount);
        // Compares addresses, not contents: the registry and the record must share one definition.
        // A record with its own equal copy would fail.
        EXPECT_EQ(schema::findTable(schema::DbKind::Report, r->TableName()), &r->tableDef());
        EXPECT_EQ(r->getKind(), c.raw ? TableRecord::GetKind::Raw : TableRecord::GetKind::Converting);
        EXPECT_EQ(r->ColName(1), QStringLiteral("F_CODE"));
        EXPECT_EQ(r->ColTitle("F_LINK_CODE"), QStringLiteral("ﾘﾝｸｺｰﾄﾞ"));
        // Column names are case sensitive here. A name that is not found gives one past the last
        // column number instead of an error, so callers of ColIndex have to compare the result
        // with ItemCount().
        EXPECT_EQ(r->ColIndex(QStringLiteral("f_code")), r->ItemCount() + 1);
    }
}

TEST(ValuationRecords, NewAndClearedRecordsHoldTheirDefaults)
{
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(c.table);
        auto r = c.make();
        // Records without defaults are left out at birth, because their text columns are still
        // unset and would fail the isText check. After Clear the same expectation holds for them
        // too.
        if (c.clearedAtBirth)
            expectCleared(*r, c.cleared);
        // Whatever the record held, Clear gives the same values again.
        for (int no = 1; no <= r->ItemCount(); ++no)
            r->COLDATA(no, isText(*r, no) ? Variant("x") : Variant(7.5));
        // Before this call every column holds "x" or 7.5, which match no expected default, so a
        // column that Clear passed over would fail below.
        r->Clear();
        expectCleared(*r, c.cleared);
    }
}

TEST(ValuationRecords, RecordsWithoutDefaultsStayUnsetUntilCleared)
{
    for (const RecordCase& c : kRecords) {
        if (c.clearedAtBirth)
            continue;
        SCOPED_TRACE(c.table);
        auto r = c.make();
        for (int no = 1; no <= r->ItemCount(); ++no) {
            const Variant v = r->COLDATA(no);
            if (isText(*r, no)) {
                // Unset differs from cleared: here the Variant is empty, while after Clear the
                // same column holds a real text of length zero. Numeric columns do not show the
                // difference, because the converting get already turns unset into 0.
                EXPECT_TRUE(v.isEmpty());  // unset, read as the empty text
                EXPECT_EQ(v.toString(), QString());
            } else {
                EXPECT_EQ(v, Variant(0.0));
            }
        }
        // Written as try and catch rather than EXPECT_THROW so that the error number can be
        // checked as well as the throw.
        try {
            r->DefaultValue("F_CODE");
            ADD_FAILURE() << "a record without defaults has no DefaultValue";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 438);
        }
    }
    ClsTSHyodai h;
    EXPECT_EQ(h.COLDATA("F_KUSITU_WARI"), Variant(0.0));
    EXPECT_TRUE(h.COLDATA("F_KAKAKU_JITEN").isEmpty());
}

TEST(ValuationRecords, DefaultValueReportsTheSchemaDefaults)
{
    ClsTHyojun hyojun;
    EXPECT_EQ(hyojun.DefaultValue("F_HENDO_KBN"), Variant(1.0));
    EXPECT_EQ(hyojun.DefaultValue("F_JITEN_RITU"), Variant(100.0));
    EXPECT_EQ(hyojun.DefaultValue("F_JITEN_NENGO"), Variant(GetTodayGengo()));
    // A column with no default in the schema reports 0 rather than raising an error, as long as
    // the record supports defaults at all.
    EXPECT_EQ(hyojun.DefaultValue("F_TUKISU"), Variant(0.0));
    ClsTShueki shueki;
    EXPECT_EQ(shueki.DefaultValue("F_RATE"), Variant(1.0));
    EXPECT_EQ(shueki.DefaultValue("F_SO_SHUEKI"), Variant(0.0));
    ClsTJirei jirei;
    EXPECT_EQ(jirei.DefaultValue("F_HINTO_RITU"), Variant(100.0));
    EXPECT_EQ(jirei.DefaultValue("F_JIJO_RITU"), Variant(0.0));
}

TEST(ValuationRecords, ComparisonResultClearSetsBaseFloorThatIsNoDefault)
{
    ClsTHijun h;
    EXPECT_EQ(h.COLDATA("F_HYOKI_KBN"), Variant(1.0));
    // The schema has no default for this column, yet a new record holds 1. The value therefore
    // comes from Clear itself, and DefaultValue cannot be used to predict what Clear leaves
    // behind.
    EXPECT_EQ(h.DefaultValue("F_HYOKI_KBN"), Variant(0.0));
    // Both columns are moved off their cleared values first. F_HYOKI_KBN then has to go from 0
    // back to 1, and F_KAISU from 5 to 0, which shows that the special value does not replace the
    // normal clearing.
    h.COLDATA("F_HYOKI_KBN", Variant(static_cast<std::int16_t>(0)));
    h.COLDATA("F_KAISU", Variant(static_cast<std::int16_t>(5)));
    h.Clear();
    EXPECT_EQ(h.COLDATA("F_HYOKI_KBN"), Variant(1.0));
    EXPECT_EQ(h.COLDATA("F_KAISU"), Variant(0.0));
}

// --- converting and raw get ---------------------------------------------------------

TEST(ValuationRecords, ConvertingAndRawGetOfATextInANumericColumn)
{
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(c.table);
        auto r = c.make();
        // Setting keeps the text as given even in a Long column; the difference lies in the get. A
        // converting record reads "1,234" as 1234 and "12abc" as 12, while a raw one hands back
        // the text unchanged.
        r->COLDATA("F_LINK_CODE", Variant("1,234"));
        r->COLDATA(3, Variant("12abc"));  // F_BUKKEN_CODE, a column given by number
        if (c.raw) {
            EXPECT_EQ(r->COLDATA("F_LINK_CODE"), Variant("1,234"));
            EXPECT_EQ(r->COLDATA("F_BUKKEN_CODE"), Variant("12abc"));
        } else {
            EXPECT_EQ(r->COLDATA("F_LINK_CODE"), Variant(1234.0));
            // A text key made of digits is taken as a column number, so "3" reaches F_BUKKEN_CODE,
            // the third column of every table here.
            EXPECT_EQ(r->COLDATA(Variant("3")), Variant(12.0));
        }
        // Reading an unknown column throws, but setting one does nothing. A misspelt name in a set
        // therefore goes unnoticed until something reads the column.
        EXPECT_THROW(r->COLDATA("F_NO_SUCH"), vb::VbError);
        r->COLDATA("F_NO_SUCH", Variant(1.0));  // ignored
    }
}

// --- rows through a real file ---------------------------------------------------------

TEST(ValuationRecords, EveryRecordRoundTripsThroughTheDatabase)
{
    TempDir dir;
    dao::Database db = newDatabase(dir);
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(c.table);
        auto written = c.make();
        written->Clear();
        for (int no = 1; no <= written->ItemCount(); ++no)
            written->COLDATA(no, sampleValue(*written, no));
        {
            dao::Recordset rs = db.openTable(written->TableName());
            rs.addNew();
            // The order matters: addNew starts the row, ObjToRs fills its fields and update stores
            // it. The inner block then ends the writing recordset before the table is opened for
            // reading.
            written->ObjToRs(rs);
            rs.update();
        }
        auto read = c.make();
        dao::Recordset rs = db.openTable(read->TableName(), true);
        ASSERT_FALSE(rs.eof());
        read->RsToObj(rs);
        // Starts at column 1 on purpose. F_CODE was set to 1007, so this also checks that ObjToRs
        // writes the code it is given.
        for (int no = 1; no <= read->ItemCount(); ++no) {
            SCOPED_TRACE(read->ColName(no).toStdString());
            const Variant expected = sampleValue(*read, no);
            const Variant got = read->COLDATA(no);
            if (c.raw) {
                EXPECT_EQ(got.type(), expected.type());  // the stored width comes back
                EXPECT_EQ(got, expected);
            } else if (isText(*read, no)) {
                EXPECT_EQ(got, expected);
            } else {
                EXPECT_EQ(got, Variant(expected.toDouble()));  // numbers as doubles
            }
        }
    }
}

TEST(ValuationRecords, NullFieldsReadAsZeroAndEmptyText)
{
    TempDir dir;
    dao::Database db = newDatabase(dir);
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        db.execute(QStringLiteral("INSERT INTO %1 (F_CODE) VALUES (1)").arg(table));
        auto r = c.make();
        dao::Recordset rs = db.openTable(table, true);
        // The new record may already hold defaults, such as 100 in F_JITEN_RITU of T_HYOJUN. The
        // Null fields have to replace them with 0 or "", so loading a row never leaves an old
        // value in place.
        r->RsToObj(rs);
        // Starts at 2 because the INSERT filled F_CODE, the first column, and left the others
        // Null.
        for (int no = 2; no <= r->ItemCount(); ++no) {
            SCOPED_TRACE(r->ColName(no).toStdString());
            const Variant v = r->COLDATA(no);
            if (isText(*r, no))
                EXPECT_EQ(v, Variant(QString()));
            else
                EXPECT_EQ(v.toDouble(), 0.0);
        }
    }
}

TEST(ValuationRecords, UnsetColumnsOfAnUnclearedRecordReadBackAsZero)
{
    TempDir dir;
    dao::Database db = newDatabase(dir);
    ClsTSHyodai h;  // never cleared: the screen sets only what it shows
    h.COLDATA("F_CODE", Variant(static_cast<std::int32_t>(1)));
    h.COLDATA("F_LINK_CODE", Variant(static_cast<std::int32_t>(10)));
    h.COLDATA("F_BUKKEN_CODE", Variant(static_cast<std::int32_t>(20)));
    h.COLDATA("F_TIKA_KAI", Variant(static_cast<std::int32_t>(8)));
    h.COLDATA("F_TIJO_KAI", Variant(static_cast<std::int32_t>(2)));
    h.COLDATA("F_FUKURI_SHUKA", Variant(5.5));
    {
        dao::Recordset rs = db.openTable(QStringLiteral("T_SHYODAI"));
        rs.addNew();
        h.ObjToRs(rs);
        rs.update();
    }
    ClsTSHyodai back;
    // The two keys are given in index order, F_LINK_CODE and then F_BUKKEN_CODE, and match the 10
    // and 20 stored above.
    ASSERT_TRUE(back.ReadLinkRow(db, {Variant(static_cast<std::int32_t>(10)),
                                      Variant(static_cast<std::int32_t>(20))}));
    EXPECT_EQ(back.COLDATA("F_TIKA_KAI"), Variant(8.0));   // above ground
    EXPECT_EQ(back.COLDATA("F_TIJO_KAI"), Variant(2.0));   // below ground
    EXPECT_EQ(back.COLDATA("F_FUKURI_SHUKA"), Variant(5.5));
    EXPECT_EQ(back.COLDATA("F_TENBAI_NEN"), Variant(0.0));
    EXPECT_EQ(back.COLDATA("F_TUIKI_BUN"), Variant(QString()));
    // The titles settle what these columns hold: F_TIKA_KAI is the number of storeys above ground
    // and F_TIJO_KAI the number below. Swapping them to suit the names would misread stored rows.
    EXPECT_EQ(back.ColTitle("F_TIKA_KAI"), QStringLiteral("地上階数"));
    EXPECT_EQ(back.ColTitle("F_TIJO_KAI"), QStringLiteral("地下階数"));
    EXPECT_EQ(back.ColTitle("F_FUKURI_SHUKA"), QStringLiteral("複利終価"));
    EXPECT_EQ(back.ColTypeDB("F_DCF_BUN"), 12);
}

TEST(ValuationRecords, OneRowPerNodeThroughTheLinkIndex)
{
    TempDir dir;
    dao::Database db = newDatabase(dir);
    const std::vector<Variant> keys{Variant(static_cast<std::int32_t>(3)),
                                    Variant(static_cast<std::int32_t>(44))};
    ClsTShueki s;
    EXPECT_FALSE(s.ReadLinkRow(db, keys));
    s.COLDATA("F_HYOKA_KBN", Variant(3.0));
    s.WriteLinkRow(db, keys);
    s.COLDATA("F_SHUEKI_KAKAKU", Variant(12345678.0));
    // The first write adds the row and the second finds it by the same keys, so the count stays at
    // 1 and F_CODE stays 1. The code was not set here; WriteLinkRow supplies it.
    s.WriteLinkRow(db, keys);  // edits the row found
    EXPECT_EQ(rowCount(db, QStringLiteral("T_SHUEKI")), 1);
    ClsTShueki back;
    ASSERT_TRUE(back.ReadLinkRow(db, keys));
    EXPECT_EQ(back.COLDATA("F_HYOKA_KBN"), Variant(3.0));
    EXPECT_EQ(back.COLDATA("F_SHUEKI_KAKAKU"), Variant(12345678.0));
    EXPECT_EQ(back.COLDATA("F_RATE"), Variant(1.0));
    EXPECT_EQ(back.COLDATA("F_CODE"), Variant(1.0));
}

// --- the standard-lot database ---------------------------------------------------------

TEST(ValuationRecords, StandardLotDatabaseHasTheSameIndexesAsTheReportDatabase)
{
    TempDir dir;
    dao::Database report = newDatabase(dir);
    dao::Database lots = newDatabase(dir, schema::DbKind::StandardLot, QStringLiteral("QsMSTH01.mdb"));
    EXPECT_FALSE(lots.tableExists(QStringLiteral("T_JIREI")));
    for (const char* table : {"T_HYOJUN", "T_KOBETU"}) {
        SCOPED_TRACE(table);
        const dao::TableDef a = report.tableDef(QString::fromUtf8(table));
        const dao::TableDef b = lots.tableDef(QString::fromUtf8(table));
        ASSERT_EQ(a.fields.size(), b.fields.size());
        ASSERT_EQ(a.indexes.size(), b.indexes.size());
        for (const dao::IndexDef& ix : a.indexes) {
            // Indexes are matched by name, so their order may differ between the files. As the
            // counts are already equal, finding each one by name leaves no extra index in the
            // second database.
            const dao::IndexDef* other = b.index(ix.name);
            ASSERT_NE(other, nullptr) << ix.name.toStdString();
            EXPECT_EQ(other->fields, ix.fields);
            EXPECT_EQ(other->primary, ix.primary);
        }
    }
    EXPECT_EQ(report.tableDef(QStringLiteral("T_KOBETU")).index(QStringLiteral("F_LINK_CODE"))->fields,
              QStringList({"F_LINK_CODE", "F_BUKKEN_CODE", "F_KAKUSA_KBN", "F_COL", "F_ROW"}));

    // Every item's row carries (item, 1); a seek on the pair finds it.
    ClsTHyojun lot;
    lot.COLDATA("F_JIREI_NAME1", Variant("千代田"));
    lot.COLDATA("F_JIREI_KAKAKU", Variant(1250000.0));
    lot.WriteLinkRow(lots, {Variant(static_cast<std::int32_t>(7)), Variant(static_cast<std::int32_t>(1))});
    ClsTHyojun back;
    ASSERT_TRUE(back.ReadLinkRow(lots, {Variant(static_cast<std::int32_t>(7)),
                                        Variant(static_cast<std::int32_t>(1))}));
    EXPECT_EQ(back.COLDATA("F_JIREI_NAME1"), Variant("千代田"));
    EXPECT_EQ(back.COLDATA("F_BUKKEN_CODE"), Variant(1.0));
    EXPECT_EQ(back.COLDATA("F_TIIKI_RITU"), Variant(100.0));
}

// --- key lookups -----------------------------------------------------------------------

TEST(ValuationRecords, ReadPrimaryAndReadOtherKeyLeaveTheRecordAsItWasWhenNothingIsFound)
{
    TempDir dir;
    dao::Database db = newDatabase(dir);
    // The keys are passed separately, so the records need not have F_LINK_CODE or F_BUKKEN_CODE
    // set before they are written.
    const auto put = [&](TableRecord& r, std::int32_t link, std::int32_t node) {
        r.WriteLinkRow(db, {Variant(link), Variant(node)});
    };
    ClsTHyojun hyojun;
    hyojun.COLDATA("F_JIREI_KBN", Variant(static_cast<std::int16_t>(3)));
    put(hyojun, 5, 50);
    ClsTShuekiUti uti;
    uti.COLDATA("F_RINRYO_KBN", Variant(static_cast<std::int16_t>(1)));
    put(uti, 5, 60);
    ClsTShueki shueki;
    shueki.COLDATA("F_HYOKA_KBN", Variant(2.0));
    put(shueki, 5, 60);

    // The web export's lookup of (report, node).
    ClsTHyojun h;
    h.COLDATA("F_LINK_CODE", Variant(static_cast<std::int32_t>(5)));
    h.COLDATA("F_BUKKEN_CODE", Variant(static_cast<std::int32_t>(50)));
    // The string names the key columns, and the values to look for are those already set in the
    // record. On success the row found is loaded into that same record.
    ASSERT_TRUE(h.ReadOtherKey(db, QStringLiteral("F_LINK_CODE,F_BUKKEN_CODE")));
    EXPECT_EQ(h.COLDATA("F_JIREI_KBN"), Variant(3.0));

    ClsTShuekiUti u;
    u.COLDATA("F_LINK_CODE", Variant(static_cast<std::int32_t>(5)));
    u.COLDATA("F_BUKKEN_CODE", Variant(static_cast<std::int32_t>(60)));
    ASSERT_TRUE(u.ReadOtherKey(db, QStringLiteral("F_LINK_CODE,F_BUKKEN_CODE")));
    EXPECT_EQ(u.COLDATA("F_RINRYO_KBN"), Variant(1.0));

    ClsTShueki s;
    s.COLDATA("F_LINK_CODE", Variant(static_cast<std::int32_t>(5)));
    s.COLDATA("F_BUKKEN_CODE", Variant(static_cast<std::int32_t>(61)));  // no row
    s.COLDATA("F_SONOTA_BUN", Variant("そのまま"));
    // The row stored is (5, 60), so a search for (5, 61) finds nothing. The checks below cover a
    // key, a text set by hand and a default, none of which may change.
    EXPECT_FALSE(s.ReadOtherKey(db, QStringLiteral("F_LINK_CODE,F_BUKKEN_CODE")));
    EXPECT_EQ(s.COLDATA("F_BUKKEN_CODE"), Variant(61.0));
    EXPECT_EQ(s.COLDATA("F_SONOTA_BUN"), Variant("そのまま"));
    EXPECT_EQ(s.COLDATA("F_RATE"), Variant(1.0));

    s.COLDATA("F_CODE", Variant(static_cast<std::int32_t>(0)));  // codes start at 1
    EXPECT_FALSE(s.ReadPrimary(db));
    s.COLDATA("F_CODE", Variant(static_cast<std::int32_t>(1)));
    ASSERT_TRUE(s.ReadPrimary(db));
    EXPECT_EQ(s.COLDATA("F_HYOKA_KBN"), Variant(2.0));
    // The earlier 61 is gone: a successful read replaces the whole record, including key columns
    // that were not part of the search.
    EXPECT_EQ(s.COLDATA("F_BUKKEN_CODE"), Variant(60.0));
}

TEST(ValuationRecords, FactorCellFoundByATextKeyHoldingAQuote)
{
    TempDir dir;
    dao::Database db = newDatabase(dir);
    ClsTKobetu cell;
    // The apostrophe would end a quoted SQL literal early if the key were put into a statement as
    // it stands. The lookup has to treat it as part of the value.
    cell.COLDATA("F_JIREI_DATA", Variant("角地'南東"));
    cell.COLDATA("F_KAKUSA", Variant("5"));
    ClsTKobetu::SaveGrid(db, 1, 2, 0, {{cell}});
    ClsTKobetu key;
    key.COLDATA("F_LINK_CODE", Variant(static_cast<std::int32_t>(1)));
    key.COLDATA("F_JIREI_DATA", Variant("角地'南東"));
    ASSERT_TRUE(key.ReadOtherKey(db, QStringLiteral("F_LINK_CODE,F_JIREI_DATA")));
    EXPECT_EQ(key.COLDATA("F_KAKUSA"), Variant("5"));  // raw: the text as stored
    // The cell had no column number of its own. SaveGrid numbers the cells, and the only cell of
    // this grid is stored with F_COL 3.
    EXPECT_EQ(key.COLDATA("F_COL"), Variant(static_cast<std::int32_t>(3)));
    ClsTKobetu byCode;
    byCode.COLDATA("F_CODE", key.COLDATA("F_CODE"));
    EXPECT_TRUE(byCode.ReadPrimary(db));
    EXPECT_EQ(byCode.COLDATA("F_JIREI_DATA"), Variant("角地'南東"));
}

}  // namespace
