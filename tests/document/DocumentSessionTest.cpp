#include "document/DocumentSession.h"
#include "document/ProjectDB.h"
#include "FolderFixture.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbLockFile.h"
#include "platform/dao/JetError.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MsgRecorder.h"
#include "support/ErrorOf.h"
#include "support/FileContents.h"
#include "support/OtherMachineLock.h"
#include "support/ShareThatGoesAway.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>


class DocumentSessionTest : public FolderTest {
protected:
    void TearDown() override
    {
        DocumentSession::instance().closeItem();
        DocumentSession::instance().setDataFolder(QString());
        FolderTest::TearDown();
    }
};

// Code that still reads the process-wide settings sees what the session holds.
TEST_F(DocumentSessionTest, OpenItemSetsTheSharedSettingsAndSignalsEachChangeOnce)
{
    DocumentSession& s = DocumentSession::instance();
    int folders = 0, items = 0, nodes = 0, mods = 0;
    QObject guard;
    QObject::connect(&s, &DocumentSession::dataFolderChanged, &guard, [&] { ++folders; });
    QObject::connect(&s, &DocumentSession::itemChanged, &guard, [&] { ++items; });
    QObject::connect(&s, &DocumentSession::nodeChanged, &guard, [&] { ++nodes; });
    QObject::connect(&s, &DocumentSession::modifiedChanged, &guard, [&] { ++mods; });

    s.openItem(folder("Dat"), 7);
    EXPECT_EQ(DatFolder(), folder("Dat"));
    EXPECT_EQ(CurrentItemCode(), 7);
    EXPECT_EQ(folders, 1);
    EXPECT_EQ(items, 1);

    s.setCurrentNode(12, QStringLiteral("$12"));
    s.setCurrentNode(12, QStringLiteral("$12"));
    EXPECT_EQ(nodes, 1);
    s.setModified(true);
    s.setModified(true);
    EXPECT_EQ(mods, 1);

    // Closing forgets node and unsaved state but keeps the folder.
    s.closeItem();
    EXPECT_EQ(CurrentItemCode(), 0);
    EXPECT_FALSE(s.isModified());
    EXPECT_EQ(s.currentNodeCode(), 0);
    EXPECT_EQ(DatFolder(), folder("Dat"));
}

TEST_F(DocumentSessionTest, ReportDatabaseOpensOnceAndNeverCreatesOne)
{
    DocumentSession& s = DocumentSession::instance();
    s.openItem(folder("Empty"), 1);
    EXPECT_EQ(s.reportDatabase(), nullptr);

    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder("Dat"), QStringLiteral("H"), true));
    }
    s.openItem(folder("Dat"), 1);
    dao::Database* db = s.reportDatabase();
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->isOpen());
    EXPECT_EQ(s.reportDatabase(), db);
    s.closeItem();
    EXPECT_NE(s.reportDatabase(), nullptr);  // reopened for the folder on demand
}

// The share goes away under the open report (3043): the session never hands
// out that handle again; the next use opens the report anew, at its last
// acknowledged save.
TEST_F(DocumentSessionTest, AReportLostWithItsShareIsOpenedAgain)
{
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder("Dat"), QStringLiteral("H"), true));
    }
    DocumentSession& s = DocumentSession::instance();
    s.openItem(folder("Dat"), 1);
    ShareThatGoesAway share;
    dao::Database* db = s.reportDatabase();
    ASSERT_NE(db, nullptr);
    db->execute(QStringLiteral("CREATE TABLE T_SAVES (F_CODE INTEGER)"));
    db->execute(QStringLiteral("INSERT INTO T_SAVES VALUES (1)"));
    share.setGone(true);
    EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("INSERT INTO T_SAVES VALUES (2)")); }), dao::ErrDiskIo);
    share.setGone(false);
    EXPECT_TRUE(db->isLost());
    dao::Database* again = s.reportDatabase();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isLost());
    again->execute(QStringLiteral("INSERT INTO T_SAVES VALUES (3)"));
    EXPECT_EQ(again->openSnapshot(QStringLiteral("SELECT group_concat(F_CODE) FROM T_SAVES")).value(0).toString(),
              QStringLiteral("1,3"));
    s.closeItem();
}

// The user takes the report over from another machine through an open that
// only looks and closes: the lock stays this program's while the report is
// open, and goes when it is closed. Opening the report again asks again after
// a "No", whatever the user did meanwhile.
TEST_F(DocumentSessionTest, AReportTakenOverKeepsItsLockUntilItIsClosed)
{
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, folder("Dat"), QStringLiteral("H"), true));
    }
    const QString lockPath = dao::DbLockFile::lockPathOf(QDir(folder("Dat")).canonicalPath() + QStringLiteral("/QsHyoka.mdb"));
    const QByteArray other = otherMachineLock();
    ASSERT_TRUE(writeFileContents(lockPath, other));
    DocumentSession& s = DocumentSession::instance();
    ui::MsgRecorder boxes;
    boxes.answer({ui::MsgResult::No, ui::MsgResult::Ok, ui::MsgResult::Yes});
    s.openItem(folder("Dat"), 1);
    {
        dao::Database looking;
        EXPECT_FALSE(OpenProjectDB(looking, folder("Dat"), QStringLiteral("H"), false));  // no: one box
    }
    EXPECT_EQ(boxes.count(), 2);
    s.openItem(folder("Dat"), 1);  // the user opens it again
    {
        dao::Database looking;
        EXPECT_TRUE(OpenProjectDB(looking, folder("Dat"), QStringLiteral("H"), false));  // yes
    }
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_TRUE(fileContents(lockPath).contains("pid=" + QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    s.closeItem();
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}
