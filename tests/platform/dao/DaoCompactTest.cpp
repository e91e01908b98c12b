#include "DaoTestTables.h"

#include "platform/dao/Compactor.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/DamagedPages.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>

using dao::Database;
using vb::Variant;

namespace {

void overwrite(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(bytes);
}

// A database with enough rows to span many pages, then (sparse) most of them deleted.
void makeDatabase(const QString& path, bool sparse)
{
    Database db = Database::create(path);
    db.createTable(sampleTable(QStringLiteral("T_TOTI")));
    db.beginTrans();
    dao::Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    for (int i = 1; i <= 2000; ++i) {
        rs.addNew();
        rs.setValue(0, Variant(std::int32_t(i)));
        rs.setValue(1, Variant(std::int32_t(i % 7)));
        rs.setValue(3, Variant(QStringLiteral("名前%1").arg(i)));
        rs.setValue(4, Variant(QString(200, QLatin1Char('x'))));
        rs.update();
    }
    db.commitTrans();
    if (sparse)
        db.execute(QStringLiteral("DELETE FROM T_TOTI WHERE F_CODE > 10"));
}

int killAtStep = 0;

int rowsOf(const QString& path)
{
    Database db = Database::open(path);
    EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0), Variant("ok"));
    return static_cast<int>(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI")).value(0).toDouble());
}

}  // namespace

TEST(DaoCompact, CompactsThroughACheckedCopyAndKeepsTheData)
{
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("QsHyoka.mdb"));
    const QString work = tmp.file(QStringLiteral("QsHyoka.000"));
    makeDatabase(path, true);
    const qint64 before = QFileInfo(path).size();

    dao::Compactor::compactInPlace(path, work);
    EXPECT_LT(QFileInfo(path).size(), before / 4);
    EXPECT_FALSE(QFileInfo::exists(work));
    Database db = Database::open(path);
    dao::Recordset rs = db.openTable(QStringLiteral("T_TOTI"));
    rs.setIndex(QStringLiteral("F_LINK_CODE"));  // indexes on text and numbers survive
    rs.seek(QStringLiteral("="), {Variant(std::int32_t(3))});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.value(3), Variant("名前3"));
    EXPECT_EQ(rs.recordCount(), 10);
    // A handle holds the file: refused, nothing touched.
    const QByteArray held = fileContents(path);
    EXPECT_EQ(errorOf([&] { dao::Compactor::compactInPlace(path, work); }), dao::ErrFileInUse);
    EXPECT_EQ(fileContents(path), held);
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST(DaoCompact, NeverTouchesAForeignOrDamagedFile)
{
    TempDir tmp;
    const QString work = tmp.file(QStringLiteral("x.000"));

    const QString jet = tmp.file(QStringLiteral("jet.mdb"));
    QFile f(jet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(8000, '\x5a'));
    f.close();

    const QString damaged = tmp.file(QStringLiteral("damaged.mdb"));
    makeDatabase(damaged, false);
    overwrite(damaged, 4096 * 39, QByteArray(600, '\xff'));  // a table page in use

    struct Case {
        QString path;
        int number;
    } cases[] = {{jet, dao::ErrNotDatabase}, {damaged, dao::ErrCorrupt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = fileContents(c.path);
        EXPECT_EQ(errorOf([&] { dao::Compactor::compactInPlace(c.path, work); }), c.number);
        EXPECT_EQ(fileContents(c.path), before);
        EXPECT_FALSE(QFileInfo::exists(work));
    }
}

// A write-ahead-log file compacts with the rows its log holds; while another
// program still has it open (its log beside it) it is refused and kept.
TEST(DaoCompact, ALogFileCompactsOnlyWhenNobodyElseHasIt)
{
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("wal.db"));
    const QString work = tmp.file(QStringLiteral("wal.000"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode = WAL; CREATE TABLE T_OTHER (F_CODE INTEGER PRIMARY KEY, F_NAME TEXT);"
                           "INSERT INTO T_OTHER VALUES (1, 'one'); INSERT INTO T_OTHER VALUES (2, 'two');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QByteArray before = fileContents(path);
    EXPECT_EQ(errorOf([&] { dao::Compactor::compactInPlace(path, work); }), dao::ErrFileInUse);
    EXPECT_EQ(fileContents(path), before);
    EXPECT_FALSE(QFileInfo::exists(work));
    sqlite3_close(other);

    dao::Compactor::compactInPlace(path, work);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    Database db = Database::open(path);
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_OTHER")).value(0), Variant(std::int32_t(2)));
}

// The process killed at each step of a repair (a crash, a power cut): the
// damaged original or the repaired file is in its place, never neither, and
// the damaged bytes are never lost. The next repair finishes the work and
// removes the work file the crash left.
TEST(DaoCompact, ACrashAtAnyStepOfARepairLeavesTheOriginalOrTheRepairedFile)
{
    GTEST_FLAG_SET(death_test_style, "fast");  // the child works on this test's files
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("QsHyoka.mdb"));
    const QString work = tmp.file(QStringLiteral("QsHyoka.000"));
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step) {
        SCOPED_TRACE(step);
        QDir dir(tmp.path());
        for (const QString& name : dir.entryList(QDir::Files))
            dir.remove(name);
        makeDatabase(path, false);
        ASSERT_TRUE(damaged::overwritePage(path, damaged::middleLeaf(path, 0x0d)));
        const QByteArray damagedBytes = fileContents(path);

        killAtStep = step;
        dao::Compactor::setRepairStepHook([](int at) {
            if (at == killAtStep)
                std::raise(SIGKILL);
        });
        EXPECT_EXIT(dao::Compactor::repairInPlace(path, work), testing::KilledBySignal(SIGKILL), "");
        dao::Compactor::setRepairStepHook(nullptr);

        // Only the rename changes the file, in one step.
        const bool replaced = step == kSteps;
        if (replaced) {
            EXPECT_GT(rowsOf(path), 1900);
        } else {
            EXPECT_EQ(fileContents(path), damagedBytes);
            const dao::RepairReport report = dao::Compactor::repairInPlace(path, work);
            EXPECT_EQ(report.losses.size(), 1u);
            EXPECT_GT(rowsOf(path), 1900);
        }
        const QStringList kept = dir.entryList({QStringLiteral("QsHyoka.mdb.damaged*")}, QDir::Files);
        ASSERT_FALSE(kept.isEmpty());
        for (const QString& name : kept)
            EXPECT_EQ(fileContents(dir.filePath(name)), damagedBytes) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(work));
        EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("-journal")));
    }
}

// A damaged file whose rows all read through its table (an index page is
// what broke) is rebuilt whole; one whose schema cannot be read is left as it
// is, nothing beside it.
TEST(DaoCompact, RepairRebuildsFromTheRowsOrLeavesTheFile)
{
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("QsHyoka.mdb"));
    const QString work = tmp.file(QStringLiteral("QsHyoka.000"));
    makeDatabase(path, false);
    ASSERT_TRUE(damaged::overwritePage(path, damaged::middleLeaf(path, 0x0a)));
    const QByteArray before = fileContents(path);
    EXPECT_EQ(errorOf([&] { dao::Compactor::compactInPlace(path, work); }), dao::ErrCorrupt);
    const dao::RepairReport report = dao::Compactor::repairInPlace(path, work);
    EXPECT_TRUE(report.losses.empty());
    EXPECT_EQ(report.keptOriginal, path + QStringLiteral(".damaged"));
    EXPECT_EQ(fileContents(report.keptOriginal), before);
    EXPECT_EQ(rowsOf(path), 2000);
    EXPECT_FALSE(QFileInfo::exists(work));

    const QString schemaGone = tmp.file(QStringLiteral("Schema.mdb"));
    makeDatabase(schemaGone, false);
    overwrite(schemaGone, 100, QByteArray(8, '\xee'));  // the schema page's header
    const QByteArray held = fileContents(schemaGone);
    EXPECT_EQ(errorOf([&] { dao::Compactor::repairInPlace(schemaGone, tmp.file(QStringLiteral("Schema.000"))); }),
              dao::ErrCorrupt);
    EXPECT_EQ(fileContents(schemaGone), held);
    EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("Schema.000"))));
    EXPECT_FALSE(QFileInfo::exists(schemaGone + QStringLiteral(".damaged")));
}

// Rows still in a report's write-ahead log are on no page of the file, so a
// recovery that reads the file's pages misses them (here a stand-in for the
// shell that finds no row at all): the repair reads them through the file's
// own trees, finding the log beside the file itself when the report is
// reached through a link.
TEST(DaoCompact, RepairKeepsTheRowsOfTheLogOfAReportReachedThroughALink)
{
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("QsHyoka.mdb"));
    const QString link = tmp.file(QStringLiteral("Link.mdb"));
    const QString shell = tmp.file(QStringLiteral("pages-only.sh"));
    ASSERT_TRUE(writeFileContents(shell, "#!/bin/sh\nexit 0\n"));
    ASSERT_TRUE(QFile::setPermissions(shell, QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray shellBefore = qgetenv("QS_SQLITE_SHELL");
    qputenv("QS_SQLITE_SHELL", QFile::encodeName(shell));
    const auto restore = qScopeGuard([&] {
        if (shellBefore.isEmpty())
            qunsetenv("QS_SQLITE_SHELL");
        else
            qputenv("QS_SQLITE_SHELL", shellBefore);
    });
    makeDatabase(path, false);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        EXPECT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode = WAL; CREATE TABLE T_OTHER (F_CODE INTEGER PRIMARY KEY, F_NAME TEXT);"
                               "INSERT INTO T_OTHER VALUES (1, 'one'), (2, 'two'), (3, 'three');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
    ASSERT_TRUE(damaged::overwritePage(path, damaged::middleLeaf(path, 0x0a)));
    ASSERT_TRUE(QFile::link(path, link));

    const dao::RepairReport report = dao::Compactor::repairInPlace(link, tmp.file(QStringLiteral("Link.000")));
    EXPECT_TRUE(report.losses.empty());
    Database db = Database::open(link);
    EXPECT_EQ(db.openSnapshot(QStringLiteral("PRAGMA integrity_check")).value(0), Variant("ok"));
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_OTHER")).value(0), Variant(std::int32_t(3)));
    EXPECT_EQ(db.openSnapshot(QStringLiteral("SELECT count(*) FROM T_TOTI")).value(0), Variant(std::int32_t(2000)));
}

// The damaged file's schema is its own text: an entry that carries more than
// its CREATE (here an ATTACH that would empty another database beside it) is
// not run, and the file is left as it is. So too for an entry of a kind SQLite
// never writes, which the recovery would run as it finds it, and for an entry
// that would run a query or a function as it is made (a table made AS a
// SELECT would fill itself with rows the report never had, or never end).
TEST(DaoCompact, RepairRunsNothingButTheSchemasCreateStatements)
{
    TempDir tmp;
    const QString path = tmp.file(QStringLiteral("QsHyoka.mdb"));
    const QString other = tmp.file(QStringLiteral("Other.mdb"));
    const QByteArray attach = "; ATTACH '" + QFile::encodeName(other) + "' AS e; DELETE FROM e.T_TOTI";
    const struct {
        const char* what;
        const char* sql;
        QByteArray value;
    } cases[] = {
        {"a table's entry", "UPDATE sqlite_master SET sql = sql || ?1 WHERE name = 'T_TOTI'", attach},
        {"an entry of its own kind", "INSERT INTO sqlite_master VALUES ('zzz', 'zz', 'zz', 0, ?1)",
         "CREATE TABLE zz(a)" + attach},
        {"a table made from a query", "INSERT INTO sqlite_master VALUES ('table', 'zz', 'zz', 0, ?1)",
         "CREATE TABLE zz AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c LIMIT 5) "
         "SELECT 'INJECTED' FROM c"},
        {"an index over a function", "INSERT INTO sqlite_master VALUES ('index', 'zi', 'T_TOTI', 0, ?1)",
         "CREATE INDEX zi ON T_TOTI(F_CODE, length(F_NAME))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QFile::remove(other);
        makeDatabase(path, false);
        makeDatabase(other, true);
        const QByteArray otherBefore = fileContents(other);
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_stmt* stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, c.sql, -1, &stmt, nullptr), SQLITE_OK);
            sqlite3_bind_text(stmt, 1, c.value.constData(), static_cast<int>(c.value.size()), SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
            sqlite3_finalize(stmt);
            sqlite3_close(db);
        }
        ASSERT_TRUE(damaged::overwritePage(path, damaged::middleLeaf(path, 0x0a)));
        const QByteArray before = fileContents(path);
        EXPECT_EQ(errorOf([&] { dao::Compactor::repairInPlace(path, tmp.file(QStringLiteral("QsHyoka.000"))); }),
                  dao::ErrCorrupt);
        EXPECT_EQ(fileContents(other), otherBefore);
        EXPECT_EQ(fileContents(path), before);
        EXPECT_FALSE(QFileInfo::exists(tmp.file(QStringLiteral("QsHyoka.000"))));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged")));
    }
}
