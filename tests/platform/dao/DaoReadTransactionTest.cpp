#include "DaoTestTables.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"
#include "platform/dao/ReadTransaction.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using dao::Database;
using dao::ReadTransaction;
using vb::Variant;

namespace {

// Another connection to the file, as another program would have it: whether
// it can write tells whether our read is held.
class OtherWriter {
public:
    explicit OtherWriter(const QString& path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &db_);
        sqlite3_busy_timeout(db_, 0);
    }
    ~OtherWriter() { sqlite3_close(db_); }
    bool write()
    {
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE; UPDATE T_TOTI SET F_KBN = F_KBN + 1 WHERE F_CODE = 1; COMMIT",
                                    nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

class DaoReadTransaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = tmp.file(QStringLiteral("t.mdb"));
        db = Database::create(path);
        db.createTable(sampleTable(QStringLiteral("T_TOTI")));
        db.createTable(sampleTable(QStringLiteral("T_SPARE")));
        addRow(db, QStringLiteral("T_TOTI"), 1, 10, 1, QStringLiteral("one"));
    }
    int kbn()
    {
        return static_cast<int>(
            db.openSnapshot(QStringLiteral("SELECT F_KBN FROM T_TOTI WHERE F_CODE = 1")).value(0).intValue());
    }
    TempDir tmp;
    QString path;
    Database db;
};

}  // namespace

// The read is held from the guard's start to its end, through the reads,
// writes and write transactions of this program inside it; nested guards and
// a guard inside a transaction leave it to the outer one.
TEST_F(DaoReadTransaction, HoldsOneReadThroughTheProgramsOwnWork)
{
    OtherWriter other(path);
    ASSERT_TRUE(other.write());
    {
        ReadTransaction read(db);
        EXPECT_TRUE(read.isHolding());
        EXPECT_FALSE(other.write());
        {
            ReadTransaction inner(db);
            EXPECT_FALSE(inner.isHolding());
        }
        EXPECT_FALSE(other.write());  // the inner guard's end let nothing go

        // Our own writes go through, alone and in a transaction with a level inside.
        EXPECT_EQ(db.execute(QStringLiteral("UPDATE T_TOTI SET F_KBN = 40 WHERE F_CODE = 1")), 1);
        {
            dao::Transaction tx(db);
            ReadTransaction inTx(db);
            EXPECT_FALSE(inTx.isHolding());
            dao::Transaction level(db);
            addRow(db, QStringLiteral("T_TOTI"), 2, 10, 2);
            level.commit();
            tx.commit();
        }
        {
            dao::Transaction tx(db);
            addRow(db, QStringLiteral("T_TOTI"), 3, 10, 3);
        }  // rolled back
        EXPECT_EQ(kbn(), 40);
        EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI")).value(0).toLong(), 2);
        EXPECT_FALSE(other.write());
        EXPECT_EQ(db.transactionDepth(), 0);
    }
    EXPECT_TRUE(other.write());
    EXPECT_EQ(kbn(), 41);
}

// A table or index dropped inside the guard: the engine refuses that while
// another statement reads, so the guard lets its read go first.
TEST_F(DaoReadTransaction, SchemaChangesInsideGoThrough)
{
    OtherWriter other(path);
    ReadTransaction read(db);
    db.createIndex(QStringLiteral("T_TOTI"), dao::IndexDef(QStringLiteral("F_NAME"), {QStringLiteral("F_NAME")}));
    db.dropIndex(QStringLiteral("T_TOTI"), QStringLiteral("F_NAME"));
    db.dropTable(QStringLiteral("T_SPARE"));
    db.execute(QStringLiteral("CREATE TABLE T_MORE (F_CODE INTEGER)"));
    db.execute(QStringLiteral("  drop table T_MORE"));
    EXPECT_FALSE(db.tableExists(QStringLiteral("T_SPARE")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("T_MORE")));
    EXPECT_FALSE(read.isHolding());
    EXPECT_TRUE(other.write());
    EXPECT_EQ(kbn(), 1);
}

// A guard over a handle not open, or over one whose handle closes first, does no harm.
TEST_F(DaoReadTransaction, AGuardOverAClosedHandle)
{
    Database none;
    {
        ReadTransaction read(none);
        EXPECT_FALSE(read.isHolding());
    }
    OtherWriter other(path);
    {
        ReadTransaction read(db);
        db.close();
        EXPECT_FALSE(other.write());
    }
    EXPECT_TRUE(other.write());
    EXPECT_FALSE(dao::Connection::isHeld(path));
}
