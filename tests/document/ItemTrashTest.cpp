// Moving reports and standard lots into the trash, restoring and deleting
// them, with injected failures half-way.
#include "document/ItemTrash.h"

#include "document/FolderFixture.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTKyoyo.h"
#include "support/FileContents.h"
#include "support/ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Fixture for moves between a data folder and the trash folder. The functions under test take
// folders and not open databases, so the helpers open a database of their own for each look. The
// tests take a snapshot of a folder with state() or dump(), run the move, and compare snapshots,
// message boxes and picture files on both sides.
class ItemTrash : public FolderTest {
protected:
    // The folder's items (registry rows), each with its dump.
    QStringList state(const QString& folder)
    {
        dao::Database db;
        // The marker keeps a folder without a database apart from one whose database holds no
        // items; an empty list from state() therefore means that the database is there and can be
        // opened.
        if (!OpenProjectDB(db, folder, "H", false))
            return {"<no database>"};
        QStringList out;
        dao::Recordset rs = db.openSnapshot("SELECT F_CODE FROM T_PROPATY ORDER BY F_CODE");
        for (; !rs.eof(); rs.moveNext()) {
            const std::int32_t code = rs.value(0).toLong();
            // Both lists are appended element by element, so the result is one flat list in code
            // order.
            out << report_fixture::registryRow(db, code) << report_fixture::dump(db, code);
        }
        return out;
    }
    std::int32_t onlyCode(const QString& folder)
    {
        dao::Database db;
        OpenProjectDB(db, folder, "H", false);
        dao::Recordset rs = db.openSnapshot("SELECT F_CODE FROM T_PROPATY");
        // Gives 0 for no item and also for several, so a test that asserts a non-zero code has
        // checked at the same time that there is exactly one.
        return rs.recordCount() == 1 ? rs.value(0).toLong() : 0;
    }
    int count(const QString& folder, const QString& table, std::int32_t code)
    {
        dao::Database db;
        OpenProjectDB(db, folder, "H", false);
        // Counts by F_LINK_CODE, the column that ties a row to its report; it works for tables
        // that have this column, not for the registry itself.
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_LINK_CODE = ?").arg(table),
                                            {vb::Variant(code)});
        return rs.value(0).toLong();
    }
};

TEST_F(ItemTrash, MoveAndRestoreRoundTripWithEveryRowAndPicture)
{
    const QString data = folder("data");
    // A second report in the same folder, to show that the move leaves its rows and pictures
    // alone.
    const auto keep = report_fixture::build(data, "残す", 4, 100);
    const auto r = report_fixture::build(data, "移す", 10, 500);
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, data, "H", false));
    const QStringList original = report_fixture::dump(db, r.code);
    const QStringList reg = report_fixture::registryRow(db, r.code);
    const QStringList kept = report_fixture::dump(db, keep.code);
    // Closed before the move, which opens the folder by itself; the test opens it again to look at
    // the result.
    CloseDB(db);

    MoveHyokaToTrash(data, r.code);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('\n').toStdString();
    // The report may get another code in the trash, so it is looked up there instead of reusing
    // r.code.
    const std::int32_t inTrash = onlyCode(TrashFolder());
    ASSERT_NE(inTrash, 0);
    ASSERT_TRUE(OpenProjectDB(db, TrashFolder(), "H", false));
    EXPECT_EQ(report_fixture::dump(db, inTrash), original);
    // In the trash the second value names the folder the report came from and the fifth the time
    // of the move. The third and fourth must be carried over unchanged and not stamped anew.
    EXPECT_EQ(report_fixture::registryRow(db, inTrash),
              (QStringList{"移す", data, reg[2], reg[3], "2024/11/06 09:05:07"}));
    CloseDB(db);
    ASSERT_TRUE(OpenProjectDB(db, data, "H", false));
    EXPECT_TRUE(report_fixture::dump(db, r.code).isEmpty());
    EXPECT_TRUE(report_fixture::registryRow(db, r.code).isEmpty());
    EXPECT_EQ(report_fixture::dump(db, keep.code), kept);
    CloseDB(db);
    for (const QString& p : r.pictures) {
        EXPECT_FALSE(QFileInfo::exists(data + p)) << p.toStdString();
        // Each picture file holds its own path as text, so the content proves that the right
        // picture arrived under the name, not just that some file did.
        EXPECT_EQ(fileContents(TrashFolder() + p), p.toUtf8());
    }
    for (const QString& p : keep.pictures)
        EXPECT_TRUE(QFileInfo::exists(data + p));

    RestoreHyokaFromTrash(data, inTrash);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('\n').toStdString();
    // The item leaves the trash on restoring, while the trash database itself stays.
    EXPECT_EQ(state(TrashFolder()), QStringList{});
    ASSERT_TRUE(OpenProjectDB(db, data, "H", false));
    // The restored report is found by name, because its code need not be the old one.
    const std::int32_t back = GetPropCode(db, "移す");
    ASSERT_NE(back, 0);
    EXPECT_EQ(report_fixture::dump(db, back), original);
    // Restoring empties the folder and the deletion time again and keeps the other stamps.
    EXPECT_EQ(report_fixture::registryRow(db, back), (QStringList{"移す", "", reg[2], reg[3], ""}));
    for (const QString& p : r.pictures) {
        EXPECT_EQ(fileContents(data + p), p.toUtf8());
        EXPECT_FALSE(QFileInfo::exists(TrashFolder() + p));
    }
}

TEST_F(ItemTrash, TwoReportsOfOneNameAreBothKept)
{
    const QString data = folder("data");
    const auto a = report_fixture::build(data, "同名", 4, 100);
    const auto b = report_fixture::build(data, "同名", 4, 300);
    MoveHyokaToTrash(data, a.code);
    MoveHyokaToTrash(data, b.code);
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, TrashFolder(), "H", false));
    // Both rows must carry exactly this name: the second move neither replaces the first report
    // nor renames itself.
    dao::Recordset rs = db.openSnapshot("SELECT F_KEY FROM T_PROPATY WHERE F_KEY = ?", {vb::Variant("同名")});
    EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(ItemTrash, AFailedCopyChangesNeitherFolder)
{
    const QString data = folder("data");
    const auto r = report_fixture::build(data, "本", 6, 500);
    {
        dao::Database trash;
        // Creates the trash database ahead of the move with one table missing, so the copy breaks
        // while the source is still complete. The braces end this connection before the move
        // starts.
        ASSERT_TRUE(OpenProjectDB(trash, TrashFolder(), "H", true));
        trash.dropTable("T_SONOTA_KOJO");
    }
    const QStringList before = state(data);
    MoveHyokaToTrash(data, r.code);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号："));
    // Rows and pictures of the source must be as before, and the trash must hold neither an item
    // nor a picture from the broken copy.
    EXPECT_EQ(state(data), before);
    EXPECT_EQ(onlyCode(TrashFolder()), 0);
    for (const QString& p : r.pictures) {
        EXPECT_TRUE(QFileInfo::exists(data + p));
        EXPECT_FALSE(QFileInfo::exists(TrashFolder() + p));
    }
}

TEST_F(ItemTrash, AFailedDeleteTakesTheCopyBack)
{
    const QString data = folder("data");
    const auto r = report_fixture::build(data, "本", 6, 500);
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, data, "H", false));
        // The trigger is stored in the database, so it also stops the deletion that the move makes
        // over its own connection. The copy into the trash succeeds and the failure comes one step
        // later, at removing the source rows.
        db.execute(QStringLiteral("CREATE TRIGGER keep_kyoyo BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'kept'); END")
                       .arg(ClsTKyoyo::tableDef().tableName));
    }
    const QStringList before = state(data);
    MoveHyokaToTrash(data, r.code);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号："));
    EXPECT_EQ(state(data), before);
    // The copy already made has to be taken back. An empty list, not "<no database>", shows that
    // the trash database was there and holds no items.
    EXPECT_EQ(state(TrashFolder()), QStringList{});
    for (const QString& p : r.pictures) {
        EXPECT_TRUE(QFileInfo::exists(data + p));
        EXPECT_FALSE(QFileInfo::exists(TrashFolder() + p));
    }
}

TEST_F(ItemTrash, AFailedRestoreLeavesTheItemInTheTrash)
{
    // Restoring goes to the folder passed in, which need not be the one the report came from.
    const QString data = folder("data"), back = folder("back");
    const auto r = report_fixture::build(data, "本", 5, 500);
    MoveHyokaToTrash(data, r.code);
    const std::int32_t inTrash = onlyCode(TrashFolder());
    ASSERT_NE(inTrash, 0);
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, back, "H", true));
        // The target lacks one table of the report, so the restore fails while copying. The trash
        // must then still hold the item unchanged, and the target must not keep a registry row.
        db.dropTable("T_KYOYO");
    }
    const QStringList trash = state(TrashFolder());
    RestoreHyokaFromTrash(back, inTrash);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(state(TrashFolder()), trash);
    EXPECT_EQ(onlyCode(back), 0);
}

TEST_F(ItemTrash, DeleteNamesPicturesItCouldNotDeleteAndStillDeletesEveryRow)
{
    const QString data = folder("data");
    const auto r = report_fixture::build(data, "本", 4, 500);
    // Pictures 1 and 3 are gone beforehand, so deleting them fails, while 0 and 2 can still be
    // deleted.
    QFile::remove(data + r.pictures[1]);
    QFile::remove(data + r.pictures[3]);
    DeleteHyoka(data, r.code);
    ASSERT_EQ(boxes.count(), 1);
    // One box names both failures, joined with a comma; there is no box per picture, and the
    // missing files do not stop the rows from being deleted.
    EXPECT_EQ(boxes.last().text, r.pictures[1] + "," + r.pictures[3] + "の削除に失敗しました。");
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(state(data), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(data + r.pictures[0]));

    // A folder without a report database: nothing, silently.
    boxes.clear();
    // folder() gives a path here without creating the folder, and deleting must not create it
    // either, as the last check shows.
    DeleteHyoka(folder("empty"), 1);
    DeleteHyojun(folder("empty"), 1);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder("empty")));
}

TEST_F(ItemTrash, APictureNamedTwiceInOneReportGoesQuietlyAndEachRowGetsItsOwnCopy)
{
    const QString data = folder("data");
    const auto r = report_fixture::build(data, "二重", 4, 500);
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, data, "H", false));
    // Afterwards two rows name picture 0 and none names picture 1, whose file is then removed
    // below as it belongs to no row.
    db.execute("UPDATE T_MOKUROKU SET F_FILE_NAME = ? WHERE F_LINK_CODE = ? AND F_FILE_NAME = ?",
               {vb::Variant(r.pictures[0]), vb::Variant(r.code), vb::Variant(r.pictures[1])});
    // With false the dump leaves out the picture names. They have to differ after the move,
    // because the second row gets a new one.
    const QStringList original = report_fixture::dump(db, r.code, false);
    CloseDB(db);
    QFile::remove(data + r.pictures[1]);

    MoveHyokaToTrash(data, r.code);
    // Two rows name one source file, but it can be deleted just once; the second row must not
    // report it as a failure.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(data + r.pictures[0]));
    // Each row takes a file of its own: the second row names a numbered copy of the picture.
    const QStringList dbFiles = QDir(TrashFolder()).entryList(QDir::Files).filter(QStringLiteral(".mdb"));
    ASSERT_TRUE(OpenProjectDB(db, TrashFolder(), "H", false));
    EXPECT_EQ(report_fixture::dump(db, onlyCode(TrashFolder()), false).join('\n').toStdString(),
              original.join('\n').toStdString());
    QStringList names;
    {
        dao::Recordset rs = db.openSnapshot("SELECT F_FILE_NAME FROM T_MOKUROKU ORDER BY F_CODE");
        for (; !rs.eof(); rs.moveNext())
            names << rs.value(0).toString();
    }
    CloseDB(db);
    // The number goes before the extension: "x.jpg" becomes "x1.jpg".
    const QString numbered = QString(r.pictures[0]).replace(".jpg", "1.jpg");
    EXPECT_EQ(names, (QStringList{r.pictures[0], numbered, r.pictures[2], r.pictures[3]}));
    EXPECT_EQ(fileContents(TrashFolder() + numbered), r.pictures[0].toUtf8());
    // Four rows give four picture files, the numbered copy included; a larger number would mean a
    // stray copy.
    EXPECT_EQ(QDir(TrashFolder()).entryList(QDir::Files).size(), dbFiles.size() + r.pictures.size());
    // The trash is deleted from like any other folder. No box appears, since every row now has a
    // file of its own.
    DeleteHyoka(TrashFolder(), onlyCode(TrashFolder()));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(state(TrashFolder()), QStringList{});
}

TEST_F(ItemTrash, DeleteLinkRowsTouchesOneReportOnly)
{
    const QString data = folder("data");
    const auto a = report_fixture::build(data, "一", 4, 100);
    const auto b = report_fixture::build(data, "二", 4, 300);
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, data, "H", false));
    // Works on one table and one report per call: the rows of b in this table and the rows of a in
    // T_TOTI stay.
    EXPECT_TRUE(DeleteLinkRows(db, ClsTKyoyo::tableDef(), a.code));
    CloseDB(db);
    EXPECT_EQ(count(data, "T_KYOYO", a.code), 0);
    EXPECT_EQ(count(data, "T_KYOYO", b.code), 4);
    EXPECT_EQ(count(data, "T_TOTI", a.code), 4);
}

TEST_F(ItemTrash, StandardLotMovesAndComesBack)
{
    const QString lots = folder("lots");
    {
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, lots, "K", true));
        // The lot is written by hand with registry code 3, and its detail rows refer to it through
        // F_LINK_CODE = 3.
        db.execute("INSERT INTO T_PROPATY (F_CODE, F_KEY) VALUES (3, '標準地')");
        db.execute("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ADDRESS) VALUES (1, 3, 1, '所在')");
        db.execute("INSERT INTO T_KOBETU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (1, 3, 1), (2, 3, 1)");
    }
    // Flattens three queries into one list: name, folder and deletion time, then the address, then
    // the count of T_KOBETU. An emptied folder gives just "0", because the count yields a row even
    // when the other queries yield none.
    auto rows = [](const QString& folder) {
        dao::Database db;
        if (!OpenProjectDB(db, folder, "K", false))
            return QStringList{"<none>"};
        QStringList out;
        for (const char* sql : {"SELECT F_KEY, F_FOLDER, F_DELETE FROM T_PROPATY", "SELECT F_ADDRESS FROM T_HYOJUN",
                                "SELECT COUNT(*) FROM T_KOBETU"}) {
            dao::Recordset rs = db.openSnapshot(sql);
            for (; !rs.eof(); rs.moveNext()) {
                for (int f = 0; f < rs.fieldCount(); ++f)
                    out << rs.value(f).toString();
            }
        }
        return out;
    };
    MoveHyojunToTrash(lots, 3);
    EXPECT_EQ(rows(lots), QStringList{"0"});
    EXPECT_EQ(rows(TrashFolder()), (QStringList{"標準地", lots, "2024/11/06 09:05:07", "所在", "2"}));
    // In the new trash database the lot has code 1, not the 3 it had in its own folder.
    RestoreHyojunFromTrash(lots, 1);
    EXPECT_EQ(rows(lots), (QStringList{"標準地", "", "", "所在", "2"}));
    EXPECT_EQ(rows(TrashFolder()), QStringList{"0"});
    EXPECT_EQ(boxes.count(), 0);
}
