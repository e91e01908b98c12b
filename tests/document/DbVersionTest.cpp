// Version keys, the step rule, the ladder runner's error policy and the schema
// routines that upgrade steps use.
#include "document/DbVersion.h"

#include "db/MduDBCom.h"
#include "document/FolderFixture.h"
#include "document/UpgradeLadder.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/vb/VbError.h"
#include "records/ClsTOption.h"
#include "support/ErrorOf.h"

// Gives each test its own database file with a version stamp and one data row whose F_N is 10.
// Upgrade steps do arithmetic on that number, so its final value tells which statements took
// effect, in what order and how often.
class DbVersion : public FolderTest {
protected:
    void SetUp() override
    {
        // The base goes first because it checks the temporary folder in which v.mdb is then
        // created.
        FolderTest::SetUp();
        ASSERT_TRUE(CreateDB(db, dir.file("v.mdb")));
        db.execute("CREATE TABLE T_DATA (F_CODE INTEGER PRIMARY KEY, F_N INTEGER)");
        db.execute("INSERT INTO T_DATA VALUES (1, 10)");
    }
    // Updates in place, so it needs the row that CreateDB leaves in T_VERSION; after a DELETE it
    // would change nothing. The parts are passed as text so that a test can store an empty one.
    void stamp(const char* major, const char* minor, const char* revision)
    {
        db.execute("UPDATE T_VERSION SET F_MAJOR = ?, F_MINOR = ?, F_REVISION = ?",
                   {vb::Variant(major), vb::Variant(minor), vb::Variant(revision)});
    }
    // A missing stamp becomes the word "none", which no key of digits can equal.
    QString stored() { return ReadVersionKey(db).value_or("none"); }
    int number()
    {
        dao::Recordset rs = db.openSnapshot("SELECT F_N FROM T_DATA");
        return rs.value(0).toLong();
    }
    // Names come in the column order of the table, which shows whether a column was rebuilt at the
    // end.
    QStringList fields(const QString& table)
    {
        QStringList out;
        for (const dao::FieldDef& f : db.tableDef(table).fields)
            out << f.name;
        return out;
    }

    // Being a member of the derived class, it is destroyed before the TempDir of the base that
    // holds its file.
    dao::Database db;
};

namespace {

// The stamp expected after an upgrade, taken from the running program so that the tests hold when
// its version is raised.
QString programKey()
{
    const ProgramVersion v = GetProgramVersion();
    return MakeVersionKey(v.major, v.minor, v.revision);
}

}  // namespace

TEST(VersionKey, FourDigitPartsOrderAsText)
{
    EXPECT_EQ(MakeVersionKey(1, 3, 6), "000100030006");
    EXPECT_EQ(MakeVersionKey(2024, 11, 6), "202400110006");
    // Padding is what makes text order agree with number order: 0006 sorts before 0010, whereas a
    // bare "6" would sort after "10".
    EXPECT_LT(MakeVersionKey(1, 3, 6), MakeVersionKey(1, 3, 10));
    EXPECT_LT(MakeVersionKey(1, 5, 47), MakeVersionKey(2012, 12, 12));
}

TEST_F(DbVersion, StepRuleComparesTheStampWithTheStep)
{
    stamp("1", "3", "6");
    // True means the step is already covered by the stamp. 000100030006 is below 000100030010, so
    // 1.3.10 is still due, while an equal or older step is done.
    EXPECT_FALSE(CheckDBVersion(db, 1, 3, 10));
    EXPECT_TRUE(CheckDBVersion(db, 1, 3, 6));
    EXPECT_TRUE(CheckDBVersion(db, 1, 3, 4));
    stamp("", "3", "6");  // an empty part counts as 0
    // The key read is 000000030006, just below step 0.3.7. Had the empty part made the stamp
    // unreadable, the answer would be true, as in the cases that follow.
    EXPECT_FALSE(CheckDBVersion(db, 0, 3, 7));

    dao::Database unset;
    // Without a readable stamp even step 9999.0.0 counts as done, so no step is started on a file
    // of unknown state. The same holds below for an empty and for a missing T_VERSION, and no
    // message box appears.
    EXPECT_TRUE(CheckDBVersion(unset, 9999, 0, 0));
    db.execute("DELETE FROM T_VERSION");
    EXPECT_TRUE(CheckDBVersion(db, 9999, 0, 0));
    db.dropTable("T_VERSION");
    EXPECT_TRUE(CheckDBVersion(db, 9999, 0, 0));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DbVersion, LadderRunsTheStepsNewerThanTheStampInListOrderAndStampsOnce)
{
    stamp("1", "3", "6");
    QStringList ran;
    auto step = [&](int a, int b, int c) {
        const QString name = QStringLiteral("%1.%2.%3").arg(a).arg(b).arg(c);
        // The name is captured by value because it is gone once step() returns; the list is
        // captured by reference and outlives the ladder.
        return LadderStep{a, b, c, {[&ran, name](dao::Database&) { ran << name; }}};
    };
    // Deliberately out of order: 1.3.10 stands before 1.3.8, and two steps are older than the
    // stamp.
    const std::vector<LadderStep> steps = {step(1, 3, 4), step(1, 3, 10), step(1, 3, 8), step(1, 2, 0),
                                           step(2012, 12, 12)};
    EXPECT_TRUE(RunUpgradeLadder(db, steps));
    // 1.3.8 still runs after 1.3.10, so the steps are compared with the stamp as it was at the
    // start. Raising the stamp after each step would pass 1.3.8 over.
    EXPECT_EQ(ran, (QStringList{"1.3.10", "1.3.8", "2012.12.12"}));
    EXPECT_EQ(stored(), programKey());

    ran.clear();
    // The stamp is now the program's version, not that of the last step. Nothing runs again as
    // long as that version is not below 2012.12.12, the highest step in the list.
    EXPECT_TRUE(RunUpgradeLadder(db, steps));
    EXPECT_TRUE(ran.isEmpty());

    // Without a stamp nothing runs and nothing is stamped.
    db.execute("DELETE FROM T_VERSION");
    EXPECT_TRUE(RunUpgradeLadder(db, steps));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(stored(), "none");

    dao::Database unset;
    // An unopened database is a failure, unlike a missing stamp, but it is just as silent.
    EXPECT_FALSE(RunUpgradeLadder(unset, steps));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DbVersion, AdditionsThatExistArePassedOverStatementByStatement)
{
    stamp("1", "0", "0");
    const std::vector<LadderStep> steps = {
        {1, 2, 0,
         {
             [](dao::Database& d) { d.addField("T_DATA", dao::FieldDef("F_N", dao::FieldType::Long)); },  // 3191
             [](dao::Database& d) { d.execute("UPDATE T_DATA SET F_N = F_N + 1"); },
             [](dao::Database& d) {
                 // The definition lacks F_N on purpose: the existing table must stay as it is,
                 // since the next statement still needs that column.
                 dao::TableDef again;
                 again.name = "T_DATA";
                 again.fields.emplace_back("F_CODE", dao::FieldType::Long);
                 d.createTable(again);  // 3010
             },
             [](dao::Database& d) { d.execute("UPDATE T_DATA SET F_N = F_N * 2"); },
         }},
    };
    EXPECT_TRUE(RunUpgradeLadder(db, steps));
    // 10 + 1 = 11, then 11 * 2 = 22. Giving up the step at the first existing item would leave 10,
    // and the reverse order would give 21.
    EXPECT_EQ(number(), 22);
    EXPECT_EQ(stored(), programKey());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(DbVersion, AFailingStepLeavesTheFileAsItWasAndARerunMovesDataOnce)
{
    stamp("1", "0", "0");
    // Captured by reference, so the same ladder can fail on the first run and succeed on the
    // second.
    bool broken = true;
    const std::vector<LadderStep> steps = {
        {1, 1, 0,
         {[](dao::Database& d) { d.addField("T_DATA", dao::FieldDef("F_NEW", dao::FieldType::Long)); },
          [](dao::Database& d) { d.execute("UPDATE T_DATA SET F_N = F_N + 1"); }}},
        {1, 2, 0,
         {[&broken](dao::Database&) {
             // Not one of the "already exists" errors that a ladder passes over, so it has to stop
             // the whole run.
             if (broken)
                 vb::raise(vb::ErrInvalidCall);
         }}},
    };
    EXPECT_FALSE(RunUpgradeLadder(db, steps));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号：5 "));
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    // The step 1.1.0 had finished without error, yet its column and its update are undone along
    // with the failing step, and the old stamp remains.
    EXPECT_EQ(number(), 10);
    EXPECT_FALSE(fields("T_DATA").contains("F_NEW"));
    EXPECT_EQ(stored(), MakeVersionKey(1, 0, 0));

    broken = false;
    EXPECT_TRUE(RunUpgradeLadder(db, steps));
    // 11 and not 12: the increment of the first run left no trace, so the rerun applies it to the
    // original 10.
    EXPECT_EQ(number(), 11);
    EXPECT_TRUE(fields("T_DATA").contains("F_NEW"));
}

TEST_F(DbVersion, EmptyLaddersOfTheThreeKindsRunNothing)
{
    // The ladders of the three kinds have their steps (MstLadderTest, ReportLadderTest).
    stamp("1", "0", "0");
    EXPECT_TRUE(RunUpgradeLadder(db, {}));
    // Success alone does not stamp the file: with no step run, the old version stays until
    // SetDBVersion is called directly.
    EXPECT_EQ(stored(), MakeVersionKey(1, 0, 0));
    SetDBVersion(db);
    EXPECT_EQ(stored(), programKey());
}

TEST_F(DbVersion, AddFieldFromClsAddsMissingColumnsAndRetypesOthers)
{
    // T_OPTION as an older program left it: F_SETTEI1 and F_SETTEI2 missing, F_KETA a text.
    dao::TableDef old;
    old.name = "T_OPTION";
    for (const char* name : {"F_CODE", "F_LINK_CODE", "F_BUKKEN_CODE"})
        old.fields.emplace_back(name, dao::FieldType::Long);
    old.fields.emplace_back("F_SAIYO_CHK", dao::FieldType::Integer);
    old.fields.emplace_back("F_ROW", dao::FieldType::Long);
    old.fields.emplace_back("F_NAIYO", dao::FieldType::Text, 100);
    old.fields.emplace_back("F_KETA_KBN", dao::FieldType::Integer);
    old.fields.emplace_back("F_KETA", dao::FieldType::Text, 20);
    old.fields.emplace_back("F_ROUND", dao::FieldType::Integer);
    old.fields.emplace_back("F_WASEKI", dao::FieldType::Integer);
    old.indexes.emplace_back("PrimaryKey", QStringList{"F_CODE"}, true);
    old.indexes.emplace_back("F_LINK_CODE", QStringList{"F_LINK_CODE", "F_BUKKEN_CODE", "F_NAIYO"});
    db.createTable(old);
    // The four rows cover a number with a thousands separator, a text that is no number, an empty
    // text and Null.
    db.execute("INSERT INTO T_OPTION (F_CODE, F_KETA, F_NAIYO) VALUES (1, '1,234', 'a'), (2, 'abc', 'b'), "
               "(3, '', 'c'), (4, NULL, 'd')");

    EXPECT_TRUE(AddFieldFromCls(db, ClsTOption()));
    // Missing columns are appended, and F_KETA moves from the middle to the very end: a retyped
    // column is built anew rather than changed where it stands.
    EXPECT_EQ(fields("T_OPTION"), (QStringList{"F_CODE", "F_LINK_CODE", "F_BUKKEN_CODE", "F_SAIYO_CHK", "F_ROW",
                                               "F_NAIYO", "F_KETA_KBN", "F_ROUND", "F_WASEKI", "F_SETTEI1",
                                               "F_SETTEI2", "F_KETA"}));
    const dao::TableDef now = db.tableDef("T_OPTION");
    EXPECT_EQ(now.field("F_KETA")->type, dao::FieldType::Long);
    EXPECT_EQ(now.field("F_SETTEI1")->type, dao::FieldType::Long);
    EXPECT_EQ(now.field("F_SETTEI2")->defaultValue.toLong(), 0);
    EXPECT_EQ(now.index("F_LINK_CODE")->fields, (QStringList{"F_LINK_CODE", "F_BUKKEN_CODE", "F_NAIYO"}));

    // A text that is no number becomes Null, not 0.
    dao::Recordset rs = db.openSnapshot("SELECT F_KETA, F_SETTEI1 FROM T_OPTION ORDER BY F_CODE");
    EXPECT_EQ(rs.value(0), vb::Variant(std::int32_t{1234}));
    rs.moveNext();
    EXPECT_TRUE(rs.value(0).isNull());
    rs.moveNext();
    EXPECT_TRUE(rs.value(0).isNull());
    rs.moveNext();
    EXPECT_TRUE(rs.value(0).isNull());
    EXPECT_EQ(boxes.count(), 0);

    // A table that is not there is reported.
    db.dropTable("T_OPTION");
    // Returns false and shows one box, whereas the successful run above showed none.
    EXPECT_FALSE(AddFieldFromCls(db, ClsTOption()));
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(DbVersion, ChangeFieldTypeKeepsTheIndexesOnTheColumn)
{
    // F_NAIYO is an integer here but a text in ClsTOption, and it is also part of an index, which
    // the change of type has to preserve.
    db.execute("CREATE TABLE T_OPTION (F_CODE INTEGER PRIMARY KEY, F_LINK_CODE INTEGER, F_BUKKEN_CODE INTEGER, "
               "F_NAIYO INTEGER)");
    db.createIndex("T_OPTION", dao::IndexDef("F_LINK_CODE", {"F_LINK_CODE", "F_BUKKEN_CODE", "F_NAIYO"}));
    db.execute("INSERT INTO T_OPTION VALUES (1, 2, 3, 45)");
    ClsTOption rec;
    // An empty table definition and a column number outside the record are both refused with false
    // before the real change is tried.
    EXPECT_FALSE(ChangeFieldType(db, dao::TableDef{}, rec, ClsTOption::col("F_NAIYO")));
    EXPECT_FALSE(ChangeFieldType(db, db.tableDef("T_OPTION"), rec, 99));
    EXPECT_TRUE(ChangeFieldType(db, db.tableDef("T_OPTION"), rec, ClsTOption::col("F_NAIYO")));
    const dao::TableDef t = db.tableDef("T_OPTION");
    EXPECT_EQ(t.field("F_NAIYO")->type, dao::FieldType::Text);
    // The index still covers the same three columns in the same order, although one of them was
    // replaced.
    EXPECT_EQ(t.index("F_LINK_CODE")->fields, (QStringList{"F_LINK_CODE", "F_BUKKEN_CODE", "F_NAIYO"}));
    // No helper column is left behind under this name.
    EXPECT_EQ(t.field("BAK_F_NAIYO"), nullptr);
    dao::Recordset rs = db.openSnapshot("SELECT F_NAIYO FROM T_OPTION");
    EXPECT_EQ(rs.value(0), vb::Variant("45"));
}

TEST_F(DbVersion, CopyTableWithKeyCopiesRowsUnderAPrimaryKey)
{
    dao::Database unset;
    EXPECT_FALSE(CopyTableWithKey(unset, "T_DATA", "T_COPY"));
    // A copy onto itself and an empty name on either side return false without creating anything.
    EXPECT_FALSE(CopyTableWithKey(db, "T_DATA", "T_DATA"));
    EXPECT_FALSE(CopyTableWithKey(db, "", "T_COPY"));
    EXPECT_FALSE(CopyTableWithKey(db, "T_DATA", ""));
    EXPECT_FALSE(TableExists(db, "T_COPY"));

    // A second index on the source, to show that the copy gets its primary key and no other index.
    db.createIndex("T_DATA", dao::IndexDef("F_N", {"F_N"}));
    EXPECT_TRUE(CopyTableWithKey(db, "T_DATA", "T_COPY"));
    const dao::TableDef t = db.tableDef("T_COPY");
    ASSERT_EQ(t.indexes.size(), 1u);
    EXPECT_TRUE(t.index("PrimaryKey")->primary);
    EXPECT_EQ(t.index("PrimaryKey")->fields, QStringList{"F_CODE"});
    dao::Recordset rs = db.openSnapshot("SELECT F_CODE, F_N FROM T_COPY");
    EXPECT_EQ(rs.value(1).toLong(), 10);
    // An existing target raises an error instead of returning false, so callers have to expect
    // both kinds of refusal.
    EXPECT_EQ(errorOf([&] { CopyTableWithKey(db, "T_DATA", "T_COPY"); }), dao::ErrTableExists);
    // Table names become part of the statement text, so a name with other characters is turned
    // down before it gets there.
    EXPECT_EQ(errorOf([&] { CopyTableWithKey(db, "T_DATA", "T_X;DROP"); }), vb::ErrInvalidCall);
}

TEST_F(DbVersion, ReplaceInColumnReplacesEveryExactOccurrence)
{
    db.execute("CREATE TABLE T_OPTION (F_CODE INTEGER PRIMARY KEY, F_NAIYO TEXT)");
    db.execute("INSERT INTO T_OPTION VALUES (1, 'abcab'), (2, 'ABC'), (3, NULL), (4, 'xyz')");
    ClsTOption rec;
    // These two calls must do nothing. They use a half-width Z, which would show in the result if
    // either had an effect.
    ReplaceInColumn(db, rec, "", "ab", "Z");
    dao::Database unset;
    ReplaceInColumn(unset, rec, "F_NAIYO", "ab", "Z");
    ReplaceInColumn(db, rec, "F_NAIYO", "ab", "Ｚ");
    dao::Recordset rs = db.openSnapshot("SELECT F_NAIYO FROM T_OPTION ORDER BY F_CODE");
    QStringList got;
    for (; !rs.eof(); rs.moveNext())
        got << (rs.value(0).isNull() ? "<null>" : rs.value(0).toString());
    // Both places in "abcab" change, "ABC" does not because case counts, and Null stays Null.
    EXPECT_EQ(got, (QStringList{"ＺcＺ", "ABC", "<null>", "xyz"}));
}

TEST_F(DbVersion, DropFieldTakesPlainNamesOnly)
{
    EXPECT_TRUE(TableExists(db, "T_DATA"));
    dao::Database unset;
    EXPECT_FALSE(TableExists(unset, "T_DATA"));
    EXPECT_EQ(errorOf([&] { DropField(db, "T_DATA", "F_N; DROP TABLE T_DATA"); }), vb::ErrInvalidCall);
    // A plain name passes the check on names and fails later with a different error, because the
    // column does not exist.
    EXPECT_EQ(errorOf([&] { DropField(db, "T_DATA", "F_NONE"); }), dao::ErrItemNotFound);
    DropField(db, "T_DATA", "F_N");
    EXPECT_EQ(fields("T_DATA"), QStringList{"F_CODE"});
}
