#include "DaoTestTables.h"

#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

using dao::Database;
using dao::Recordset;
using vb::Variant;

namespace {

int codeOf(const Recordset& rs)
{
    return static_cast<int>(rs.value(0).intValue());
}

class DaoRecordset : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Database::create(tmp.file(QStringLiteral("r.mdb")));
        db.createTable(sampleTable(QStringLiteral("T_TOTI")));
        db.createIndex(QStringLiteral("T_TOTI"), dao::IndexDef(QStringLiteral("F_NAME"), {QStringLiteral("F_NAME")}));
        addRow(db, QStringLiteral("T_TOTI"), 1, 10, 1, QStringLiteral("abc"));
        addRow(db, QStringLiteral("T_TOTI"), 2, 10, 2, QStringLiteral("Def"));
        addRow(db, QStringLiteral("T_TOTI"), 3, 10, 2, QStringLiteral("ＡＢＣ"));
        addRow(db, QStringLiteral("T_TOTI"), 4, 20, 1);
        addRow(db, QStringLiteral("T_TOTI"), 7, 20, 5, QStringLiteral("x"));
    }

    std::vector<int> walk(Recordset& rs, bool forward)
    {
        std::vector<int> codes;
        if (forward) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                codes.push_back(codeOf(rs));
        } else {
            for (rs.moveLast(); !rs.bof(); rs.movePrevious())
                codes.push_back(codeOf(rs));
        }
        return codes;
    }

    TempDir tmp;
    Database db;
};

}  // namespace

TEST_F(DaoRecordset, SeekOnFullAndPartialKeys)
{
    struct Case {
        const char* index;
        const char* op;
        std::vector<Variant> keys;
        int code;  // 0: no match
    } cases[] = {
        {"F_LINK_CODE", "=", {L(10)}, 1},
        {"F_LINK_CODE", "=", {L(10), L(2)}, 2},
        {"F_LINK_CODE", "=", {L(20), L(5)}, 7},
        {"F_LINK_CODE", "=", {L(30)}, 0},
        {"F_LINK_CODE", "=", {L(10), L(3)}, 0},
        {"F_LINK_CODE", ">=", {L(10), L(3)}, 4},
        {"F_LINK_CODE", ">=", {L(10), L(2)}, 2},
        {"F_LINK_CODE", ">", {L(10)}, 4},
        {"F_LINK_CODE", ">", {L(10), L(2)}, 4},
        {"F_LINK_CODE", ">", {L(20), L(5)}, 0},
        {"F_LINK_CODE", "<", {L(20)}, 3},
        {"F_LINK_CODE", "<", {L(10)}, 0},
        {"F_LINK_CODE", "<=", {L(20), L(1)}, 4},
        {"F_LINK_CODE", "<=", {L(10)}, 3},
        {"PrimaryKey", "<", {L(2147483647)}, 7},
        {"PrimaryKey", "<", {L(4)}, 3},
        {"PrimaryKey", "=", {Variant("3")}, 3},       // a key is taken as the field's type
        {"PrimaryKey", ">=", {L(5)}, 7},
        {"F_NAME", "=", {Variant("ABC")}, 1},          // case ignored
        {"F_NAME", "=", {Variant("ａｂｃ")}, 3},        // full-width letters too, within their width
        {"F_NAME", "=", {Variant("DEF")}, 2},
        {"F_NAME", "=", {Variant("ab")}, 0},
        {"F_NAME", ">", {Variant("DEF")}, 7},
        {"F_NAME", "<", {Variant("ABC")}, 4},          // Null sorts first
    };
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + c.op);
        rs.setIndex(QString::fromLatin1(c.index));
        rs.seek(QString::fromLatin1(c.op), c.keys);
        EXPECT_EQ(rs.noMatch(), c.code == 0);
        if (c.code != 0)
            EXPECT_EQ(codeOf(rs), c.code);
        else
            EXPECT_EQ(errorOf([&] { rs.value(0); }), dao::ErrNoCurrentRecord);
    }
}

TEST_F(DaoRecordset, MovesFollowTheIndexBothWaysWithNullsFirst)
{
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    EXPECT_EQ(rs.index(), QString());
    EXPECT_EQ(walk(rs, true), (std::vector<int>{1, 2, 3, 4, 7}));
    rs.setIndex(QStringLiteral("F_NAME"));
    EXPECT_EQ(walk(rs, true), (std::vector<int>{4, 1, 2, 7, 3}));
    EXPECT_EQ(walk(rs, false), (std::vector<int>{3, 7, 2, 1, 4}));
    rs.setIndex(QStringLiteral("F_LINK_CODE"));
    EXPECT_EQ(walk(rs, false), (std::vector<int>{7, 4, 3, 2, 1}));
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), dao::ErrNoCurrentRecord);
    rs.moveNext();  // from before the first row
    EXPECT_EQ(codeOf(rs), 1);
    EXPECT_EQ(rs.recordCount(), 5);

    // Changing the index keeps the current row, in the new order.
    rs.seek(QStringLiteral("="), {L(10), L(2)});
    rs.setIndex(QStringLiteral("F_NAME"));
    EXPECT_EQ(codeOf(rs), 2);
    rs.moveNext();
    EXPECT_EQ(codeOf(rs), 7);
}

TEST_F(DaoRecordset, EditUpdateDeleteAndTheIndexRestored)
{
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.setIndex(QStringLiteral("F_LINK_CODE"));
    const QString saved = rs.index();
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek(QStringLiteral("="), {L(2)});
    rs.edit();
    rs.setValue(QStringLiteral("F_NAME"), Variant("changed"));
    EXPECT_EQ(rs.value(QStringLiteral("F_NAME")), Variant("changed"));
    rs.update();
    EXPECT_EQ(rs.editMode(), dao::EditMode::None);
    EXPECT_EQ(codeOf(rs), 2);
    EXPECT_EQ(rs.value(QStringLiteral("f_name")), Variant("changed"));
    rs.setIndex(saved);
    EXPECT_EQ(rs.index(), QStringLiteral("F_LINK_CODE"));

    // Delete leaves the position between rows; the next move goes on from there.
    rs.deleteRecord();
    EXPECT_EQ(errorOf([&] { rs.value(0); }), dao::ErrNoCurrentRecord);
    rs.moveNext();
    EXPECT_EQ(codeOf(rs), 3);
    EXPECT_EQ(rs.recordCount(), 4);

    // A duplicate key fails with the edit kept, so the caller may cancel it.
    rs.addNew();
    rs.setValue(0, L(1));
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::ErrDuplicateKey);
    EXPECT_EQ(rs.editMode(), dao::EditMode::AddNew);
    rs.cancelUpdate();
    EXPECT_EQ(codeOf(rs), 3);

    struct Case {
        const char* what;
        std::function<void()> run;
        int number;
    } errors[] = {
        {"unknown field", [&] { rs.value(QStringLiteral("F_NONE")); }, dao::ErrItemNotFound},
        {"ordinal out of range", [&] { rs.value(99); }, dao::ErrItemNotFound},
        {"write without edit", [&] { rs.setValue(0, L(5)); }, dao::ErrUpdateWithoutEdit},
        {"update without edit", [&] { rs.update(); }, dao::ErrUpdateWithoutEdit},
        {"unknown index", [&] { rs.setIndex(QStringLiteral("F_NONE")); }, dao::ErrNotAnIndex},
        {"bad operator", [&] { rs.seek(QStringLiteral("<>"), {L(1)}); }, dao::ErrInvalidArgument},
        {"too many keys", [&] { rs.seek(QStringLiteral("="), {L(1), L(1), L(1)}); }, dao::ErrInvalidArgument},
    };
    for (const auto& e : errors)
        EXPECT_EQ(errorOf(e.run), e.number) << e.what;
    rs.setIndex(QString());
    EXPECT_EQ(errorOf([&] { rs.seek(QStringLiteral("="), {L(1)}); }), dao::ErrNoIndex);
}

TEST_F(DaoRecordset, EditByKeyWritesTheRowTheSeekWouldFind)
{
    struct Case {
        const char* index;
        std::vector<Variant> keys;
        int code;  // the row the seek "=" finds; 0: none
    } cases[] = {
        {"PrimaryKey", {L(2)}, 2},
        {"PrimaryKey", {Variant("3")}, 3},             // a key is taken as the field's type
        {"PrimaryKey", {L(5)}, 0},
        {"F_LINK_CODE", {L(10)}, 1},                   // a partial key: the first row in index order
        {"F_LINK_CODE", {L(10), L(2)}, 2},             // equal keys: the first by position
        {"F_LINK_CODE", {L(30)}, 0},
        {"F_NAME", {Variant("DEF")}, 2},               // case ignored as the seek ignores it
        {"F_NAME", {Variant("ａｂｃ")}, 3},
    };
    int mark = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + std::to_string(c.code));
        ++mark;
        Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
        rs.setIndex(QString::fromLatin1(c.index));
        rs.editKey(c.keys);
        rs.setValue(QStringLiteral("F_KBN"), Variant(std::int16_t(mark)));
        rs.setValue(QStringLiteral("F_MEMO"), Variant(QStringLiteral("memo %1").arg(mark)));
        // Only what was set has a value: the row itself is not read.
        EXPECT_EQ(rs.value(QStringLiteral("F_KBN")), Variant(std::int16_t(mark)));
        EXPECT_EQ(errorOf([&] { rs.value(QStringLiteral("F_NAME")); }), dao::ErrNoCurrentRecord);
        rs.update();
        EXPECT_EQ(rs.editMode(), dao::EditMode::None);
        EXPECT_EQ(rs.noMatch(), c.code == 0);
        EXPECT_EQ(errorOf([&] { rs.value(0); }), dao::ErrNoCurrentRecord);

        Recordset marked = db.openSnapshot(QStringLiteral("SELECT F_CODE, F_MEMO FROM T_TOTI WHERE F_KBN = ?"),
                                           {Variant(std::int16_t(mark))});
        std::vector<int> written;
        for (; !marked.eof(); marked.moveNext()) {
            written.push_back(codeOf(marked));
            EXPECT_EQ(marked.value(1), Variant(QStringLiteral("memo %1").arg(mark)));
        }
        EXPECT_EQ(written, c.code ? std::vector<int>{c.code} : std::vector<int>{});
    }
    EXPECT_EQ(db.openTable(QStringLiteral("T_TOTI")).recordCount(), 5);

    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.setIndex(QStringLiteral("PrimaryKey"));
    struct Error {
        const char* what;
        std::function<void()> run;
        int number;
    } errors[] = {
        {"too many keys", [&] { rs.editKey({L(1), L(1)}); }, dao::ErrInvalidArgument},
        {"no keys", [&] { rs.editKey({}); }, dao::ErrInvalidArgument},
        {"no index", [&] { rs.setIndex(QString()); rs.editKey({L(1)}); }, dao::ErrNoIndex},
        {"not a table-type set",
         [&] { db.openDynaset(QStringLiteral("SELECT * FROM T_TOTI")).editKey({L(1)}); }, dao::ErrNotSupported},
        {"read-only set", [&] { db.openTable(QStringLiteral("T_TOTI"), true).editKey({L(1)}); }, dao::ErrReadOnly},
    };
    for (const auto& e : errors)
        EXPECT_EQ(errorOf(e.run), e.number) << e.what;

    // A key field emptied is refused before anything is written; the edit stays to be cancelled.
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.editKey({L(4)});
    rs.setValue(QStringLiteral("F_CODE"), Variant::null());
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::ErrNullKey);
    rs.cancelUpdate();
    rs.seek(QStringLiteral("="), {L(4)});
    EXPECT_FALSE(rs.noMatch());
}

// A whole key of a unique index is written by the key alone, but only while
// it names one row: Null keys, which a unique index lets repeat, still write
// only the row the seek would find.
TEST_F(DaoRecordset, EditByUniqueKeyWritesOneRow)
{
    db.createIndex(QStringLiteral("T_TOTI"),
                   dao::IndexDef(QStringLiteral("F_BYTE"), {QStringLiteral("F_BYTE")}, false, true));
    db.execute(QStringLiteral("UPDATE T_TOTI SET F_BYTE = 5 WHERE F_CODE = 2"));
    // A set opened for a seek starts on no row; the seek positions it.
    Recordset toSeek = db.openTableToSeek(QStringLiteral("T_TOTI"));
    EXPECT_EQ(errorOf([&] { toSeek.value(0); }), dao::ErrNoCurrentRecord);
    toSeek.setIndex(QStringLiteral("PrimaryKey"));
    toSeek.seek(QStringLiteral("="), {L(4)});
    EXPECT_EQ(codeOf(toSeek), 4);
    struct Case {
        Variant key;
        std::vector<int> written;
    } cases[] = {
        {Variant(std::uint8_t(5)), {2}},
        {Variant(std::uint8_t(6)), {}},
        {Variant::null(), {1}},  // four rows hold Null: the first in the index's order
    };
    int mark = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(mark);
        ++mark;
        Recordset rs = db.openTableToSeek(QStringLiteral("T_TOTI"));
        rs.setIndex(QStringLiteral("F_BYTE"));
        rs.editKey({c.key});
        rs.setValue(QStringLiteral("F_KBN"), Variant(std::int16_t(mark)));
        rs.update();
        EXPECT_EQ(rs.noMatch(), c.written.empty());
        Recordset marked =
            db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TOTI WHERE F_KBN = ?"), {Variant(std::int16_t(mark))});
        std::vector<int> written;
        for (; !marked.eof(); marked.moveNext())
            written.push_back(codeOf(marked));
        EXPECT_EQ(written, c.written);
    }
}

TEST_F(DaoRecordset, NewRowsAreSeenByTheNextSeekFromAnyHandle)
{
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.setIndex(QStringLiteral("F_LINK_CODE"));
    rs.seek(QStringLiteral("="), {L(30), L(1)});
    ASSERT_TRUE(rs.noMatch());
    // Added through the same set: the position stays, the next seek finds it.
    rs.addNew();
    rs.setValue(0, L(8));
    rs.setValue(1, L(30));
    rs.setValue(2, L(1));
    rs.update();
    rs.seek(QStringLiteral("="), {L(30), L(1)});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(codeOf(rs), 8);

    // Added through another handle to the same file.
    Database other = Database::open(db.path());
    addRow(other, QStringLiteral("T_TOTI"), 9, 30, 2);
    rs.seek(QStringLiteral("="), {L(30), L(2)});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(codeOf(rs), 9);
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek(QStringLiteral("<"), {L(2147483647)});
    EXPECT_EQ(codeOf(rs), 9);
}

// A set keeps where its UPDATE per set of edited fields sits in the
// connection's statement cache: updates alternating between field sets, with
// the cache emptied between them, still write each field to its own row.
TEST_F(DaoRecordset, UpdatesOfAlternatingFieldsSurviveTheStatementCacheLettingGo)
{
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.setIndex(QStringLiteral("PrimaryKey"));
    int round = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++round) {
        rs.edit();
        if (round % 2 == 0) {
            rs.setValue(QStringLiteral("F_NAME"), Variant(QStringLiteral("n%1").arg(round)));
        } else {
            rs.setValue(QStringLiteral("F_KBN"), Variant(std::int16_t(round)));
            rs.setValue(QStringLiteral("F_AREA"), Variant(round * 0.5));
        }
        rs.update();
        if (round == 1) {
            // More distinct statements than the cache holds: it lets the UPDATEs go.
            for (int i = 0; i < 320; ++i)
                db.openSnapshot(QStringLiteral("SELECT F_CODE AS c%1 FROM T_TOTI").arg(i)).close();
        }
    }
    ASSERT_EQ(round, 5);
    Recordset check = db.openSnapshot(QStringLiteral("SELECT F_NAME, F_KBN, F_AREA FROM T_TOTI ORDER BY F_CODE"));
    const std::vector<std::vector<Variant>> expected = {
        {Variant("n0"), Variant(std::int16_t(0)), Variant(0.0)},
        {Variant("Def"), Variant(std::int16_t(1)), Variant(0.5)},
        {Variant("n2"), Variant(std::int16_t(0)), Variant(0.0)},
        {Variant::null(), Variant(std::int16_t(3)), Variant(1.5)},
        {Variant("n4"), Variant(std::int16_t(0)), Variant(0.0)},
    };
    for (std::size_t r = 0; r < expected.size(); ++r, check.moveNext()) {
        ASSERT_FALSE(check.eof());
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(check.value(c), expected[r][c]) << "row " << r << " column " << c;
    }
}

// A row deleted through another handle between Edit and Update: the write
// fails with 3167 instead of vanishing, for both kinds that write.
TEST_F(DaoRecordset, UpdateOfARowDeletedMeanwhileFails)
{
    Database other = Database::open(db.path());
    Recordset table = db.openTable(QStringLiteral("T_TOTI"));
    Recordset dyn = db.openDynaset(QStringLiteral("SELECT * FROM T_TOTI WHERE F_CODE = ?"), {L(2)});
    table.setIndex(QStringLiteral("PrimaryKey"));
    table.seek(QStringLiteral("="), {L(1)});
    for (Recordset* rs : {&table, &dyn}) {
        rs->edit();
        rs->setValue(QStringLiteral("F_NAME"), Variant("lost?"));
        other.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_CODE = ?"), {rs->value(0)});
        EXPECT_EQ(errorOf([&] { rs->update(); }), dao::ErrRecordDeleted);
        EXPECT_EQ(rs->editMode(), dao::EditMode::Edit);  // the caller may still cancel
        rs->cancelUpdate();
        EXPECT_EQ(errorOf([&] { rs->value(0); }), dao::ErrNoCurrentRecord);
    }
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI")).value(0), L(3));
}

// Edit starts from the row as stored now: a change through another handle
// since the set read it is seen, inside a transaction or outside one; rows
// read and edited in one transaction with nothing written between are not
// read again, and the fields not set keep what another handle wrote.
TEST_F(DaoRecordset, EditSeesChangesMadeSinceTheRowWasRead)
{
    Database other = Database::open(db.path());
    struct Case {
        const char* what;
        bool inTransaction;
        bool beganAfterRead;
    } cases[] = {{"outside a transaction", false, false},
                 {"inside one", true, false},
                 {"read before it began", true, true}};
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("other %1").arg(++n);
        if (c.inTransaction && !c.beganAfterRead)
            db.beginTrans();
        Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
        rs.setIndex(QStringLiteral("PrimaryKey"));
        rs.seek(QStringLiteral("="), {L(2)});
        if (c.beganAfterRead)
            db.beginTrans();
        other.execute(QStringLiteral("UPDATE T_TOTI SET F_NAME = ? WHERE F_CODE = 2"), {Variant(name)});
        rs.edit();
        EXPECT_EQ(rs.value(QStringLiteral("F_NAME")), Variant(name)) << c.what;
        rs.setValue(QStringLiteral("F_KBN"), L(n));
        rs.update();
        EXPECT_EQ(rs.value(QStringLiteral("F_NAME")), Variant(name)) << c.what;
        rs.edit();  // nothing written since the update: the buffer is the row as written
        EXPECT_EQ(rs.value(QStringLiteral("F_KBN")).toLong(), n) << c.what;
        rs.cancelUpdate();
        if (c.inTransaction)
            db.commitTrans();
        Recordset check = db.openSnapshot(QStringLiteral("SELECT F_NAME, F_KBN FROM T_TOTI WHERE F_CODE = 2"));
        EXPECT_EQ(check.value(0), Variant(name)) << c.what;
        EXPECT_EQ(check.value(1).toLong(), n) << c.what;
    }

    // A row read inside a level that is then rolled back is read again.
    db.beginTrans();
    db.beginTrans();
    other.execute(QStringLiteral("UPDATE T_TOTI SET F_NAME = 'undone' WHERE F_CODE = 2"));
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek(QStringLiteral("="), {L(2)});
    EXPECT_EQ(rs.value(QStringLiteral("F_NAME")), Variant("undone"));
    db.rollback();
    rs.edit();
    EXPECT_EQ(rs.value(QStringLiteral("F_NAME")), Variant(QStringLiteral("other %1").arg(n)));
    rs.cancelUpdate();
    db.commitTrans();
}

// A loop that edits rows without reading them moves on keys alone; a row so
// reached still reads as it was when reached, whatever the connection does next.
TEST_F(DaoRecordset, RowsReachedWithoutReadingReadAsTheyWereWhenReached)
{
    struct Case {
        const char* what;
        std::function<void(Database&)> after;  // done once the set stands on row 3, unread
    } cases[] = {
        {"written through the connection", [](Database& d) {
             d.execute(QStringLiteral("UPDATE T_TOTI SET F_NAME = 'later' WHERE F_CODE = 3"));
         }},
        {"deleted through the connection", [](Database& d) {
             d.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_CODE = 3"));
         }},
        {"transaction rolled back", [](Database& d) { d.rollback(); }},
    };
    for (const Case& c : cases) {
        db.beginTrans();
        db.execute(QStringLiteral("UPDATE T_TOTI SET F_NAME = 'inside' WHERE F_CODE = 3"));
        {
            Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
            rs.setIndex(QStringLiteral("F_LINK_CODE"));  // 1, 2, 3, 4, 7
            rs.edit();
            rs.setValue(QStringLiteral("F_KBN"), L(9));
            rs.update();
            rs.moveNext();
            rs.edit();
            rs.setValue(QStringLiteral("F_LINK_CODE"), L(30));  // a key field: now last in the index
            rs.update();
            EXPECT_EQ(rs.value(QStringLiteral("F_NAME")), Variant("Def")) << c.what;
            rs.moveFirst();
            rs.moveNext();
            EXPECT_EQ(codeOf(rs), 3) << c.what;
            rs.moveFirst();
            rs.edit();
            rs.cancelUpdate();
            rs.moveNext();  // row 3, not read
            c.after(db);
            EXPECT_EQ(rs.value(QStringLiteral("F_NAME")), Variant("inside")) << c.what;
            EXPECT_EQ(rs.value(QStringLiteral("F_BUKKEN_CODE")).toLong(), 2) << c.what;
            rs.moveNext();
            EXPECT_EQ(rs.eof() ? -1 : codeOf(rs), 4) << c.what;
        }
        if (std::string(c.what) != "transaction rolled back")
            db.rollback();
    }
}

// A set reads a row's values only when they are asked for; until then they
// must stay the values the row had when the set reached it.
TEST_F(DaoRecordset, RowsFoundButNotReadYetReadAsTheyWereWhenFound)
{
    struct Open {
        const char* what;
        std::function<Recordset(Database&)> onRow3;
    } opens[] = {
        {"table set, seek", [](Database& d) {
             Recordset rs = d.openTable(QStringLiteral("T_TOTI"));
             rs.setIndex(QStringLiteral("PrimaryKey"));
             rs.seek(QStringLiteral("="), {L(3)});
             return rs;
         }},
        {"snapshot", [](Database& d) {
             Recordset rs = d.openSnapshot(QStringLiteral("SELECT * FROM T_TOTI ORDER BY F_CODE"));
             rs.moveNext();
             rs.moveNext();
             return rs;
         }},
        {"dynaset", [](Database& d) {
             return d.openDynaset(QStringLiteral("SELECT * FROM T_TOTI WHERE F_CODE >= 3 ORDER BY F_CODE"));
         }},
    };
    const std::function<void(Database&)> changes[] = {
        [](Database& d) { d.execute(QStringLiteral("UPDATE T_TOTI SET F_NAME = 'later' WHERE F_CODE = 3")); },
        [](Database& d) { d.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_CODE = 3")); },
        [](Database& d) { d.commitTrans(); },
    };
    for (const Open& o : opens) {
        for (int c = 0; c < 3; ++c) {
            db.beginTrans();
            {
                Recordset rs = o.onRow3(db);  // on row 3, its values unread
                changes[c](db);
                const int name = rs.fieldIndex(QStringLiteral("F_NAME"));
                // Read straight into a caller's values, and through the set.
                std::vector<Variant> into{Variant("keep"), Variant("keep"), Variant("keep")};
                ASSERT_TRUE(rs.readInto({name, -1, 0}, into.data())) << o.what;
                EXPECT_EQ(into[0], Variant("ＡＢＣ")) << o.what << c;
                EXPECT_EQ(into[1], Variant("keep")) << o.what << c;
                EXPECT_EQ(into[2].toLong(), 3) << o.what << c;
                EXPECT_EQ(rs.value(name), Variant("ＡＢＣ")) << o.what << c;
            }
            if (c != 2)
                db.rollback();
        }
    }
}

TEST_F(DaoRecordset, RowsPassedUnreadAreReadAgainOnTheWayBack)
{
    Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE, F_NAME FROM T_TOTI ORDER BY F_CODE"));
    std::vector<int> codes;
    for (; !rs.eof(); rs.moveNext())
        codes.push_back(codeOf(rs));
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 7}));
    rs.moveFirst();
    rs.moveNext();
    rs.moveNext();  // row 3; rows 1 and 2 were let go of without their names
    rs.movePrevious();
    EXPECT_EQ(rs.value(1), Variant("Def"));
    rs.movePrevious();
    EXPECT_EQ(rs.value(1), Variant("abc"));
    EXPECT_EQ(rs.recordCount(), 5);
}

// A row sought and written without being read: what is read afterwards is the
// row as written, every field of it.
TEST_F(DaoRecordset, ARowSoughtAndWrittenUnreadReadsAsWritten)
{
    db.beginTrans();
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.setIndex(QStringLiteral("PrimaryKey"));
    for (int code : {2, 3}) {
        rs.seek(QStringLiteral("="), {L(code)});
        ASSERT_FALSE(rs.noMatch());
        rs.edit();
        rs.setValue(QStringLiteral("F_KBN"), L(code * 10));
        rs.update();
    }
    EXPECT_EQ(rs.value(QStringLiteral("F_KBN")).toLong(), 30);
    EXPECT_EQ(rs.value(QStringLiteral("F_NAME")), Variant("ＡＢＣ"));
    // Editing while reading into a caller's values reads the edit buffer.
    rs.edit();
    rs.setValue(QStringLiteral("F_NAME"), Variant("new"));
    std::vector<Variant> into(1);
    ASSERT_TRUE(rs.readInto({rs.fieldIndex(QStringLiteral("F_NAME"))}, into.data()));
    EXPECT_EQ(into[0], Variant("new"));
    rs.cancelUpdate();
    db.commitTrans();
    Recordset check = db.openSnapshot(QStringLiteral("SELECT F_KBN FROM T_TOTI WHERE F_CODE IN (2, 3) ORDER BY F_CODE"));
    EXPECT_EQ(check.value(0).toLong(), 20);
    check.moveNext();
    EXPECT_EQ(check.value(0).toLong(), 30);
    rs.seek(QStringLiteral("="), {L(99)});
    EXPECT_TRUE(rs.noMatch());
    EXPECT_FALSE(rs.readInto({0}, into.data()));
}

TEST_F(DaoRecordset, MaxBelowReadsTheTopKeyWithoutMoving)
{
    Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.seek(QStringLiteral("="), {L(2)});
    EXPECT_EQ(rs.maxBelow(QStringLiteral("F_CODE"), L(2147483647)), L(7));
    EXPECT_EQ(rs.maxBelow(QStringLiteral("f_code"), L(7)), L(4));
    EXPECT_TRUE(rs.maxBelow(QStringLiteral("F_CODE"), L(1)).isNull());
    EXPECT_EQ(codeOf(rs), 2);
    EXPECT_EQ(errorOf([&] { rs.maxBelow(QStringLiteral("F_NONE"), L(1)); }), dao::ErrItemNotFound);
    Recordset snap = db.openSnapshot(QStringLiteral("SELECT * FROM T_TOTI"));
    EXPECT_EQ(errorOf([&] { snap.maxBelow(QStringLiteral("F_CODE"), L(1)); }), dao::ErrNotSupported);
}

TEST_F(DaoRecordset, DynasetWritesThroughAndSnapshotIsACopy)
{
    Recordset dyn = db.openDynaset(QStringLiteral("SELECT * FROM T_TOTI WHERE F_LINK_CODE = ? ORDER BY F_CODE"), {L(10)});
    EXPECT_EQ(dyn.type(), dao::RecordsetType::Dynaset);
    ASSERT_TRUE(dyn.isUpdatable());
    EXPECT_EQ(dyn.recordCount(), 3);
    dyn.moveNext();
    dyn.edit();
    dyn.setValue(QStringLiteral("F_AREA"), Variant("1,234.5"));
    dyn.update();
    EXPECT_EQ(dyn.value(QStringLiteral("F_AREA")), Variant(1234.5));
    dyn.addNew();
    dyn.setValue(QStringLiteral("F_CODE"), L(11));
    dyn.setValue(QStringLiteral("F_LINK_CODE"), L(10));
    dyn.update();
    EXPECT_EQ(codeOf(dyn), 2);  // the position stays
    dyn.moveLast();
    EXPECT_EQ(codeOf(dyn), 11);
    EXPECT_EQ(dyn.value(QStringLiteral("F_PRICE")), Variant(vb::Currency{0}));  // the table's default
    dyn.deleteRecord();
    EXPECT_EQ(dyn.recordCount(), 3);

    Recordset check = db.openSnapshot(QStringLiteral("SELECT F_AREA FROM T_TOTI WHERE F_CODE = 2"));
    EXPECT_EQ(check.value(0), Variant(1234.5));
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI WHERE F_CODE = 11")).value(0), L(0));

    // A set over an expression or a join is read-only.
    Recordset grouped = db.openDynaset(QStringLiteral("SELECT F_LINK_CODE, count(*) AS N FROM T_TOTI GROUP BY F_LINK_CODE"));
    EXPECT_FALSE(grouped.isUpdatable());
    EXPECT_EQ(errorOf([&] { grouped.addNew(); }), dao::ErrReadOnly);

    // A snapshot may be walked while the same connection writes.
    Recordset snap = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TOTI WHERE F_LINK_CODE = ?"), {L(10)});
    EXPECT_FALSE(snap.isUpdatable());
    int seen = 0;
    for (; !snap.eof(); snap.moveNext()) {
        ++seen;
        db.execute(QStringLiteral("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE) VALUES (?, 10)"),
                   {Variant(std::int32_t(100 + codeOf(snap)))});
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(errorOf([&] { snap.edit(); }), dao::ErrReadOnly);

    // Walked forward, it lets go of the rows behind it; going back reads them
    // again as they were at open, even after a later write.
    Recordset walk = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TOTI WHERE F_LINK_CODE = ? ORDER BY F_CODE"), {L(10)});
    const int first = codeOf(walk);
    walk.moveNext();
    walk.moveNext();
    const int third = codeOf(walk);
    walk.movePrevious();
    walk.movePrevious();
    EXPECT_EQ(codeOf(walk), first);
    walk.moveNext();
    walk.moveNext();
    db.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_LINK_CODE = 10"));
    EXPECT_EQ(codeOf(walk), third);
    walk.moveFirst();
    EXPECT_EQ(codeOf(walk), first);
    EXPECT_EQ(walk.recordCount(), 6);

    Recordset empty = db.openSnapshot(QStringLiteral("SELECT * FROM T_TOTI WHERE F_CODE < 0"));
    EXPECT_TRUE(empty.bof() && empty.eof());
    EXPECT_EQ(errorOf([&] { empty.moveNext(); }), dao::ErrNoCurrentRecord);
}

TEST_F(DaoRecordset, StatementsAcceptJetFormsAndTextRules)
{
    addRow(db, QStringLiteral("T_TOTI"), 20, 40, 1, QStringLiteral("Abc"));
    addRow(db, QStringLiteral("T_TOTI"), 21, 40, 2, QStringLiteral("ABC"));
    // "=" ignores case like the engine; GROUP BY and FIRST with it.
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI WHERE F_NAME = ?"), {Variant("aBc")}).value(0), L(3));
    Recordset g = db.openSnapshot(QStringLiteral(
        "SELECT FIRST(F_CODE) AS C, count(*) AS N FROM (SELECT * FROM T_TOTI ORDER BY F_CODE) GROUP BY F_NAME ORDER BY F_NAME"));
    std::vector<std::pair<int, int>> groups;
    for (; !g.eof(); g.moveNext())
        groups.emplace_back(g.value(0).intValue(), g.value(1).intValue());
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0], std::make_pair(4, 1));  // Null first
    EXPECT_EQ(groups[1].second, 3);              // "abc", "Abc", "ABC"
    EXPECT_TRUE(groups[1].first == 1 || groups[1].first == 20 || groups[1].first == 21);
    EXPECT_EQ(groups[2], std::make_pair(2, 1));
    EXPECT_EQ(groups[3], std::make_pair(7, 1));
    EXPECT_EQ(groups[4], std::make_pair(3, 1));  // full-width after ASCII

    EXPECT_EQ(db.execute(QStringLiteral("DELETE * FROM T_TOTI WHERE F_LINK_CODE = ?"), {L(40)}), 2);
    EXPECT_EQ(db.execute(QStringLiteral("delete T_TOTI.* from T_TOTI where F_LINK_CODE = ?"), {L(20)}), 2);
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_CODE = ?")); }), dao::ErrTooFewParams);
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_CODE = 1; DROP TABLE T_TOTI")); }), dao::ErrSyntax);
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("SELEC 1")); }), dao::ErrSyntax);
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("DELETE FROM T_NONE")); }), dao::ErrNoSuchTable);
    EXPECT_TRUE(db.tableExists(QStringLiteral("T_TOTI")));
}

// Names are joined into statements as they are: "%1" and the like in a field,
// index or table name are not taken for the parameters of a text template.
TEST(DaoRecordsetNames, PercentSignsInNamesReachTheRightColumns)
{
    TempDir tmp;
    Database db = Database::create(tmp.file(QStringLiteral("p.mdb")));
    dao::TableDef def;
    def.name = QStringLiteral("T_%1%2");
    def.fields = {dao::FieldDef(QStringLiteral("F_%1"), dao::FieldType::Long),
                  dao::FieldDef(QStringLiteral("F_%3"), dao::FieldType::Text, 20),
                  dao::FieldDef(QStringLiteral("%2"), dao::FieldType::Long),
                  dao::FieldDef(QStringLiteral("F_%2%1"), dao::FieldType::Text, 20)};
    def.indexes.emplace_back(QStringLiteral("PrimaryKey"), QStringList{QStringLiteral("F_%1")}, true);
    def.indexes.emplace_back(QStringLiteral("IX_%1"), QStringList{QStringLiteral("%2"), QStringLiteral("F_%3")});
    db.createTable(def);
    {
        Recordset rs = db.openTable(def.name);
        for (int i = 1; i <= 3; ++i) {
            rs.addNew();
            rs.setValue(QStringLiteral("F_%1"), L(i));
            rs.setValue(QStringLiteral("F_%3"), Variant(QStringLiteral("t%1").arg(i)));
            rs.setValue(QStringLiteral("%2"), L(10 * (4 - i)));
            rs.update();
        }
        rs.setIndex(QStringLiteral("IX_%1"));
        rs.seek(QStringLiteral("="), {L(20), Variant("t2")});
        ASSERT_FALSE(rs.noMatch());
        rs.edit();
        rs.setValue(QStringLiteral("F_%3"), Variant("edited"));
        rs.setValue(QStringLiteral("F_%2%1"), Variant("x"));
        rs.update();
        std::vector<int> forward, backward;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            forward.push_back(codeOf(rs));
        for (rs.moveLast(); !rs.bof(); rs.movePrevious())
            backward.push_back(codeOf(rs));
        EXPECT_EQ(forward, (std::vector<int>{3, 2, 1}));
        EXPECT_EQ(backward, (std::vector<int>{1, 2, 3}));
    }
    Recordset dyn = db.openDynaset(QStringLiteral("SELECT * FROM \"T_%1%2\" ORDER BY \"F_%1\""));
    dyn.edit();
    dyn.setValue(QStringLiteral("%2"), L(99));
    dyn.setValue(QStringLiteral("F_%3"), Variant("dyn"));
    dyn.update();
    dyn.addNew();
    dyn.setValue(QStringLiteral("F_%1"), L(4));
    dyn.setValue(QStringLiteral("F_%2%1"), Variant("new"));
    dyn.update();
    dyn.moveLast();
    dyn.deleteRecord();

    Recordset check = db.openSnapshot(
        QStringLiteral("SELECT \"F_%1\", \"F_%3\", \"%2\", \"F_%2%1\" FROM \"T_%1%2\" ORDER BY \"F_%1\""));
    const struct {
        int code;
        const char* text;
        int number;
        const char* other;
    } rows[] = {{1, "dyn", 99, nullptr}, {2, "edited", 20, "x"}, {3, "t3", 10, nullptr}};
    for (const auto& r : rows) {
        ASSERT_FALSE(check.eof());
        EXPECT_EQ(check.value(0), L(r.code));
        EXPECT_EQ(check.value(1), Variant(r.text));
        EXPECT_EQ(check.value(2), L(r.number));
        EXPECT_EQ(check.value(3), r.other ? Variant(r.other) : Variant::null());
        check.moveNext();
    }
    EXPECT_TRUE(check.eof());
}

// Texts are bound from buffers kept with the cached statement: what is stored
// is the text's UTF-8 (a lone surrogate as '?', as QString::toUtf8 makes it)
// whether written by insert, edit or statement, long or short, after a longer
// text in the same place; a set still being read keeps its own parameters.
TEST_F(DaoRecordset, BoundTextsAreStoredAsTheirUtf8)
{
    const QString lone = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    const QString trailing = QStringLiteral("x") + QChar(0xD83D);
    const QString pair = QStringLiteral("土地") + QString::fromUcs4(U"\U0001F3E0");
    const QString long1 = QString(5000, QChar(0x5730));
    const QString lowFirst = QChar(0xDC00) + QStringLiteral("x");
    const QString twoHigh = QString(2, QChar(0xD800)) + QChar(0xDC00);
    // "ab" second and "c" last: the reader below looks for them.
    const QString texts[] = {QStringLiteral("丸の内1丁目"), QStringLiteral("ab"), QString(), long1,
                             QString(1024, QLatin1Char('z')), lone, trailing, pair, QStringLiteral("±é߿"),
                             lowFirst, twoHigh, QStringLiteral("c")};
    const int n = static_cast<int>(std::size(texts));
    const auto stored = [&](int code) {
        Recordset r = db.openSnapshot(QStringLiteral("SELECT hex(F_MEMO), typeof(F_MEMO) FROM T_TOTI WHERE F_CODE = ?"),
                                      {L(code)});
        return r.value(1).toString() + QLatin1Char(':') + r.value(0).toString();
    };
    const auto expected = [](const QString& t) { return QStringLiteral("text:") + QString::fromLatin1(t.toUtf8().toHex().toUpper()); };

    Recordset table = db.openTable(QStringLiteral("T_TOTI"));
    int code = 100;
    for (const QString& t : texts) {
        table.addNew();
        table.setValue(QStringLiteral("F_CODE"), L(++code));
        table.setValue(QStringLiteral("F_MEMO"), Variant(t));
        table.update();
        EXPECT_EQ(stored(code), expected(t)) << code;
    }
    table.setIndex(QStringLiteral("PrimaryKey"));
    for (int i = 0; i < n; ++i) {
        const QString& t = texts[n - 1 - i];
        table.seek(QStringLiteral("="), {L(101 + i)});
        table.edit();
        table.setValue(QStringLiteral("F_MEMO"), Variant(t));
        table.update();
        EXPECT_EQ(stored(101 + i), expected(t)) << i;
        db.execute(QStringLiteral("UPDATE T_TOTI SET F_NAME = ?, F_MEMO = ? WHERE F_CODE = ?"),
                   {Variant(QStringLiteral("n")), Variant(t + t), L(200)});
        db.execute(QStringLiteral("INSERT INTO T_TOTI (F_CODE, F_MEMO) VALUES (?, ?)"), {L(300 + i), Variant(t + t)});
        EXPECT_EQ(stored(300 + i), expected(t + t)) << i;
    }

    Recordset reader = db.openSnapshot(
        QStringLiteral("SELECT F_CODE FROM T_TOTI WHERE F_MEMO = ? OR F_MEMO = ? ORDER BY F_CODE"),
        {Variant(QStringLiteral("ab")), Variant(QStringLiteral("abab"))});
    std::vector<int> codes;
    for (; !reader.eof(); reader.moveNext()) {
        codes.push_back(codeOf(reader));
        // The same text busy in the reader, and another statement's texts.
        Recordset again = db.openSnapshot(
            QStringLiteral("SELECT F_CODE FROM T_TOTI WHERE F_MEMO = ? OR F_MEMO = ? ORDER BY F_CODE"),
            {Variant(QStringLiteral("c")), Variant(QStringLiteral("cc"))});
        EXPECT_EQ(codeOf(again), 101);
        EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI WHERE F_MEMO = ?"), {Variant(QStringLiteral("zz"))})
                      .value(0),
                  L(0));
    }
    EXPECT_EQ(codes, (std::vector<int>{101 + n - 2, 300 + n - 2}));
}

// A row is read from its statement a field at a time, in whatever order the
// caller asks (a key through value(), the row into a record, the whole row):
// every way gives the row's own values, and the next row none of the last.
TEST_F(DaoRecordset, FieldsReadInAnyOrderGiveTheRowsOwnValues)
{
    struct Open {
        const char* what;
        bool inTransaction;
        std::function<Recordset(Database&)> atFirst;
        std::function<bool(Recordset&)> next;  // false past the last row
    } opens[] = {
        {"snapshot", false,
         [](Database& d) { return d.openSnapshot(QStringLiteral("SELECT * FROM T_TOTI ORDER BY F_CODE")); },
         [](Recordset& rs) {
             rs.moveNext();
             return !rs.eof();
         }},
        {"table set, seek in a transaction", true,
         [](Database& d) {
             Recordset rs = d.openTable(QStringLiteral("T_TOTI"));
             rs.setIndex(QStringLiteral("PrimaryKey"));
             rs.seek(QStringLiteral(">="), {L(1)});
             return rs;
         },
         [](Recordset& rs) {
             const int code = codeOf(rs);
             rs.seek(QStringLiteral(">"), {L(code)});
             return !rs.noMatch();
         }},
    };
    const QStringList names{QStringLiteral("abc"), QStringLiteral("Def"), QStringLiteral("ＡＢＣ"), QString(),
                            QStringLiteral("x")};
    const int codes[] = {1, 2, 3, 4, 7};
    for (const Open& o : opens) {
        if (o.inTransaction)
            db.beginTrans();
        Recordset rs = o.atFirst(db);
        const int name = rs.fieldIndex(QStringLiteral("F_NAME"));
        const int link = rs.fieldIndex(QStringLiteral("F_LINK_CODE"));
        int row = 0;
        do {
            ASSERT_LT(row, 5) << o.what;
            const Variant wantName = names[row].isNull() ? Variant::null() : Variant(names[row]);
            SCOPED_TRACE(std::string(o.what) + ", row " + std::to_string(row));
            std::vector<Variant> into(3, Variant("keep"));
            switch (row % 3) {
            case 0:  // a key first, then the row into a record, then the key again
                EXPECT_EQ(codeOf(rs), codes[row]);
                ASSERT_TRUE(rs.readInto({0, name, link}, into.data()));
                EXPECT_EQ(codeOf(rs), codes[row]);
                break;
            case 1:  // the row into a record, then fields alone, then the whole row
                ASSERT_TRUE(rs.readInto({0, name, link}, into.data()));
                EXPECT_EQ(rs.value(name), wantName);
                EXPECT_EQ(rs.rowValues()[0].toLong(), codes[row]);
                EXPECT_EQ(rs.rowValues()[name], wantName);
                break;
            default:  // one field, then the whole row, then into a record
                EXPECT_EQ(rs.value(name), wantName);
                EXPECT_EQ(rs.rowValues()[0].toLong(), codes[row]);
                ASSERT_TRUE(rs.readInto({0, name, link}, into.data()));
                break;
            }
            EXPECT_EQ(into[0].toLong(), codes[row]);
            EXPECT_EQ(into[1], wantName);
            EXPECT_EQ(into[2].toLong(), codes[row] < 4 ? 10 : 20);
            EXPECT_EQ(rs.value(link).toLong(), codes[row] < 4 ? 10 : 20);
            ++row;
        } while (o.next(rs));
        EXPECT_EQ(row, 5) << o.what;
        rs.close();
        if (o.inTransaction)
            db.rollback();
    }
}
