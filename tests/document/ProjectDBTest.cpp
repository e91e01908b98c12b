// The opener of the three database kinds, the creation of report and
// standard-lot databases from the schema registry, the master copy and the
// per-format working copies.
#include "document/ProjectDB.h"

#include "common/FileOps.h"
#include "db/MduDBCom.h"
#include "document/DbCreation.h"
#include "document/DbVersion.h"
#include "document/FolderFixture.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "support/FileContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// User tables in the order they were created.
QStringList tablesInCreationOrder(dao::Database& db)
{
    // SQLite adds a row to sqlite_master for each table it creates, so in a new database the rowid
    // order is the creation order. SQLite's own tables, such as sqlite_sequence, are left out by
    // their name prefix.
    dao::Recordset rs = db.openSnapshot(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid");
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.value(0).toString();
    return out;
}

// Gives the indexes of a table as one comparable text, "name:field,field" with semicolons between
// them. PrimaryKey is skipped because the caller checks it separately, so a table with no other
// index gives an empty string.
QString indexText(const dao::TableDef& t)
{
    QStringList out;
    for (const dao::IndexDef& ix : t.indexes) {
        if (ix.name != "PrimaryKey")
            out << ix.name + ":" + ix.fields.join(',');
    }
    // Sorting makes the order of the indexes irrelevant, while the order of the fields inside an
    // index still counts.
    out.sort();
    return out.join(';');
}

// Builds the expected stamp from the running program's version, so the test needs no change when
// that version moves on.
QString programStamp()
{
    const ProgramVersion v = GetProgramVersion();
    return MakeVersionKey(v.major, v.minor, v.revision);
}

using ProjectDB = FolderTest;

}  // namespace

TEST_F(ProjectDB, NewReportDatabaseHasEveryTableAndIndexInOrder)
{
    const QString data = dir.file("data/2024");  // missing: made with the database
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, data, "H", true));
    EXPECT_TRUE(QFileInfo::exists(data + "/QsHyoka.mdb"));

    // One line per table. The order of the lines is the expected creation order, and the index
    // text must be written as indexText gives it, with the names sorted: for T_JITEN, F_DATE comes
    // before F_LINK_CODE.
    struct Expected {
        const char* table;
        const char* indexes;
    };
    const Expected expected[] = {
        {"T_VERSION", ""},
        {"T_PROPATY", "F_KEY:F_KEY"},
        {"T_HYODAI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_MOKUROKU", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
        {"T_TREE", "F_LINK_CODE:F_LINK_CODE,F_TITLE,F_TITLE_EDA;F_PARENT_NO:F_PARENT_NO,F_LINK_CODE"},
        {"T_GROUP", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_HYOJUN", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_TOTI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_TATE", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE;F_SIKITI_KAKAKU:F_LINK_CODE,F_BUKKEN_CODE,F_SIKITI_KAKAKU"},
        {"T_MAN", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE;F_SIKITI_KAKAKU:F_LINK_CODE,F_BUKKEN_CODE,F_SIKITI_KAKAKU"},
        {"T_SIKITI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_KANI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_KOBETU", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_KAKUSA_KBN,F_COL,F_ROW"},
        {"T_OPTION", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_NAIYO"},
        {"T_SHUEKI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_SHUEKIUTI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_SHUEKIUTINO2", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_SHYODAI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_DLIST", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_SS_INDEX,F_COL,F_ROW"},
        {"T_RATE", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_RATET", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_HIJUN", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_JIREI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
        {"T_SETUMEN", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
        {"T_KENTIKU", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
        {"T_JITEN", "F_DATE:F_LINK_CODE,F_BUKKEN_CODE,F_DATE_START,F_DATE_END;F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_COL"},
        {"T_YUKAMEN", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW,F_MEN_KBN"},
        {"T_RATE_ROW", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW,F_KBN"},
        {"T_CHINRYO", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
        {"T_CHINRYONO2", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
        {"T_CHINTAI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW"},
        {"T_RYUBOKU", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_INDEX,F_ROW"},
        {"T_SHOYUSHA", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW,F_KBN"},
        {"T_KAKUTI", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_KAKUTI_NO"},
        {"T_KYOYO", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE"},
        {"T_SONOTA_KOJO", "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_ROW,F_KBN"},
    };
    QStringList names;
    for (const Expected& e : expected)
        names << e.table;
    // A table added to the schema needs its line above and a new count here and after the
    // reopening below.
    ASSERT_EQ(names.size(), 36);
    EXPECT_EQ(tablesInCreationOrder(db), names);
    for (const Expected& e : expected) {
        const dao::TableDef t = db.tableDef(e.table);
        EXPECT_EQ(indexText(t), e.indexes) << e.table;
        const dao::IndexDef* pk = t.index("PrimaryKey");
        ASSERT_TRUE(pk) << e.table;
        // T_VERSION has its key on F_ID; the other tables are keyed by F_CODE.
        EXPECT_EQ(pk->fields, QStringList{QString(e.table) == "T_VERSION" ? "F_ID" : "F_CODE"}) << e.table;
    }
    EXPECT_EQ(ReadVersionKey(db), programStamp());
    CloseDB(db);

    // A current database opens again as it is.
    const QByteArray before = fileContents(data + "/QsHyoka.mdb");
    // This time the folder ends in a slash and the create flag is off, so the open succeeds only
    // if it finds the file made above.
    ASSERT_TRUE(OpenProjectDB(db, data + "/", "H", false));
    EXPECT_EQ(tablesInCreationOrder(db).size(), 36);
    CloseDB(db);
    // The bytes are compared after closing, so anything the open or the close had written to the
    // file would show. A database that already has the current version must not be changed by
    // opening it.
    EXPECT_EQ(fileContents(data + "/QsHyoka.mdb"), before);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ProjectDB, StandardLotDatabaseHasThreeTables)
{
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, dir.path(), "K", true));
    // The inner parentheses keep the commas of the list from being taken as separate macro
    // arguments. T_VERSION comes first here as well, which makes four names in all.
    EXPECT_EQ(tablesInCreationOrder(db), (QStringList{"T_VERSION", "T_PROPATY", "T_HYOJUN", "T_KOBETU"}));
    EXPECT_EQ(indexText(db.tableDef("T_KOBETU")), "F_LINK_CODE:F_LINK_CODE,F_BUKKEN_CODE,F_KAKUSA_KBN,F_COL,F_ROW");
    // The kind decides the file name: "K" makes QsMSTH01.mdb and must leave the report database
    // alone.
    EXPECT_TRUE(QFileInfo::exists(dir.file("QsMSTH01.mdb")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("QsHyoka.mdb")));
}

TEST_F(ProjectDB, NothingIsCreatedWithoutTheCreateFlag)
{
    struct Case {
        QString folder;
        const char* kind;
        bool create;
    };
    // The create flag alone is not enough: an empty folder name and an unknown kind fail with it
    // as well.
    const Case cases[] = {
        {"", "H", true},                      // empty folder
        {dir.file("missing"), "H", false},    // missing folder
        {dir.path(), "H", false},             // no database file
        {dir.path(), "K", false},
        {dir.path(), "X", true},              // no such kind
        {"", "M", true},                      // "M" still needs a folder
    };
    for (const Case& c : cases) {
        dao::Database db;
        EXPECT_FALSE(OpenProjectDB(db, c.folder, c.kind, c.create)) << c.folder.toStdString() << c.kind;
        EXPECT_FALSE(db.isOpen());
    }
    // A refused open leaves nothing behind, neither the missing folder nor an empty database file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    // These refusals show no box, so a caller learns of them only from the return value.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ProjectDB, AHeldFileIsSharedByTheNextOpensAndNothingElseIsHeldOrShown)
{
    {
        // The block ends the life of this handle before the cases run, so in each case the held
        // handle is the one the next open is compared with.
        dao::Database made;
        ASSERT_TRUE(OpenProjectDB(made, dir.path(), "H", true));
    }
    // The file exists but is no database, so the "K" case below is refused for its contents and
    // not for a missing file.
    ASSERT_TRUE(writeFileContents(dir.file("QsMSTH01.mdb"), QByteArray(4096, 'x')));
    struct Case {
        QString folder;
        const char* kind;
        bool held;
    };
    const Case cases[] = {
        {dir.path(), "H", true},
        {"", "H", false},                  // no folder
        {dir.file("missing"), "H", false},
        {dir.path(), "M", false},          // no master yet: nothing copied
        {dir.path(), "K", false},          // a damaged file: left to the opener's box
        {dir.path(), "X", false},
    };
    for (const Case& c : cases) {
        dao::Database held;
        // The result and the state of the handle have to agree: a refused hold leaves the handle
        // closed.
        EXPECT_EQ(HoldProjectDB(held, c.folder, c.kind), c.held) << c.folder.toStdString() << c.kind;
        EXPECT_EQ(held.isOpen(), c.held);
        if (c.held) {
            dao::Database opened;
            ASSERT_TRUE(OpenProjectDB(opened, c.folder, c.kind, false));
            // Equal connections show that the second open joined the held one instead of opening
            // the file again.
            EXPECT_EQ(opened.connection(), held.connection());
        }
    }
    // Holding "M" must not trigger the copy of the master that opening it with the create flag
    // does.
    EXPECT_FALSE(QFileInfo::exists(dir.file("Mst/QsMST.mdb")));
    // Even the damaged file is passed over silently by the hold; the box belongs to a real open.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ProjectDB, FolderThatCannotBeMadeIsNamed)
{
    // A plain file stands where a parent folder is needed, so making the folder below it fails
    // whatever rights the test runs with.
    ASSERT_TRUE(writeFileContents(dir.file("plain"), "x"));
    const QString folder = dir.file("plain/sub");
    dao::Database db;
    EXPECT_FALSE(OpenProjectDB(db, folder, "H", true));
    // The count is asserted before the last box is read, so a missing box ends the test here.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, folder + " 作成に失敗しました。");
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
}

TEST_F(ProjectDB, DamagedFilesFailWithTheOpenersBoxAndForTheMastersAlsoTheConversionMessage)
{
    // Both files exist with contents that are no database. The create flag does not lead to their
    // being made anew.
    ASSERT_TRUE(writeFileContents(dir.file("QsHyoka.mdb"), QByteArray(4096, 'x')));
    ASSERT_TRUE(writeFileContents(dir.file("QsMSTH01.mdb"), QByteArray(4096, 'x')));
    dao::Database db;
    EXPECT_FALSE(OpenProjectDB(db, dir.path(), "H", true));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("エラー番号："));
    EXPECT_FALSE(OpenProjectDB(db, dir.path(), "K", true));
    // The boxes add up over the test: one from the report database, then two from "K", the
    // opener's own and after it the conversion message.
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_TRUE(boxes.texts()[1].startsWith("エラー番号："));
    EXPECT_EQ(boxes.texts()[2], "コンバートに失敗しました。");
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Exclamation);
}

TEST_F(ProjectDB, MasterDatabaseIsCopiedFromTheTemplateIntoTheMasterFolder)
{
    ASSERT_TRUE(MakeFolders(KihonFolder()));
    {
        // The template is built in a block of its own, so its handle is gone before the
        // permissions change and the file is copied.
        dao::Database t;
        ASSERT_TRUE(CreateDB(t, KihonFolder() + "QsMST.mdb"));
    }
    // Copying a file with Qt carries its permissions over, so a plain copy of this read-only
    // template would be read-only too. The checks on isWritable and on the insert further down
    // depend on this line.
    QFile::setPermissions(KihonFolder() + "QsMST.mdb", QFile::ReadOwner | QFile::ReadUser);

    dao::Database db;
    // Without the create flag the template is not copied, although it is there.
    EXPECT_FALSE(OpenProjectDB(db, dir.file("elsewhere"), "M", false));
    EXPECT_FALSE(QFileInfo::exists(MstFolder() + "QsMST.mdb"));

    // The folder passed is made, the database is the master folder's.
    ASSERT_TRUE(OpenProjectDB(db, dir.file("elsewhere"), "M", true));
    EXPECT_TRUE(QFileInfo(dir.file("elsewhere")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.file("elsewhere/QsMST.mdb")));
    // Canonical paths are compared because the same file can be spelled in different ways, for
    // instance through a symbolic link.
    EXPECT_EQ(QFileInfo(db.path()).canonicalFilePath(), QFileInfo(MstFolder() + "QsMST.mdb").canonicalFilePath());
    EXPECT_TRUE(QFileInfo(MstFolder() + "QsMST.mdb").isWritable());
    db.execute("INSERT INTO T_VERSION (F_APPNAME) VALUES ('w')");  // writable for the database too
    CloseDB(db);

    // With a master database present nothing is copied anywhere else.
    CopyMstDB(dir.file("other"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("other/QsMST.mdb")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ProjectDB, OptionFoldersStopAtAFolderThatCannotBeMade)
{
    // Templates 00 to 20 are set up, and each file contains its own number, so a copy can be
    // matched to the template it came from.
    for (int n = 0; n <= 20; ++n) {
        // Pads to two digits: 5 becomes "05".
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(MakeFolders(KihonFolder() + "Option/" + nn));
        ASSERT_TRUE(writeFileContents(KihonFolder() + "Option/" + nn + "/QsHyoka.mdb", nn.toUtf8()));
    }
    ASSERT_TRUE(MakeFolders(OptionFolder()));
    // A file named 05 keeps the folder of that name from being made.
    ASSERT_TRUE(writeFileContents(OptionFolder() + "05", "a file where the folder goes"));

    CreateOptionFolders();
    // A single box shows that the run ended at 05. The folders are handled in rising order, so 00
    // to 04 are complete by then and 06 to 20 are not begun.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, OptionFolder() + "05 作成に失敗しました。");
    for (int n = 0; n <= 4; ++n) {
        const QString copy = OptionFolder() + QStringLiteral("%1/QsHyoka.mdb").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(fileContents(copy), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')).toUtf8());
    }
    for (int n = 6; n <= 20; ++n)
        EXPECT_FALSE(QFileInfo::exists(OptionFolder() + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))));
}

TEST_F(ProjectDB, OptionFoldersNameAMissingTemplateAndGoOn)
{
    for (int n = 0; n <= 20; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(MakeFolders(KihonFolder() + "Option/" + nn));
        // Folder 07 exists among the templates but has no database in it.
        if (n != 7) {
            ASSERT_TRUE(writeFileContents(KihonFolder() + "Option/" + nn + "/QsHyoka.mdb", nn.toUtf8()));
        }
    }
    // Folder 03 already has a copy whose text differs from its template, so overwriting it would
    // show.
    ASSERT_TRUE(MakeFolders(OptionFolder() + "03"));
    ASSERT_TRUE(writeFileContents(OptionFolder() + "03/QsHyoka.mdb", "kept"));
    // Template 12 is read-only, to check below that its copy is made writable.
    QFile::setPermissions(KihonFolder() + "Option/12/QsHyoka.mdb", QFile::ReadOwner);

    CreateOptionFolders();
    // Unlike a folder that cannot be made, a missing template does not end the run: 07 gives the
    // only box and 08 to 20 are still copied.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "[" + KihonFolder() + "Option/07/QsHyoka.mdb]が存在しないかコピーできません。");
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
    EXPECT_EQ(fileContents(OptionFolder() + "03/QsHyoka.mdb"), "kept");
    // The folder is made before the copy is tried, so 07 is left as a folder without a database.
    EXPECT_TRUE(QFileInfo(OptionFolder() + "07").isDir());
    EXPECT_FALSE(QFileInfo::exists(OptionFolder() + "07/QsHyoka.mdb"));
    for (int n = 8; n <= 20; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(fileContents(OptionFolder() + nn + "/QsHyoka.mdb"), nn.toUtf8());
    }
    EXPECT_TRUE(QFileInfo(OptionFolder() + "12/QsHyoka.mdb").isWritable());

    // A second run finds every copy but 07 and names that template again.
    boxes.clear();
    CreateOptionFolders();
    // The missing copy is looked for again on each run, so the box comes back until the template
    // exists. The copies made by the first run give none.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ProjectDB, ExistingDatabaseIsNeverRecreated)
{
    // The text is no database, so creating over it would change the bytes, and failing to open it
    // would bring up a box.
    ASSERT_TRUE(writeFileContents(dir.file("QsHyoka.mdb"), "not touched"));
    CreateHyokaDB(dir.path());
    // The folder is passed once without and once with a closing slash; both forms have to lead to
    // the right file.
    CreateMstH01DB(dir.path() + "/");
    EXPECT_EQ(fileContents(dir.file("QsHyoka.mdb")), "not touched");
    // The check is made per file: the report database that exists is left as it is, while the
    // missing one beside it is created.
    EXPECT_TRUE(QFileInfo::exists(dir.file("QsMSTH01.mdb")));
    EXPECT_EQ(boxes.count(), 0);
}
