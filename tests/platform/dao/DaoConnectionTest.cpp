#include "DaoTestTables.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <functional>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using dao::Database;
using dao::Recordset;
using vb::Variant;

namespace {

QByteArray digest(const QString& path)
{
    return QCryptographicHash::hash(fileContents(path), QCryptographicHash::Sha256);
}

int count(Database& db)
{
    return static_cast<int>(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI")).value(0).intValue());
}

class DaoConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = tmp.file(QStringLiteral("c.mdb"));
        Database db = Database::create(path);
        db.createTable(sampleTable(QStringLiteral("T_TOTI")));
        addRow(db, QStringLiteral("T_TOTI"), 1, 10, 1);
    }
    TempDir tmp;
    QString path;
};

}  // namespace

TEST_F(DaoConnection, HandlesShareOneConnectionAndHoldNoLockBetweenCalls)
{
    Database a = Database::open(path);
    Database b = Database::open(path);
    Database c = Database::open(path);
    EXPECT_EQ(a.connection(), b.connection());
    Recordset held = c.openTable(QStringLiteral("T_TOTI"));
    held.setIndex(QStringLiteral("F_LINK_CODE"));
    for (int i = 0; i < 20; ++i) {
        addRow(i % 2 ? a : b, QStringLiteral("T_TOTI"), 100 + i, 10, 2 + i);
        held.seek(QStringLiteral("="), {L(10), L(2 + i)});
        ASSERT_FALSE(held.noMatch());
    }

    // Another connection (as another process would) writes at once while the
    // set is open in the middle of a walk: nothing here holds a read lock.
    held.moveFirst();
    held.moveNext();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO T_TOTI (F_CODE) VALUES (500); COMMIT", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
    held.moveNext();
    EXPECT_EQ(count(a), 22);

    // The connection lives as long as any handle or record set holds it.
    a.close();
    b.close();
    c.close();
    EXPECT_TRUE(dao::Connection::isHeld(path));
    held.setIndex(QStringLiteral("PrimaryKey"));
    held.moveFirst();
    EXPECT_EQ(held.value(0), L(1));
    held.close();
    EXPECT_FALSE(dao::Connection::isHeld(path));
    EXPECT_FALSE(a.isOpen());
}

// A file created through a folder reached by a link is the same file to every
// later open, by either name: one connection, and it counts as held.
TEST(DaoConnectionPaths, ACreatedFileIsSharedUnderItsCanonicalName)
{
    TempDir tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.file(QStringLiteral("real"))));
    ASSERT_TRUE(QFile::link(tmp.file(QStringLiteral("real")), tmp.file(QStringLiteral("link"))));
    const QString viaLink = tmp.file(QStringLiteral("link/x.mdb"));
    Database created = Database::create(viaLink);
    EXPECT_TRUE(dao::Connection::isHeld(viaLink));
    EXPECT_TRUE(dao::Connection::isHeld(tmp.file(QStringLiteral("real/x.mdb"))));
    EXPECT_EQ(Database::open(viaLink).connection(), created.connection());
    EXPECT_EQ(Database::open(tmp.file(QStringLiteral("real/x.mdb"))).connection(), created.connection());
}

TEST_F(DaoConnection, AFailingTransactionLeavesTheFileUnchanged)
{
    const QByteArray before = digest(path);
    Database db = Database::open(path);
    EXPECT_EQ(errorOf([&] {
                  dao::Transaction tx(db);
                  db.execute(QStringLiteral("DELETE * FROM T_TOTI"));
                  addRow(db, QStringLiteral("T_TOTI"), 2, 10, 2);
                  addRow(db, QStringLiteral("T_TOTI"), 2, 10, 3);  // duplicate key
                  tx.commit();
              }),
              dao::ErrDuplicateKey);
    EXPECT_EQ(db.transactionDepth(), 0);
    db.close();
    EXPECT_EQ(digest(path), before);

    // Nested levels are savepoints: the inner one rolls back alone.
    Database d2 = Database::open(path);
    {
        dao::Transaction outer(d2);
        addRow(d2, QStringLiteral("T_TOTI"), 2, 10, 2);
        {
            dao::Transaction inner(d2);
            addRow(d2, QStringLiteral("T_TOTI"), 3, 10, 3);
            EXPECT_EQ(d2.transactionDepth(), 2);
        }
        outer.commit();
    }
    EXPECT_EQ(count(d2), 2);
    EXPECT_EQ(errorOf([&] { d2.commitTrans(); }), dao::ErrNoTransaction);
    EXPECT_EQ(errorOf([&] { d2.rollback(); }), dao::ErrNoTransaction);
}

// The guard's level ends with the guard even when its handle was closed
// meanwhile: other handles of the file are not left inside it.
TEST_F(DaoConnection, AGuardOutlivingItsHandleStillRollsBack)
{
    Database other = Database::open(path);
    {
        Database db = Database::open(path);
        dao::Transaction tx(db);
        addRow(db, QStringLiteral("T_TOTI"), 2, 10, 2);
        db.close();
    }
    EXPECT_EQ(other.transactionDepth(), 0);
    EXPECT_EQ(count(other), 1);
}

// Another process holding the file's lock: reads, writes and a begin fail with
// 3260 (no transaction level is counted), and all work again once it lets go.
TEST_F(DaoConnection, ALockHeldElsewhereFailsWithLocked)
{
    Database db = Database::open(path);
    sqlite3_busy_timeout(db.connection()->db(), 0);  // no waiting in the test
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(errorOf([&] { count(db); }), dao::ErrLocked);
    EXPECT_EQ(errorOf([&] { addRow(db, QStringLiteral("T_TOTI"), 2, 10, 2); }), dao::ErrLocked);
    EXPECT_EQ(errorOf([&] { db.beginTrans(); }), dao::ErrLocked);
    EXPECT_EQ(db.transactionDepth(), 0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    addRow(db, QStringLiteral("T_TOTI"), 2, 10, 2);
    EXPECT_EQ(count(db), 2);
}

// A key drawn for a new row begins a transaction that the row's Update commits.
// When that commit fails (a reader elsewhere), the transaction stays counted:
// a later begin nests in it and closing the set commits it, so the row is kept.
TEST_F(DaoConnection, AnInsertTransactionWhoseCommitFailedIsStillCommittedLater)
{
    {
        Database db = Database::open(path);
        sqlite3_busy_timeout(db.connection()->db(), 0);
        sqlite3* reader = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &reader), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM T_TOTI", nullptr, nullptr, nullptr), SQLITE_OK);

        Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
        rs.beginInsertTransaction();
        rs.addNew();
        rs.setValue(0, L(2));
        EXPECT_EQ(errorOf([&] { rs.update(); }), dao::ErrLocked);

        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(reader);
        db.beginTrans();  // nests inside the pending one
        addRow(db, QStringLiteral("T_TOTI"), 3, 10, 3);
        db.commitTrans();
        rs.close();
    }
    Database again = Database::open(path);
    EXPECT_EQ(count(again), 3);
}

TEST_F(DaoConnection, ExclusiveAndReadOnlyHandles)
{
    {
        Database shared = Database::open(path);
        EXPECT_EQ(errorOf([&] { Database::open(path, true); }), dao::ErrFileInUse);
    }
    {
        Database only = Database::open(path, true);
        EXPECT_EQ(errorOf([&] { Database::open(path); }), dao::ErrFileInUse);
        addRow(only, QStringLiteral("T_TOTI"), 2, 10, 2);
    }
    Database ro = Database::open(path, false, true);
    EXPECT_TRUE(ro.isReadOnly());
    EXPECT_EQ(count(ro), 2);
    EXPECT_EQ(errorOf([&] { ro.execute(QStringLiteral("DELETE FROM T_TOTI")); }), dao::ErrReadOnly);
    Recordset rs = ro.openTable(QStringLiteral("T_TOTI"));
    EXPECT_EQ(errorOf([&] { rs.addNew(); }), dao::ErrReadOnly);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), dao::ErrReadOnly);
    // A writable handle to the same file still writes.
    Database rw = Database::open(path);
    EXPECT_EQ(rw.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_CODE = ?"), {L(2)}), 1);
}

// Keyed reads share one set per table and file: it holds no lock between
// calls, follows a layout changed by another connection or inside our own
// transaction, and does not keep the file open after its last handle.
TEST_F(DaoConnection, KeyedReadsReuseOneSetAndFollowSchemaChanges)
{
    Database db = Database::open(path);
    addRow(db, QStringLiteral("T_TOTI"), 2, 10, 2, QStringLiteral("two"));
    const QString table = QStringLiteral("T_TOTI");
    const QString index = QStringLiteral("F_LINK_CODE");
    Recordset* first = db.seekKeyed(table, index, {L(10), L(2)});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value(0), L(2));
    EXPECT_EQ(first->value(QStringLiteral("F_NAME")), Variant("two"));
    EXPECT_EQ(db.seekKeyed(table, index, {L(10), L(3)}), nullptr);
    Recordset* again = db.seekKeyed(table, QStringLiteral("PrimaryKey"), {L(1)});
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->value(0), L(1));

    struct Case {
        const char* what;
        std::function<void()> run;
        int number;
    } errors[] = {
        {"no such table", [&] { db.seekKeyed(QStringLiteral("T_NONE"), index, {L(1)}); }, dao::ErrNoSuchTable},
        {"no such index", [&] { db.seekKeyed(table, QStringLiteral("F_NONE"), {L(1)}); }, dao::ErrNotAnIndex},
        {"too many keys", [&] { db.seekKeyed(table, index, {L(1), L(1), L(1)}); }, dao::ErrInvalidArgument},
    };
    for (const auto& e : errors)
        EXPECT_EQ(errorOf(e.run), e.number) << e.what;

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    EXPECT_EQ(sqlite3_exec(other, "ALTER TABLE T_TOTI ADD COLUMN F_EXTRA INTEGER; UPDATE T_TOTI SET F_EXTRA = 7",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
    Recordset* rs = db.seekKeyed(table, index, {L(10), L(2)});
    ASSERT_NE(rs, nullptr);
    ASSERT_GE(rs->fieldIndex(QStringLiteral("F_EXTRA")), 0);
    EXPECT_EQ(rs->value(QStringLiteral("F_EXTRA")).toLong(), 7);

    db.beginTrans();
    db.seekKeyed(table, index, {L(10), L(2)});
    db.execute(QStringLiteral("ALTER TABLE T_TOTI ADD COLUMN F_MORE INTEGER DEFAULT 5"));
    rs = db.seekKeyed(table, index, {L(10), L(2)});
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->value(QStringLiteral("F_MORE")).toLong(), 5);
    db.rollback();
    EXPECT_LT(db.seekKeyed(table, index, {L(10), L(2)})->fieldIndex(QStringLiteral("F_MORE")), 0);

    db.close();
    EXPECT_FALSE(dao::Connection::isHeld(path));
}

// A query set read part-way outside a transaction holds the file's read lock
// only until control returns to the event loop: then another process may
// write, and the set still gives the rows as they were when it opened.
TEST_F(DaoConnection, AQuerySetLeftPartWayLetsOtherProcessesWrite)
{
    Database db = Database::open(path);
    db.beginTrans();
    for (int i = 0; i < 300; ++i)
        addRow(db, QStringLiteral("T_TOTI"), 100 + i, 10, 2 + i);
    db.commitTrans();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    for (const bool snapshot : {true, false}) {
        SCOPED_TRACE(snapshot ? "snapshot" : "dynaset");
        const QString sql = QStringLiteral("SELECT * FROM T_TOTI ORDER BY F_CODE");
        Recordset rs = snapshot ? db.openSnapshot(sql) : db.openDynaset(sql);
        rs.moveNext();
        rs.moveNext();
        QCoreApplication::processEvents();
        EXPECT_EQ(sqlite3_exec(other, "UPDATE T_TOTI SET F_NAME = 'other' WHERE F_CODE >= 100", nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(other);
        int rows = 3;
        for (rs.moveNext(); !rs.eof(); rs.moveNext()) {
            EXPECT_NE(rs.value(QStringLiteral("F_NAME")), Variant("other"));
            ++rows;
        }
        EXPECT_EQ(rows, 301);
        rs.moveFirst();
        EXPECT_EQ(rs.value(0), L(1));
        sqlite3_exec(other, "UPDATE T_TOTI SET F_NAME = NULL", nullptr, nullptr, nullptr);
    }
    sqlite3_close(other);
}

// A keyed read of a file unchanged since its schema was read runs its seek
// alone; what another connection writes in between, rows or layout, is read
// all the same.
TEST_F(DaoConnection, KeyedReadsSeeWhatAnotherConnectionWroteSinceTheLast)
{
    Database db = Database::open(path);
    const QString table = QStringLiteral("T_TOTI");
    const QString index = QStringLiteral("F_LINK_CODE");
    addRow(db, table, 2, 10, 2, QStringLiteral("two"));
    ASSERT_NE(db.seekKeyed(table, index, {L(10), L(2)}), nullptr);
    ASSERT_NE(db.seekKeyed(table, index, {L(10), L(2)}), nullptr);  // the seek alone now
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    const char* writes[] = {
        "UPDATE T_TOTI SET F_NAME = 'changed' WHERE F_CODE = 2",
        "INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_NAME) VALUES (3, 10, 3, 'three')",
        "ALTER TABLE T_TOTI ADD COLUMN F_LATER INTEGER DEFAULT 9",
        "CREATE INDEX T_TOTI_BY_KBN ON T_TOTI (F_KBN)",
    };
    for (const char* sql : writes) {
        SCOPED_TRACE(sql);
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        Recordset* rs = db.seekKeyed(table, index, {L(10), L(2)});
        ASSERT_NE(rs, nullptr);
        EXPECT_EQ(rs->value(QStringLiteral("F_NAME")), Variant("changed"));
        rs = db.seekKeyed(table, index, {L(10), L(3)});
        if (sql == writes[0]) {
            EXPECT_EQ(rs, nullptr);
        } else {
            ASSERT_NE(rs, nullptr);
            EXPECT_EQ(rs->value(QStringLiteral("F_NAME")), Variant("three"));
        }
    }
    Recordset* rs = db.seekKeyed(table, index, {L(10), L(2)});
    ASSERT_GE(rs->fieldIndex(QStringLiteral("F_LATER")), 0);
    EXPECT_EQ(rs->value(QStringLiteral("F_LATER")).toLong(), 9);
    sqlite3_close(other);
}
