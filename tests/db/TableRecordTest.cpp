// The table-record base class: column resolution, converting and raw get,
// Clear and defaults, and reading and writing rows of a real SQLite file.
#include "common/Clock.h"
#include "common/EraDates.h"
#include "db/ClsTMst.h"
#include "db/ClsTProp.h"
#include "db/TableRecord.h"
#include "db/TableSchema.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <functional>
#include <iterator>
#include <sqlite3.h>

namespace {

using vb::Variant;

// There is one column for each type name the record knows, and the column numbers run from 1 in
// list order. The two sizes are the entry length and the database length, so F_NAME takes 20 and
// 100. Columns without a default kind are cleared to the zero or empty value of their type.
const schema::ColumnDef kSampleColumns[] = {
    {1, "F_CODE", "連番", "Long", 0, 0},
    {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
    {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
    {4, "F_ROW", "行番号", "Long", 0, 0},
    {5, "F_NAME", "名前", "String", 20, 100, schema::DefaultKind::Text, 0, "なし"},
    {6, "F_NENGO", "年号", "String", 20, 100, schema::DefaultKind::TodayGengo},
    {7, "F_RITU", "率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    {8, "F_FLAG", "フラグ", "Boolean", 0, 0},
    {9, "F_BYTE", "バイト", "Byte", 0, 0},
    {10, "F_INT", "整数", "Integer", 0, 0},
    {11, "F_KIN", "金額", "Currency", 0, 0},
    {12, "F_SINGLE", "単精度", "Single", 0, 0},
    {13, "F_DATE", "日付", "Date", 0, 0},
    {14, "F_BUN", "文章", "Memo", 0, 0},
};

// The column count comes from the array, so a column added there is counted here, but tests that
// expect 14 columns must change with it. The second index covers the link code, the object code
// and the row, in that order. The last flag says that records of this table carry defaults.
const schema::TableDef kSample{
    "T_SAMPLE",
    kSampleColumns,
    static_cast<int>(std::size(kSampleColumns)),
    {
        {"PrimaryKey", {"F_CODE"}, true, true},
        {"F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW"}},
    },
    true,
};

// This differs from kSample only in the last flag. It must stand below kSample, because it copies
// that object's indexes and objects of one source file are initialised in the order they are
// defined.
const schema::TableDef kSampleNoDefaults{
    "T_SAMPLE",
    kSampleColumns,
    static_cast<int>(std::size(kSampleColumns)),
    kSample.indexes,
    false,
};

// Gives the tests public access to the base class's keyed reads and its primary update. With no
// arguments it is a converting record with defaults; tests that look at stored types ask for
// GetKind::Raw instead.
class Sample : public TableRecord {
public:
    explicit Sample(GetKind kind = GetKind::Converting, const schema::TableDef& def = kSample)
        : TableRecord(def, kind)
    {
    }
    bool ReadPrimaryStatement(dao::Database& db) { return ReadPrimary(db); }
    bool ReadPrimarySeek(dao::Database& db) { return readPrimarySeek(db); }
    bool UpdatePrimary(dao::Database& db) { return updatePrimarySeek(db); }
    bool ReadSecond(dao::Database& db) { return readSecondSeek(db); }
    using TableRecord::ReadOtherKey;
};

// Maps a column's type name to the field type used when the table is created. A name that is not
// listed falls through to Memo, and "Memo" itself gets its type that way.
dao::FieldType fieldType(const char* t)
{
    const QString s = QString::fromUtf8(t);
    if (s == "Boolean") return dao::FieldType::Boolean;
    if (s == "Byte") return dao::FieldType::Byte;
    if (s == "Integer") return dao::FieldType::Integer;
    if (s == "Long") return dao::FieldType::Long;
    if (s == "Currency") return dao::FieldType::Currency;
    if (s == "Single") return dao::FieldType::Single;
    if (s == "Double") return dao::FieldType::Double;
    if (s == "Date") return dao::FieldType::Date;
    if (s == "String") return dao::FieldType::Text;
    return dao::FieldType::Memo;
}

// The table of a column list, leaving out the named columns (an older file).
dao::TableDef tableOf(const schema::TableDef& def, const QString& name, const QStringList& without = {})
{
    dao::TableDef t;
    t.name = name;
    for (int i = 0; i < def.columnCount; ++i) {
        const schema::ColumnDef& c = def.columns[i];
        // The names are compared exactly, case included.
        if (without.contains(QString::fromUtf8(c.name)))
            continue;
        // The field is made with the database length, not the entry length: F_NAME becomes a text
        // field of 100, not 20.
        t.fields.emplace_back(QString::fromUtf8(c.name), fieldType(c.typeName), c.dbSize);
    }
    // Indexes are copied whole even when a column has been left out. The tests here leave out only
    // F_RITU and F_BUN, which no index uses; keep to unindexed columns when adding cases.
    for (const schema::IndexDef& ix : def.indexes) {
        QStringList f;
        for (const char* n : ix.fields)
            f << QString::fromUtf8(n);
        t.indexes.emplace_back(QString::fromUtf8(ix.name), f, ix.primary, ix.unique);
    }
    return t;
}

class DbFixture : public ::testing::Test {
protected:
    // Every test gets its own directory and an empty database file. No table is made here, because
    // the tests choose the columns themselves. A failed ASSERT in SetUp makes GoogleTest skip the
    // test body.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = dao::Database::create(dir.file("test.mdb"));
    }
    // Fills five columns and leaves the others Null, so reading such a row back also goes through
    // the Null handling of RsToObj.
    void addSample(std::int32_t code, std::int32_t link, std::int32_t node, std::int32_t row,
                   const QString& name)
    {
        db.execute("INSERT INTO T_SAMPLE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_NAME) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {Variant(code), Variant(link), Variant(node), Variant(row), Variant(name)});
    }
    // Lists the row numbers stored for one owner. The ORDER BY makes the result comparable with a
    // fixed list, whatever order the rows were written in.
    QList<std::int32_t> rowsOf(std::int32_t link, std::int32_t node)
    {
        QList<std::int32_t> out;
        dao::Recordset rs = db.openSnapshot(
            "SELECT F_ROW FROM T_SAMPLE WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_ROW",
            {Variant(link), Variant(node)});
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toLong();
        return out;
    }

    // The directory is declared before the database on purpose: members are destroyed in reverse
    // order, so the database object goes first and the directory that holds its file goes last.
    TempDir dir;
    dao::Database db;
};

// --- columns --------------------------------------------------------------

TEST(TableRecord, ColumnsResolveByNumberNumericTextOrExactName)
{
    Sample r;
    // Stored as a 32-bit integer, the value comes back as the Double 42.0 below because the record
    // is a converting one.
    r.COLDATA("F_BUKKEN_CODE", Variant(std::int32_t{42}));
    EXPECT_EQ(r.COLDATA(3), Variant(42.0));
    EXPECT_EQ(r.COLDATA("3"), Variant(42.0)) << "a text that reads as a number is a column number";
    EXPECT_EQ(r.COLDATA(Variant("3")), Variant(42.0));
    EXPECT_EQ(r.COLDATA(Variant(3.0)), Variant(42.0));
    EXPECT_EQ(r.COLDATA(QStringLiteral("F_BUKKEN_CODE")), Variant(42.0));

    EXPECT_EQ(r.ItemCount(), 14);
    EXPECT_EQ(r.TableName(), "T_SAMPLE");
    EXPECT_EQ(r.ColIndex("F_ROW"), 4);
    EXPECT_EQ(r.ColName(5), "F_NAME");
    EXPECT_EQ(r.ColTitle("F_LINK_CODE"), "ﾘﾝｸｺｰﾄﾞ");
    EXPECT_EQ(r.ColType(14), "Memo");
    EXPECT_EQ(r.FieldLength("F_NAME"), 20);
    EXPECT_EQ(r.FieldDBLength("F_NAME"), 100);
    EXPECT_TRUE(r.CheckIndex(14));
}

TEST(TableRecord, UnknownColumnsAreIgnoredOnLetAndRaiseOnGet)
{
    Sample r;
    // Valid numbers are 1 to n, here 14. An unknown name resolves to n + 1, so it fails the same
    // range check as a number that is too large.
    const int n = r.ItemCount();
    // Names are case-sensitive.
    for (const ColRef& col : {ColRef("f_code"), ColRef("F_NONE"), ColRef(0), ColRef(n + 1), ColRef(-1),
                              ColRef(Variant::null())}) {
        SCOPED_TRACE(col.isNumber() ? QString::number(col.number()).toStdString() : col.name().toStdString());
        r.COLDATA(col, Variant("x"));  // ignored
        // Get and both length calls raise, while the type, title and index calls below answer with
        // 0, an empty text or false. Callers that probe for a column can use the second group
        // without catching anything.
        EXPECT_EQ(errorOf([&] { r.COLDATA(col); }), vb::ErrSubscript);
        EXPECT_EQ(errorOf([&] { r.FieldLength(col); }), vb::ErrSubscript);
        EXPECT_EQ(errorOf([&] { r.FieldDBLength(col); }), vb::ErrSubscript);
        EXPECT_EQ(r.ColTypeDB(col), 0);
        EXPECT_EQ(r.ColType(col), "");
        EXPECT_EQ(r.ColTitle(col), "");
        EXPECT_FALSE(r.CheckIndex(col));
    }
    EXPECT_EQ(r.ColIndex("f_code"), n + 1);
    EXPECT_EQ(r.ColIndex("F_NONE"), n + 1);
    EXPECT_EQ(r.ColName(0), "");
    EXPECT_EQ(r.ColName(n + 1), "");
    // Checks that none of the ignored lets above ended up in a neighbouring column, for example 0
    // in the first or 15 in the last.
    for (int i = 1; i <= n; ++i)
        EXPECT_NE(r.COLDATA(i), Variant("x")) << "column " << i;
}

TEST(TableRecord, DatabaseTypeCodes)
{
    // The codes are not consecutive: 9 and 11 are not given by any name here. "Text" is not one of
    // the column type names, so it gives 0, just as the empty name does.
    const struct {
        const char* type;
        int code;
    } cases[] = {{"Boolean", 1}, {"Byte", 2},  {"Integer", 3},  {"Long", 4},  {"Currency", 5}, {"Single", 6},
                 {"Double", 7},  {"Date", 8},  {"String", 10},  {"Memo", 12}, {"Text", 0},     {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TableRecord::typeCodeOf(c.type), c.code) << c.type;
    Sample r;
    EXPECT_EQ(r.ColTypeDB("F_KIN"), 5);
    EXPECT_EQ(r.ColTypeDB("F_NAME"), 10);
}

// --- get ------------------------------------------------------------------

TEST(TableRecord, ConvertingAndRawGet)
{
    // Each row stores a value and names what a converting get returns. Numeric columns come back
    // as Double: grouping commas are dropped, reading stops at the first character that is no
    // number (12abc gives 12), and text without a number, Null and unset all give 0. Currency
    // holds ten-thousandths, so 12345 reads as 1.2345. In text and memo columns only Null changes,
    // into the empty text.
    const struct {
        const char* column;
        Variant stored;
        Variant converting;
    } cases[] = {
        {"F_ROW", Variant("1,234"), Variant(1234.0)},
        {"F_ROW", Variant("12abc"), Variant(12.0)},
        {"F_ROW", Variant("abc"), Variant(0.0)},
        {"F_ROW", Variant(""), Variant(0.0)},
        {"F_ROW", Variant::null(), Variant(0.0)},
        {"F_ROW", Variant(), Variant(0.0)},
        {"F_ROW", Variant(std::int32_t{5}), Variant(5.0)},
        {"F_INT", Variant(std::int16_t{-7}), Variant(-7.0)},
        {"F_KIN", Variant(vb::Currency{12345}), Variant(1.2345)},
        // Read through its text form: 15 significant digits.
        {"F_RITU", Variant(1234567890.123456789), Variant(1234567890.12346)},
        {"F_NAME", Variant::null(), Variant(QString())},
        {"F_NAME", Variant("1,234"), Variant("1,234")},
        {"F_BUN", Variant(std::int32_t{3}), Variant(std::int32_t{3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        Sample conv;
        conv.COLDATA(c.column, c.stored);
        EXPECT_EQ(conv.COLDATA(c.column), c.converting) << c.stored.toString().toStdString();
        // The raw record returns each value as it was stored, Null and unset included, so the
        // conversion belongs to the get and not to the let.
        Sample raw(TableRecord::GetKind::Raw);
        raw.COLDATA(c.column, c.stored);
        EXPECT_EQ(raw.COLDATA(c.column), c.stored);
    }
}

// --- Clear and defaults -----------------------------------------------------

TEST(TableRecord, ClearGivesDefaultsThenTypeZeros)
{
    // A raw record is needed here, because a converting get would turn the 16-bit defaults into
    // Doubles and hide their type.
    Sample r(TableRecord::GetKind::Raw);
    EXPECT_EQ(r.COLDATA("F_NAME"), Variant("なし"));
    EXPECT_EQ(r.COLDATA("F_RITU"), Variant(std::int16_t{1})) << "a 16-bit integer default";
    EXPECT_EQ(r.COLDATA("F_CODE"), Variant(std::int16_t{0}));
    EXPECT_EQ(r.COLDATA("F_DATE"), Variant(std::int16_t{0}));
    EXPECT_EQ(r.COLDATA("F_FLAG"), Variant(false));
    EXPECT_EQ(r.COLDATA("F_BUN"), Variant(QString()));
    EXPECT_EQ(r.COLDATA("F_NENGO"), Variant(GetTodayGengo()));

    // Every column is overwritten, so a default seen after Clear was put there by Clear and is not
    // left over from construction.
    for (int i = 1; i <= r.ItemCount(); ++i)
        r.COLDATA(i, Variant("changed"));
    r.Clear();
    EXPECT_EQ(r.COLDATA("F_NAME"), Variant("なし"));
    EXPECT_EQ(r.COLDATA("F_SINGLE"), Variant(std::int16_t{0}));

    // DefaultValue converts in every class; let changes what Clear gives.
    EXPECT_EQ(r.DefaultValue("F_RITU"), Variant(1.0));
    EXPECT_EQ(r.DefaultValue("F_CODE"), Variant(0.0));
    // Setting a default does not touch the current value. It shows only after the next Clear, when
    // F_ROW becomes 9 instead of 0.
    r.DefaultValue("F_ROW", Variant(std::int16_t{9}));
    r.DefaultValue("F_NONE", Variant(std::int16_t{9}));  // ignored
    EXPECT_EQ(errorOf([&] { r.DefaultValue("F_NONE"); }), vb::ErrSubscript);
    r.Clear();
    EXPECT_EQ(r.COLDATA("F_ROW"), Variant(std::int16_t{9}));
    // The table's defaults are shared by its records: a let changes one record's only.
    Sample copy(r);
    // This record is made after the default of r was changed, yet it still sees 0, so the let did
    // not write into the table's shared defaults. The copy made from r carries the 9 with it.
    Sample other(TableRecord::GetKind::Raw);
    EXPECT_EQ(copy.DefaultValue("F_ROW"), Variant(9.0));
    EXPECT_EQ(other.DefaultValue("F_ROW"), Variant(0.0));
    other.Clear();
    EXPECT_EQ(other.COLDATA("F_ROW"), Variant(std::int16_t{0}));
}

TEST(TableRecord, EraDefaultIsTakenWhenTheRecordIsMade)
{
    // The two fixed times lie on either side of an era change: 30 April 2019 is the last day of 平成
    // and 1 May 2019 the first of 令和. The record has to be made between the two calls, so that its
    // era and the current one differ.
    Clock::setFixed(QDateTime(QDate(2019, 4, 30), QTime(23, 0)));
    Sample r;
    Clock::setFixed(QDateTime(QDate(2019, 5, 1), QTime(1, 0)));
    EXPECT_EQ(r.COLDATA("F_NENGO"), Variant("平成"));
    r.Clear();
    EXPECT_EQ(r.COLDATA("F_NENGO"), Variant("平成")) << "Clear keeps the era of the day the record was made";
    EXPECT_EQ(Sample().COLDATA("F_NENGO"), Variant("令和"));
    // The fixed time is not tied to this test, so it has to be released here or later tests would
    // go on seeing 1 May 2019. The checks above are EXPECTs, which do not leave the function early
    // when they fail.
    Clock::reset();
}

TEST(TableRecord, RecordWithoutDefaultsStaysUnsetUntilCleared)
{
    Sample r(TableRecord::GetKind::Converting, kSampleNoDefaults);
    // No default was filled in. The 0 comes from the converting get, which turns an unset value
    // into a number.
    EXPECT_EQ(r.COLDATA("F_ROW"), Variant(0.0));
    EXPECT_TRUE(r.COLDATA("F_NAME").isEmpty()) << "unset, which reads as the empty text";
    // A record without defaults answers 438 even for a valid column, whereas a record with
    // defaults raises ErrSubscript for an unknown one.
    EXPECT_EQ(errorOf([&] { r.DefaultValue("F_ROW"); }), 438);
    r.Clear();
    EXPECT_EQ(r.COLDATA("F_NAME"), Variant(QString())) << "no default field: the type's empty value";
}

TEST(TableRecord, CopiesAreIndependent)
{
    Sample a;
    a.COLDATA("F_ROW", Variant(std::int32_t{3}));
    Sample b = a;
    b.COLDATA("F_ROW", Variant(std::int32_t{4}));
    EXPECT_EQ(a.COLDATA("F_ROW"), Variant(3.0));
    EXPECT_EQ(b.COLDATA("F_ROW"), Variant(4.0));
}

TEST(TableRecord, RegistryAndMasterRows)
{
    ClsTProp p;
    EXPECT_EQ(p.TableName(), "T_PROPATY");
    EXPECT_EQ(p.ItemCount(), 6);
    EXPECT_EQ(p.COLDATA("F_CODE"), Variant(0.0));
    EXPECT_EQ(p.COLDATA("F_DELETE"), Variant(QString()));

    ClsTMst m;
    // The table name is empty until it is set, while the columns are there from the start. One
    // class thus serves several master tables with the same columns, and the name has to be given
    // before a row can be read.
    EXPECT_EQ(m.TableName(), "");
    m.TableName("T_WAREKI");
    EXPECT_EQ(m.TableName(), "T_WAREKI");
    EXPECT_EQ(m.ItemCount(), 13);
    m.COLDATA("F_COL11", Variant("x"));  // ten text columns only
    // The record has 13 columns, so 14 is the "not found" number, one past the last.
    EXPECT_EQ(m.ColIndex("F_COL11"), 14);
    EXPECT_EQ(m.ColTitle("F_COL10"), "列10");
}

// --- record sets ------------------------------------------------------------

TEST_F(DbFixture, RsToObjTurnsNullIntoZeroOrEmptyAndKeepsFieldTypes)
{
    db.createTable(tableOf(kSample, "T_SAMPLE"));
    // Only two columns are given; the rest are Null, one for each conversion checked below.
    db.execute("INSERT INTO T_SAMPLE (F_CODE, F_LINK_CODE) VALUES (1, 5)");
    dao::Recordset rs = db.openTable("T_SAMPLE");
    Sample conv;
    Sample raw(TableRecord::GetKind::Raw);
    EXPECT_TRUE(conv.RsToObj(rs));
    // Reading does not move the record set, so both records are filled from the same row.
    EXPECT_TRUE(raw.RsToObj(rs));
    EXPECT_EQ(conv.COLDATA("F_LINK_CODE"), Variant(5.0));
    EXPECT_EQ(raw.COLDATA("F_LINK_CODE"), Variant(std::int32_t{5})) << "a Long field gives a 32-bit integer";
    EXPECT_EQ(raw.COLDATA("F_NAME"), Variant(QString())) << "Null text";
    EXPECT_EQ(raw.COLDATA("F_NENGO"), Variant(QString()));
    // A Null number becomes a 16-bit 0, although a filled Long field gives 32 bits as F_LINK_CODE
    // does above. Code that looks at the type of a raw value must expect both.
    EXPECT_EQ(raw.COLDATA("F_ROW"), Variant(std::int16_t{0})) << "Null number";
    EXPECT_EQ(raw.COLDATA("F_BUN"), Variant(QString()));
}

TEST_F(DbFixture, RsToObjOfAnOlderFileKeepsMissingColumnsAndWithoutRowChangesNothing)
{
    // These two columns stand for ones added to the record after the file was made. F_RITU keeps
    // its default and F_BUN a value set by hand.
    db.createTable(tableOf(kSample, "T_SAMPLE", {"F_RITU", "F_BUN"}));
    Sample r;
    r.COLDATA("F_BUN", Variant("kept"));
    {
        dao::Recordset empty = db.openTable("T_SAMPLE");
        // The result is true even though there is no row, so callers cannot use it to learn
        // whether something was read; they have to ask the record set.
        EXPECT_TRUE(r.RsToObj(empty));
        EXPECT_EQ(r.COLDATA("F_NAME"), Variant("なし"));
    }
    addSample(1, 2, 3, 4, "row");
    dao::Recordset rs = db.openTable("T_SAMPLE");
    EXPECT_TRUE(r.RsToObj(rs));
    EXPECT_EQ(r.COLDATA("F_NAME"), Variant("row"));
    EXPECT_EQ(r.COLDATA("F_RITU"), Variant(1.0)) << "its default, as cleared";
    EXPECT_EQ(r.COLDATA("F_BUN"), Variant("kept"));
}

TEST_F(DbFixture, OrdinalsFollowTheRecordSetEvenWhenAVariableIsReassigned)
{
    db.createTable(tableOf(kSample, "T_SAMPLE"));
    addSample(1, 10, 20, 30, "a");
    addSample(2, 11, 21, 31, "b");
    Sample r;
    dao::Recordset rs = db.openSnapshot("SELECT F_CODE, F_ROW FROM T_SAMPLE ORDER BY F_CODE");
    r.RsToObj(rs);
    // F_ROW is the second field of this set but the fourth column of the record, so values are
    // placed by field name and not by position.
    EXPECT_EQ(r.COLDATA("F_ROW"), Variant(30.0));
    rs.moveNext();
    r.RsToObj(rs);
    EXPECT_EQ(r.COLDATA("F_ROW"), Variant(31.0));
    // Same variable, same number of fields, another order.
    rs = db.openSnapshot("SELECT F_ROW, F_CODE FROM T_SAMPLE ORDER BY F_CODE");
    // If the field positions of the first set were still in use, F_CODE would receive 30 and F_ROW
    // 1, as the two fields have changed places.
    r.RsToObj(rs);
    EXPECT_EQ(r.COLDATA("F_CODE"), Variant(1.0));
    EXPECT_EQ(r.COLDATA("F_ROW"), Variant(30.0));
    rs = db.openSnapshot("SELECT F_LINK_CODE, F_BUKKEN_CODE FROM T_SAMPLE ORDER BY F_CODE");
    r.RsToObj(rs);
    EXPECT_EQ(r.COLDATA("F_LINK_CODE"), Variant(10.0));
    EXPECT_EQ(r.COLDATA("F_CODE"), Variant(1.0)) << "not in this set: kept";
}

TEST_F(DbFixture, ObjToRsSkipsMissingColumnsButReportsValuesAFieldCannotTake)
{
    db.createTable(tableOf(kSample, "T_SAMPLE", {"F_BUN"}));
    Sample r(TableRecord::GetKind::Raw);
    r.COLDATA("F_CODE", Variant(std::int32_t{1}));
    r.COLDATA("F_BUN", Variant("no such field"));
    r.COLDATA("F_NAME", Variant("名前"));
    {
        dao::Recordset rs = db.openTable("T_SAMPLE");
        // ObjToRs only fills the fields. The caller opens the new row with addNew, or the current
        // one with edit, before the call and stores it with update afterwards.
        rs.addNew();
        EXPECT_TRUE(r.ObjToRs(rs));
        rs.update();
    }
    dao::Recordset rs = db.openTable("T_SAMPLE");
    rs.setIndex("PrimaryKey");
    rs.seek("=", {Variant(std::int32_t{1})});
    // This is an ASSERT because the value and the edit below need a current row, which a failed
    // seek does not give.
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.value("F_NAME"), Variant("名前"));
    rs.edit();
    r.COLDATA("F_ROW", Variant("not a number"));
    EXPECT_NE(errorOf([&] { r.ObjToRs(rs); }), 0);
    // The failed ObjToRs leaves the edit begun above open, so it is cancelled here and nothing
    // from it reaches the file.
    rs.cancelUpdate();
}

TEST_F(DbFixture, PrimaryReadsAndUpdate)
{
    db.createTable(tableOf(kSample, "T_SAMPLE"));
    addSample(7, 1, 2, 3, "seven");
    Sample r;
    r.COLDATA("F_CODE", Variant(std::int32_t{7}));
    EXPECT_TRUE(r.ReadPrimaryStatement(db));
    EXPECT_EQ(r.COLDATA("F_NAME"), Variant("seven"));
    // Row 8 does not exist yet. Both reads report false and leave the record as it is, so the name
    // set on the next line has to survive.
    r.COLDATA("F_CODE", Variant(std::int32_t{8}));
    r.COLDATA("F_NAME", Variant("unchanged"));
    EXPECT_FALSE(r.ReadPrimaryStatement(db));
    EXPECT_FALSE(r.ReadPrimarySeek(db));
    EXPECT_EQ(r.COLDATA("F_NAME"), Variant("unchanged"));

    // No row 0: a new code above the largest one.
    Sample n;
    n.COLDATA("F_NAME", Variant("new"));
    // A cleared record has F_CODE 0 and no row carries that code. The update therefore adds a row
    // with the largest code plus one, 7 + 1 = 8, and puts the 8 back into the record.
    EXPECT_TRUE(n.UpdatePrimary(db));
    EXPECT_EQ(n.COLDATA("F_CODE"), Variant(8.0));
    n.COLDATA("F_NAME", Variant("again"));
    // The record now holds code 8, so this call edits the row just added. Without the code written
    // back it would add a third row, and the count below would be 3.
    EXPECT_TRUE(n.UpdatePrimary(db));
    // A separate record reads the row back, so the check sees what is in the file and not what n
    // still holds.
    Sample check;
    check.COLDATA("F_CODE", Variant(std::int32_t{8}));
    EXPECT_TRUE(check.ReadPrimarySeek(db));
    EXPECT_EQ(check.COLDATA("F_NAME"), Variant("again"));
    dao::Recordset count = db.openSnapshot("SELECT COUNT(*) FROM T_SAMPLE");
    EXPECT_EQ(count.value(0).toLong(), 2);

    // A value the field cannot take: the error reaches the caller, nothing written.
    n.COLDATA("F_ROW", Variant("x"));
    // The record is a converting one whose get would give 0 for "x", yet the update raises. Values
    // are thus written as they are stored, and text that is no number is not silently saved as 0.
    EXPECT_EQ(errorOf([&] { n.UpdatePrimary(db); }), dao::ErrTypeConversion);
    check.COLDATA("F_CODE", Variant(std::int32_t{8}));
    EXPECT_TRUE(check.ReadPrimarySeek(db));
    EXPECT_EQ(check.COLDATA("F_ROW"), Variant(0.0));
}

TEST_F(DbFixture, ReadOtherKeyBindsKeysSoQuotesAreFound)
{
    ClsTMst def;
    db.createTable(tableOf(ClsTMst::tableDef(), "T_WAREKI"));
    db.execute("INSERT INTO T_WAREKI (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES (1, 2, 3, ?, ?)",
               {Variant("O'Brien's"), Variant("x")});
    ClsTMst m;
    // ReadOtherKey takes the table from the record's name and the key values from the record's own
    // columns, so both must be set before the call.
    m.TableName("T_WAREKI");
    m.COLDATA("F_ROW", Variant(std::int32_t{3}));
    m.COLDATA("F_KBN", Variant("2"));  // a numeric text compares as the number
    m.COLDATA("F_COL1", Variant("O'Brien's"));
    EXPECT_TRUE(m.ReadOtherKey(db, "F_ROW,F_KBN,F_COL1"));
    EXPECT_EQ(m.COLDATA("F_CODE"), Variant(1.0));
    EXPECT_EQ(m.COLDATA("F_COL2"), Variant("x"));
    EXPECT_TRUE(m.ReadOtherKey(db, "F_ROW,,F_COL1,")) << "empty entries after the first are skipped";

    // The read above left 3 and 2 in F_ROW and F_KBN, which match the stored row. The lists with a
    // leading comma or a blank are thus refused for their form and not for want of a row.
    const struct {
        const char* list;
        const char* why;
    } refused[] = {
        {",F_ROW,F_KBN", "a leading empty entry"},
        {"", "an empty list"},
        {"F_ROW,F_COL11", "not a column of the record"},
        {"F_ROW, F_KBN", "a blank is part of the name"},
        {"F_ROW,F_COL2", "no such row"},
    };
    for (const auto& c : refused) {
        // Set anew each round to show that a refused read changes nothing. In the last case it is
        // also a key value, and no row has "y" there.
        m.COLDATA("F_COL2", Variant("y"));
        EXPECT_FALSE(m.ReadOtherKey(db, c.list)) << c.why;
        EXPECT_EQ(m.COLDATA("F_COL2"), Variant("y")) << "columns unchanged: " << c.why;
    }
    ClsTMst unnamed;
    EXPECT_FALSE(unnamed.ReadOtherKey(db, "F_ROW"));
    ClsTMst injected;
    // The name is not a plain table name. The read gives false and the statement inside the text
    // does not run, as the check that the table still exists shows.
    injected.TableName("T_WAREKI; DROP TABLE T_WAREKI");
    EXPECT_FALSE(injected.ReadOtherKey(db, "F_ROW"));
    EXPECT_TRUE(db.tableExists("T_WAREKI"));
}

TEST_F(DbFixture, ReadOtherKeyComparesATextColumnByTheValuesText)
{
    // A master row's texts compare as texts, also when the record holds a number
    // taken from a grid cell (the value's text form, as a statement would write it).
    db.createTable(tableOf(ClsTMst::tableDef(), "T_WAREKI"));
    db.execute("INSERT INTO T_WAREKI (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES (1, 2, 3, '1989', '1.5')");
    // The stored texts are 1989 and 1.5. The Double 1989.0 has the text form 1989 and so finds the
    // row, while 1989.5 does not. The float 1.5 is exact in binary, so it also gives the text 1.5.
    const struct {
        Variant col1;
        Variant col2;
        bool found;
    } cases[] = {
        {Variant("1989"), Variant("1.5"), true},
        {Variant(1989.0), Variant(1.5), true},
        {Variant(std::int32_t{1989}), Variant(float{1.5f}), true},
        {Variant(1989.5), Variant("1.5"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col1.toString().toStdString());
        ClsTMst m;
        m.TableName("T_WAREKI");
        m.COLDATA("F_KBN", Variant(std::int32_t{2}));
        m.COLDATA("F_ROW", Variant(std::int32_t{3}));
        m.COLDATA("F_COL1", c.col1);
        m.COLDATA("F_COL2", c.col2);
        EXPECT_EQ(m.ReadOtherKey(db, "F_ROW,F_KBN,F_COL1,F_COL2"), c.found);
    }
}

TEST_F(DbFixture, ReadOtherKeyTakesANumericKeyAsTheGetGivesIt)
{
    // A converting record looks a numeric column up by its converted value; a raw
    // record's text that is no number cannot stand as a number.
    db.createTable(tableOf(kSample, "T_SAMPLE"));
    addSample(1, 1, 2, 12, "twelve");
    addSample(2, 1, 2, 1234, "grouped");
    // The name "none" belongs to a real row whose F_ROW is 0. It is the row that the converting
    // record finds for "abc", and is not the same as finding nothing, which the table below marks
    // with nullptr.
    addSample(3, 1, 2, 0, "none");
    const struct {
        TableRecord::GetKind kind;
        Variant row;
        const char* found;  // F_NAME of the row found, nullptr for none
    } cases[] = {
        {TableRecord::GetKind::Converting, Variant("12abc"), "twelve"},
        {TableRecord::GetKind::Converting, Variant("1,234"), "grouped"},
        {TableRecord::GetKind::Converting, Variant("abc"), "none"},
        {TableRecord::GetKind::Converting, Variant(12.0), "twelve"},
        {TableRecord::GetKind::Raw, Variant(std::int32_t{12}), "twelve"},
        {TableRecord::GetKind::Raw, Variant("12abc"), nullptr},
        {TableRecord::GetKind::Raw, Variant("abc"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.toString().toStdString());
        Sample r(c.kind);
        r.COLDATA("F_LINK_CODE", Variant(std::int32_t{1}));
        r.COLDATA("F_ROW", c.row);
        r.COLDATA("F_NAME", Variant("kept"));
        // Without a match the name must still be "kept"; with one it is replaced by the name of
        // the row found.
        EXPECT_EQ(r.ReadOtherKey(db, "F_LINK_CODE,F_ROW"), c.found != nullptr);
        EXPECT_EQ(r.COLDATA("F_NAME"), Variant(c.found ? c.found : "kept"));
    }
}

TEST_F(DbFixture, LinkRowsAreAddedWithTheNextCodeAndEditedInPlace)
{
    db.createTable(tableOf(kSample, "T_SAMPLE"));
    addSample(5, 1, 1, 1, "other");
    Sample r;
    // The values are the link code and the object code, in index order. A missing row gives false
    // and raises nothing.
    EXPECT_FALSE(r.ReadLinkRow(db, {Variant(std::int32_t{9}), Variant(std::int32_t{2})}));
    r.COLDATA("F_NAME", Variant("first"));
    r.WriteLinkRow(db, {Variant(std::int32_t{9}), Variant(std::int32_t{2})});
    // The highest code in the table is 5, so the new row gets 6. The record also takes over the
    // code and both key values, although the test set neither.
    EXPECT_EQ(r.COLDATA("F_CODE"), Variant(6.0));
    EXPECT_EQ(r.COLDATA("F_LINK_CODE"), Variant(9.0));
    EXPECT_EQ(r.COLDATA("F_BUKKEN_CODE"), Variant(2.0));

    // The row is found by the link values and not by F_CODE, so the 0 in this record must not
    // replace the 6 in the file.
    Sample edit;  // a cleared record (F_CODE 0) still edits the row found, keeping its code
    edit.COLDATA("F_NAME", Variant("second"));
    edit.WriteLinkRow(db, {Variant(std::int32_t{9}), Variant(std::int32_t{2})});
    EXPECT_EQ(edit.COLDATA("F_CODE"), Variant(6.0));

    Sample read;
    EXPECT_TRUE(read.ReadLinkRow(db, {Variant(std::int32_t{9}), Variant(std::int32_t{2})}));
    EXPECT_EQ(read.COLDATA("F_NAME"), Variant("second"));
    dao::Recordset count = db.openSnapshot("SELECT COUNT(*) FROM T_SAMPLE");
    EXPECT_EQ(count.value(0).toLong(), 2);
}

// --- keyed reads when the database fails -------------------------------------

// Every keyed read of a record whose key columns (F_CODE, F_LINK_CODE,
// F_BUKKEN_CODE) are set.
const struct KeyedRead {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing. Each one
    // takes its keys from the record, so one prepared record serves them all.
    bool (*read)(Sample&, dao::Database&);
} kKeyedReads[] = {
    {"ReadPrimary", [](Sample& r, dao::Database& db) { return r.ReadPrimaryStatement(db); }},
    {"readPrimarySeek", [](Sample& r, dao::Database& db) { return r.ReadPrimarySeek(db); }},
    {"readSecondSeek", [](Sample& r, dao::Database& db) { return r.ReadSecond(db); }},
    {"ReadOtherKey", [](Sample& r, dao::Database& db) { return r.ReadOtherKey(db, "F_LINK_CODE,F_BUKKEN_CODE"); }},
    {"ReadLinkRow",
     [](Sample& r, dao::Database& db) {
         // The key values go through the converting get and arrive as Doubles, which must still
         // find rows stored as Long.
         return r.ReadLinkRow(db, {r.COLDATA("F_LINK_CODE"), r.COLDATA("F_BUKKEN_CODE")});
     }},
};

// Makes a record with the keys of every read in kKeyedReads set. The name "kept" is a marker: it
// is replaced only when a row is really loaded.
Sample keyed(std::int32_t code, std::int32_t link, std::int32_t node)
{
    Sample r;
    r.COLDATA("F_CODE", Variant(code));
    r.COLDATA("F_LINK_CODE", Variant(link));
    r.COLDATA("F_BUKKEN_CODE", Variant(node));
    r.COLDATA("F_NAME", Variant("kept"));
    return r;
}

// A second connection to the file, as another process holds it.
class OtherConnection {
public:
    // Opens SQLite directly and not through dao, so that its locks and its DROP come from outside
    // the connection under test.
    explicit OtherConnection(const QString& path) { sqlite3_open(QFile::encodeName(path).constData(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    // The destructor closes the handle, so a copy would close it a second time.
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    // Returns SQLite's own result code. Rows are not handed back, as there is no callback.
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(DbFixture, KeyedReadsGiveFalseOnlyWhenNoRowMatches)
{
    db.createTable(tableOf(kSample, "T_SAMPLE"));
    addSample(7, 1, 2, 3, "seven");
    for (const KeyedRead& k : kKeyedReads) {
        SCOPED_TRACE(k.name);
        Sample found = keyed(7, 1, 2);
        EXPECT_TRUE(k.read(found, db));
        EXPECT_EQ(found.COLDATA("F_NAME"), Variant("seven"));
        // No row matches under any of the keys: code 8 is not there, nor is the pair 1 and 9. The
        // link code 1 alone would match, so the reads must compare the second key value too.
        Sample missing = keyed(8, 1, 9);
        // Starts as true so that the false checked below has to come from the read. If the read
        // raised, the variable would keep its first value.
        bool result = true;
        EXPECT_EQ(errorOf([&] { result = k.read(missing, db); }), 0);
        EXPECT_FALSE(result);
        EXPECT_EQ(missing.COLDATA("F_NAME"), Variant("kept"));
    }
}

// A read that fails is never taken for "no row" (a screen would show an empty
// record and save it over the stored one): the database's error reaches the
// caller, the record keeps its columns, and the primary update writes nothing.
TEST_F(DbFixture, KeyedReadsAndThePrimaryUpdateRaiseWhenTheDatabaseFails)
{
    // The three failures differ in what is lost: a lock passes, overwritten pages lose the rows,
    // and a drop loses the table.
    enum class Failure { Locked, PagesOverwritten, TableDropped };
    const struct {
        Failure failure;
        const char* what;
        int error;
    } cases[] = {
        {Failure::Locked, "locked by another connection", dao::ErrLocked},
        {Failure::PagesOverwritten, "pages past the header overwritten", dao::ErrCorrupt},
        {Failure::TableDropped, "the table dropped by another connection", dao::ErrNoSuchTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a file of its own, failing0.mdb to failing2.mdb, so the damage done in one
        // does not reach the next.
        const QString path = dir.file(QStringLiteral("failing%1.mdb").arg(static_cast<int>(c.failure)));
        {
            // The scope ends this database object before the file is opened again below, so the
            // reads start from a fresh connection.
            dao::Database made = dao::Database::create(path);
            made.createTable(tableOf(kSample, "T_SAMPLE"));
            made.execute("INSERT INTO T_SAMPLE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_NAME) VALUES (7, 1, 2, ?)",
                         {Variant("seven")});
        }
        dao::Database file = dao::Database::open(path);
        if (c.failure == Failure::PagesOverwritten) {
            // Overwritten after the open (which checks every page); page 1 (the
            // schema) stays readable, the rows do not. The change counter moves,
            // as another writer's would, so the open handle reads the file again.
            QByteArray bytes = fileContents(path);
            // SQLite keeps the page size in bytes 16 and 17 of the header, high byte first: 0x10
            // and 0x00 make 4096. The casts to uchar keep a byte above 0x7f from becoming
            // negative.
            const int pageSize = (static_cast<uchar>(bytes[16]) << 8) | static_cast<uchar>(bytes[17]);
            // With a single page there would be nothing after the header page to overwrite, and
            // the case would test nothing.
            ASSERT_GT(bytes.size(), pageSize);
            // Starts one page into the file and keeps its length, so page 1 and the file size
            // still agree.
            bytes.replace(pageSize, bytes.size() - pageSize, QByteArray(bytes.size() - pageSize, '\xff'));
            // This is the lowest byte of SQLite's four-byte change counter. The other connection
            // only compares it for a difference, so wrapping from 255 to 0 would do as well.
            bytes[27] = static_cast<char>(bytes[27] + 1);
            ASSERT_TRUE(writeFileContents(path, bytes));
        }
        sqlite3_busy_timeout(file.connection()->db(), 0);  // no waiting in the test
        OtherConnection other(path);
        // The overwritten file is left out, because its rows can no longer be read and this read
        // would raise.
        if (c.failure != Failure::PagesOverwritten) {
            Sample before = keyed(7, 1, 2);
            ASSERT_TRUE(before.ReadPrimarySeek(file));  // the table's layout is known beforehand
        }
        if (c.failure == Failure::Locked) {
            // The transaction stays open during all the reads below and is ended by the ROLLBACK
            // at the end of the case.
            ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        }
        if (c.failure == Failure::TableDropped) {
            ASSERT_EQ(other.exec("DROP TABLE T_SAMPLE"), SQLITE_OK);
        }

        for (const KeyedRead& k : kKeyedReads) {
            // A new record for each read, so a change made by one cannot be hidden or passed on by
            // the next.
            Sample r = keyed(7, 1, 2);
            EXPECT_EQ(errorOf([&] { k.read(r, file); }), c.error) << k.name;
            EXPECT_EQ(r.COLDATA("F_NAME"), Variant("kept")) << k.name;
        }
        Sample changed = keyed(7, 1, 2);
        changed.COLDATA("F_NAME", Variant("changed"));
        // The update has to look for its row before it can choose between editing and adding, so
        // it meets the same error and must not go on to write.
        EXPECT_EQ(errorOf([&] { changed.UpdatePrimary(file); }), c.error) << "updatePrimarySeek";

        if (c.failure == Failure::Locked) {
            // Once the lock goes the row is read again, as it was.
            ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
            Sample after = keyed(7, 1, 2);
            // Only this case leaves the data whole, so the file can be checked here: the name is
            // still "seven" and not "changed".
            EXPECT_TRUE(after.ReadPrimarySeek(file));
            EXPECT_EQ(after.COLDATA("F_NAME"), Variant("seven"));
        }
    }
}

TEST_F(DbFixture, LineTablesAreReplacedWholeInOneTransaction)
{
    db.createTable(tableOf(kSample, "T_SAMPLE"));
    for (int i = 1; i <= 5; ++i)
        addSample(i, 1, 2, i, "old");
    // Belongs to another owner and holds the highest code, 6. It must survive each replacement
    // below.
    addSample(6, 1, 3, 1, "other owner");
    const TableRecord::OwnerKey owner{{"F_LINK_CODE", Variant(std::int32_t{1})},
                                      {"F_BUKKEN_CODE", Variant(std::int32_t{2})}};

    // The vector gets its full size before any address is taken. Growing it later could move the
    // lines and leave the pointers in ptrs dangling.
    std::vector<Sample> lines(3);
    std::vector<const TableRecord*> ptrs;
    for (int i = 0; i < 3; ++i) {
        lines[i].COLDATA("F_ROW", Variant(std::int32_t{i + 1}));
        lines[i].COLDATA("F_NAME", Variant(QStringLiteral("new%1").arg(i + 1)));
        ptrs.push_back(&lines[i]);
    }
    EXPECT_EQ(TableRecord::ownerKey(1, 2), owner);
    TableRecord::OwnerKey kindKey = owner;
    kindKey.emplace_back("F_KBN", Variant(std::int16_t{4}));
    EXPECT_EQ(TableRecord::ownerKey(1, 2, "F_KBN", 4), kindKey);

    // New codes follow the highest one in the whole table, not the owner's own: 6 is taken, so the
    // three lines get 7, 8 and 9 and the codes 1 to 5 of the replaced lines are not used again.
    EXPECT_EQ(TableRecord::ReplaceLines(db, "T_SAMPLE", owner, ptrs), (std::vector<std::int32_t>{7, 8, 9}))
        << "the codes written, in line order";
    EXPECT_EQ(rowsOf(1, 2), (QList<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(rowsOf(1, 3), (QList<std::int32_t>{1}));
    {
        // Sorted by F_ROW, the set starts at the first line, which is why new1 is expected.
        dao::Recordset rs = TableRecord::OpenLines(db, "T_SAMPLE", owner, {"F_ROW"});
        Sample r;
        r.RsToObj(rs);
        EXPECT_EQ(r.COLDATA("F_NAME"), Variant("new1"));
        EXPECT_EQ(r.COLDATA("F_CODE"), Variant(7.0)) << "the next free code";
    }

    // A line that the table cannot take: the old lines stay.
    lines[1].COLDATA("F_ROW", Variant("bad"));
    // The first line is good and the second fails, so the error comes in the middle of the work.
    // That rows 1 to 3 are still there shows that the removal of the old lines is undone as well.
    EXPECT_NE(errorOf([&] { TableRecord::ReplaceLines(db, "T_SAMPLE", owner, {ptrs[0], ptrs[1]}); }), 0);
    EXPECT_EQ(rowsOf(1, 2), (QList<std::int32_t>{1, 2, 3}));
    // A transaction left open by the error would also take in whatever is written next on this
    // connection.
    EXPECT_EQ(db.transactionDepth(), 0);

    // An empty list is valid and removes all lines of the owner, while the line of the other owner
    // stays.
    TableRecord::ReplaceLines(db, "T_SAMPLE", owner, {});
    EXPECT_TRUE(rowsOf(1, 2).isEmpty());
    EXPECT_EQ(rowsOf(1, 3), (QList<std::int32_t>{1}));
}

}  // namespace

TEST(TableRecord, PlainNamesAreWholeTexts)
{
    struct Case {
        const char* name;
        bool plain;
    };
    // A plain name is letters, digits and underscores with no digit in front, as far as these
    // cases go. The two with a line break matter because a pattern that ends in $ can accept a
    // break at the end of the text.
    const Case cases[] = {{"T_WAREKI", true}, {"_x1", true}, {"T_WAREKI\n", false}, {"\nT_WAREKI", false},
                          {"1T", false},      {"T-1", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(TableRecord::isPlainName(QString::fromUtf8(c.name)), c.plain) << c.name;
}
