// The item registry: new reports and standard lots, proposed and checked
// names, update stamps and lookups.
#include "document/ItemRegistry.h"

#include "common/Clock.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistryBatch.h"
#include "document/FolderFixture.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "support/ErrorOf.h"

#include <limits>

// Fixture for the registry tests. Rows go in either through the functions under test or straight
// into T_PROPATY with addRegistryRow, and the checks read the tables back with plain SQL, so a
// wrong lookup function cannot hide a wrong row. The tests set no clock for the first stamps: the
// 2024/11/06 09:05:07 they expect is the time already in force when they start.
class ItemRegistry : public FolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first, so that what it prepares is in place before a database is
        // opened in its folder.
        FolderTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use db
        // without checking it again.
        ASSERT_TRUE(OpenProjectDB(db, dir.path(), "H", true));
    }
    int rows(const char* table)
    {
        // A table name cannot be bound as a parameter, so it is pasted into the SQL; pass fixed
        // table names. COUNT(*) yields a row even for an empty table, which is why eof() is not
        // asked.
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        return rs.value(0).toLong();
    }
    void addRegistryRow(std::int32_t code, const QString& name)
    {
        // Sets the code and the name alone; the stamps and the other columns stay at whatever the
        // table gives them.
        db.execute("INSERT INTO T_PROPATY (F_CODE, F_KEY) VALUES (?, ?)", {vb::Variant(code), vb::Variant(name)});
    }
    QString column(const char* sql, std::int32_t code)
    {
        dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(code)});
        return rs.eof() ? QStringLiteral("<none>") : rs.value(0).toString();
    }

    // Code, name and stamps of every registry row, in code order.
    QStringList registryRows()
    {
        // One string per row, for example "42|競売一号|2024/11/06 09:05:07|2024/11/06 09:05:07". Null
        // is written as "<null>" so that it does not compare equal to an empty text.
        QStringList out;
        dao::Recordset rs = db.openSnapshot("SELECT F_CODE, F_KEY, F_CREATE, F_UPDATE FROM T_PROPATY ORDER BY F_CODE");
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < 4; ++i)
                row << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    // GoogleTest builds a new fixture object for each test, so no open database is carried from
    // one test to the next.
    dao::Database db;
};

TEST_F(ItemRegistry, NewReportHasRegistryRowRootNodeAndHeading)
{
    // Pushes the registry ahead of the other tables: the report gets 41 + 1 = 42 while its root
    // node gets 1. With different numbers, a mix-up of link code and node code shows in the checks
    // below.
    addRegistryRow(41, "既存");
    const std::int32_t code = CreateNewHyoka(db, "H", "競売一号");
    EXPECT_EQ(code, 42);
    dao::Recordset p = db.openSnapshot("SELECT F_KEY, F_FOLDER, F_CREATE, F_UPDATE, F_DELETE FROM T_PROPATY "
                                       "WHERE F_CODE = ?",
                                       {vb::Variant(code)});
    EXPECT_EQ(p.value(0).toString(), "競売一号");
    EXPECT_EQ(p.value(1).toString(), "");
    EXPECT_EQ(p.value(2).toString(), "2024/11/06 09:05:07");
    EXPECT_EQ(p.value(3).toString(), "2024/11/06 09:05:07");
    EXPECT_EQ(p.value(4).toString(), "");

    // No WHERE clause: the count of 1 then also proves that no second node was written.
    dao::Recordset t = db.openSnapshot("SELECT F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_TITLE, F_ROW, F_PARENT_NO, "
                                       "F_HYOKA_CHK, F_KAKUTI_NO FROM T_TREE");
    ASSERT_EQ(t.recordCount(), 1);
    const std::int32_t root = t.value(0).toLong();
    EXPECT_EQ(root, 1);
    EXPECT_EQ(t.value(1).toLong(), code);
    EXPECT_EQ(t.value(2).toLong(), 0);
    EXPECT_EQ(t.value(3).toString(), "評価書");
    EXPECT_EQ(t.value(4).toLong(), 1);
    // The root has no parent, which is stored as -1 and not as 0 or null.
    EXPECT_EQ(t.value(5).toLong(), -1);
    EXPECT_EQ(t.value(6).toLong(), 1);
    EXPECT_EQ(t.value(7).toString(), "a");  // the other columns keep their defaults

    dao::Recordset h = db.openSnapshot("SELECT F_LINK_CODE, F_BUKKEN_CODE, F_FONT_NAME, F_PAGE_NO_CHK, "
                                       "F_PAGE_NO_FORMAT, F_PAGE_ALGIN, F_PAGE_START, F_PRINT_SCALE, F_TOTEN_CHK "
                                       "FROM T_HYODAI");
    ASSERT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.value(0).toLong(), code);
    // The heading points at the tree node (1) here and at the registry row (42) in the column
    // before.
    EXPECT_EQ(h.value(1).toLong(), root);
    EXPECT_EQ(h.value(2).toString(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(h.value(3).toLong(), 1);
    EXPECT_EQ(h.value(4).toString(), "-#-");
    EXPECT_EQ(h.value(5).toLong(), 0);
    EXPECT_EQ(h.value(6).toLong(), 0);
    EXPECT_EQ(h.value(7).toDouble(), 100.0);
    EXPECT_EQ(h.value(8).toLong(), 1);

    // The next report gets the next codes everywhere.
    EXPECT_EQ(CreateNewHyoka(db, "H", "二号"), 43);
    // Codes are counted per table: report 43 has node 2.
    EXPECT_EQ(column("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ?", 43), "2");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ItemRegistry, NewStandardLotIsARegistryRowAloneAndAnEmptyNameMakesNothing)
{
    // Both refusals return 0, which is no valid code, and the row count after them shows that the
    // empty name left no registry row.
    EXPECT_EQ(CreateNewHyoka(db, "H", ""), 0);
    dao::Database unset;
    EXPECT_EQ(CreateNewHyoka(unset, "H", "x"), 0);
    EXPECT_EQ(rows("T_PROPATY"), 0);

    // The first code in an empty registry is 1. Kind "K" stops at the registry row, so the tree
    // and heading tables stay empty.
    EXPECT_EQ(CreateNewHyoka(db, "K", "標準地"), 1);
    EXPECT_EQ(rows("T_PROPATY"), 1);
    EXPECT_EQ(rows("T_TREE"), 0);
    EXPECT_EQ(rows("T_HYODAI"), 0);
}

// A batch counts on the code it drew; a row it added and the caller rolled
// back, or the top code taken, must not make its codes differ from one by one.
TEST_F(ItemRegistry, BatchGivesTheCodesAndStampsOfOneByOneCreation)
{
    // With the largest 32-bit code taken there is no "largest plus one" left. In the third case 1
    // and 3 are taken as well, so the free codes counted from 1 are 2, 4 and 5.
    const std::int32_t top = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::vector<std::int32_t> seeded;
        const char* why;
    } cases[] = {
        {{}, "empty registry"},
        {{41}, "after the largest code"},
        {{top, 1, 3}, "top code taken: free codes from 1"},
    };
    // One second apart but on two dates: a batch that kept the stamp of its first row for the
    // later ones would give rows that differ from those made one by one.
    const QDateTime first(QDate(2025, 3, 1), QTime(23, 59, 59));
    const QDateTime second(QDate(2025, 3, 2), QTime(0, 0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        db.execute("DELETE FROM T_PROPATY");
        for (std::int32_t code : c.seeded)
            addRegistryRow(code, "既存");
        Clock::setFixed(first);
        CreateNewHyoka(db, "K", "一");
        Clock::setFixed(second);
        CreateNewHyoka(db, "K", "二");
        CreateNewHyoka(db, "K", "三");
        const QStringList oneByOne = registryRows();

        // The second half starts from the same seeded rows as the first; otherwise the codes could
        // not be compared.
        db.execute("DELETE FROM T_PROPATY");
        for (std::int32_t code : c.seeded)
            addRegistryRow(code, "既存");
        // Outer transaction for the whole batch. The one named record inside it can be undone on
        // its own, while the row "一" made before it stays.
        dao::Transaction run(db);
        ItemRegistryBatch batch(db);
        Clock::setFixed(first);
        EXPECT_NE(batch.Create("一"), 0);
        Clock::setFixed(second);
        {
            dao::Transaction record(db);
            EXPECT_NE(batch.Create("取消"), 0);
            record.rollback();
        }
        // Needed after the rollback, because the batch counts on from the code it drew. After seed
        // 41, "一" has 42 and the undone "取消" had 43; once that is forgotten, "二" takes 43 again,
        // as in the run without a batch.
        batch.Forget();
        EXPECT_NE(batch.Create("二"), 0);
        EXPECT_NE(batch.Create("三"), 0);
        // An empty name gives 0 and no row; a stray row would break the comparison below.
        EXPECT_EQ(batch.Create(""), 0);
        run.commit();
        EXPECT_EQ(registryRows(), oneByOne);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ItemRegistry, RegistryTimeFollowsTheSystemClock)
{
    // Puts the real clock back in place of a fixed time, since the stamp is compared with Qt's own
    // current time.
    Clock::reset();
    const QString format = QStringLiteral("yyyy/MM/dd HH:mm:ss");
    // The stamp is taken between two readings of the system time and must lie between them.
    // Comparing texts is enough, because year, month, day and time are zero-padded and run from
    // the largest unit to the smallest.
    for (int i = 0; i < 3; ++i) {
        const QString before = QDateTime::currentDateTime().toString(format);
        const QString stamp = registryTimeText();
        const QDate today = Clock::today();
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_LE(before, stamp);
        EXPECT_LE(stamp, after.toString(format));
        EXPECT_LE(today, after.date());
        // The date may lie between the dates of both readings instead of equalling one, so a round
        // that runs over midnight still passes.
        EXPECT_GE(today, QDate::fromString(before.left(10), QStringLiteral("yyyy/MM/dd")));
    }
}

TEST_F(ItemRegistry, AFailedNewReportLeavesNothingBehind)
{
    // Creation cannot write the heading without this table. The registry and the tree must both be
    // empty afterwards, so a part written before the failure has to be rolled back.
    db.dropTable("T_HYODAI");
    EXPECT_EQ(CreateNewHyoka(db, "H", "壊れ"), 0);
    // ASSERT, because last() below needs a box to look at.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号："));
    EXPECT_EQ(rows("T_PROPATY"), 0);
    EXPECT_EQ(rows("T_TREE"), 0);
}

TEST_F(ItemRegistry, ProposedNamesAreFree)
{
    // taken is put into the registry first; an empty wish asks for the default name of the kind.
    struct Case {
        QStringList taken;
        const char* kind;
        const char* wish;
        const char* proposal;
    };
    // The bare name is tried first, then the numbers from 1, and the first gap wins: with the
    // default and its "2" taken, the proposal is "1". A wished name is numbered in the same way,
    // and the unknown kind "M" gets an empty proposal.
    const Case cases[] = {
        {{}, "H", "", "新しい評価書"},
        {{"新しい評価書", "新しい評価書2"}, "H", "", "新しい評価書1"},
        {{"新しい評価書", "新しい評価書1"}, "H", "", "新しい評価書2"},
        {{"新しい評価書"}, "K", "", "新しい標準画地"},
        {{"新しい標準画地"}, "K", "", "新しい標準画地1"},
        {{"新しい評価書"}, "H", "東京", "東京"},
        {{"東京", "東京1"}, "H", "東京", "東京2"},
        {{}, "M", "", ""},
    };
    for (const Case& c : cases) {
        db.execute("DELETE FROM T_PROPATY");
        std::int32_t code = 1;
        for (const QString& name : c.taken)
            addRegistryRow(code++, name);
        EXPECT_EQ(MakeNewPropName(db, c.kind, c.wish), QString::fromUtf8(c.proposal))
            << c.kind << " " << c.wish << " " << c.taken.join(',').toStdString();
    }
}

TEST_F(ItemRegistry, CheckItemNameRefusesEmptyCommaAndDollar)
{
    struct Case {
        const char* name;
        const char* message;  // nullptr: accepted
    };
    // "a,b$c" holds both forbidden characters and expects the comma message, so the comma is
    // looked for first and one box is shown, not two. The full-width forms of both characters are
    // accepted.
    const Case cases[] = {
        {"", "名前は省略できません。"},
        {"a,b$c", "「，（半角カンマ）」は使用できない文字です。"},
        {"a$b", "「$（半角ドルマーク）」は使用できない文字です。"},
        {"全角，と＄", nullptr},
        {"評価書1", nullptr},
    };
    for (const Case& c : cases) {
        // Boxes add up over the cases; without this the count of 1 would fail from the second
        // refused name on.
        boxes.clear();
        EXPECT_EQ(CheckItemName(QString::fromUtf8(c.name)), c.message == nullptr) << c.name;
        if (c.message) {
            ASSERT_EQ(boxes.count(), 1) << c.name;
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
            EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::Ok);
        } else {
            EXPECT_EQ(boxes.count(), 0) << c.name;
        }
    }
}

TEST_F(ItemRegistry, TouchAndLookups)
{
    const std::int32_t code = CreateNewHyoka(db, "H", "同名");
    // Moves the clock on, so that a changed F_UPDATE can be told from the untouched F_CREATE.
    Clock::setFixed(QDateTime(QDate(2025, 1, 2), QTime(23, 4, 5)));
    TouchPropUpdate(db, code);
    EXPECT_EQ(column("SELECT F_UPDATE FROM T_PROPATY WHERE F_CODE = ?", code), "2025/01/02 23:04:05");
    EXPECT_EQ(column("SELECT F_CREATE FROM T_PROPATY WHERE F_CODE = ?", code), "2024/11/06 09:05:07");
    // An unknown code is no error, and the row count after it shows that no row is added for it.
    EXPECT_EQ(errorOf([&] { TouchPropUpdate(db, 999); }), 0);
    EXPECT_EQ(rows("T_PROPATY"), 1);

    addRegistryRow(7, "同名");
    EXPECT_EQ(GetPropKey(db, code), "同名");
    EXPECT_EQ(GetPropKey(db, 999), "");
    EXPECT_EQ(GetPropCode(db, "同名"), code);  // the first of two in the name index
    EXPECT_EQ(GetPropCode(db, "無い"), 0);
    // On a database that was not opened, the lookups answer as for an unknown item: an empty name
    // and code 0.
    dao::Database unset;
    EXPECT_EQ(GetPropKey(unset, code), "");
    EXPECT_EQ(GetPropCode(unset, "同名"), 0);
}

TEST(ItemKinds, NamesOfReportKinds)
{
    // The position in the array is the kind code, so the order matters and the loop bound 8 has to
    // follow the number of names.
    const char* const names[] = {"通常評価", "評価書（再）", "評価書（再々）", "補充書", "補充評価書",
                                 "再評価書", "再々評価書",   "補正書",         "その他"};
    for (std::int16_t k = 0; k <= 8; ++k)
        EXPECT_EQ(GetHyokaKindName(k), QString::fromUtf8(names[k]));
    // Codes beyond either end fall back to the name of kind 0.
    EXPECT_EQ(GetHyokaKindName(9), "通常評価");
    EXPECT_EQ(GetHyokaKindName(-1), "通常評価");
}
