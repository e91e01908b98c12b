// Copies of whole reports and standard lots, and of their pictures.
#include "document/ItemCopy.h"

#include "document/FolderFixture.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/FileContents.h"
#include "support/ReportFixture.h"

#include <QFileInfo>

namespace {

using ItemCopy = FolderTest;

// The statement needs exactly one placeholder, which takes the report code. Results keep the order
// the statement asks for.
std::vector<std::int32_t> codes(dao::Database& db, const char* sql, std::int32_t link)
{
    std::vector<std::int32_t> out;
    dao::Recordset rs = db.openSnapshot(sql, {vb::Variant(link)});
    for (; !rs.eof(); rs.moveNext())
        out.push_back(rs.value(0).toLong());
    return out;
}

}  // namespace

TEST_F(ItemCopy, PictureNamesAreNumberedWhenTaken)
{
    const QString from = folder("from"), to = folder("to");
    ASSERT_TRUE(MakeFolders(from) && MakeFolders(to));
    // Each source file contains its own name and each file in the target contains "old", so the
    // contents tell later where a file came from.
    for (const char* f : {"photo.jpg", "report.png", "noext", "a.b.jpg", "plan..jpg", "a.jpg.jpg"})
        ASSERT_TRUE(writeFileContents(from + f, f));
    for (const char* f : {"report.png", "report1.png", "noext", "a.b.jpg", "plan..jpg", "a.jpg.jpg"})
        ASSERT_TRUE(writeFileContents(to + f, "old"));

    struct Case {
        const char* name;
        const char* result;
    };
    // The cases run in order against the same target folder: the second photo.jpg is numbered
    // because the first one was just copied. For report.png the number 1 is taken as well, so the
    // search goes on to 2.
    const Case cases[] = {
        {"photo.jpg", "photo.jpg"},  // free
        {"photo.jpg", "photo1.jpg"},  // now taken
        {"report.png", "report2.png"},
        {"noext", "noext1"},
        {"a.b.jpg", "a.b1.jpg"},
        {"plan..jpg", "plan.1.jpg"},
        {"a.jpg.jpg", "a1.jpg"},  // the number goes where the extension first occurs
        {"missing.jpg", ""},  // no file in the source: silently nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyImageFile(from, to, c.name), QString::fromUtf8(c.result)) << c.name;
    EXPECT_EQ(fileContents(to + "report2.png"), "report.png");
    // Numbering must never overwrite: the file that had the name first keeps its contents.
    EXPECT_EQ(fileContents(to + "report.png"), "old");
    // An empty folder or file name gives an empty result without a message, unlike the refused
    // name below.
    EXPECT_EQ(CopyImageFile("", to, "photo.jpg"), "");
    EXPECT_EQ(CopyImageFile(from, to, ""), "");
    EXPECT_EQ(boxes.count(), 0);

    // A name that is not a bare file name is refused and named.
    EXPECT_EQ(CopyImageFile(from, to, "../from/photo.jpg"), "");
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "画像ファイル../from/photo.jpgのコピーに失敗しました。");
    EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Critical);
}

TEST_F(ItemCopy, ReportIntoAnotherDatabaseKeepsEveryRowAndPicture)
{
    const QString from = folder("from"), to = folder("to");
    // A second report in the same source, with 5 nodes numbered from 300. It must neither be
    // copied nor changed.
    const auto other = report_fixture::build(from, "他", 5, 300);
    const auto r = report_fixture::build(from, "本", 12, 500);
    ASSERT_NE(r.code, 0);

    const std::int32_t copy = CopyHyoka(from, to, r.code, "元フォルダ", "2024/11/06 09:05:07", "");
    // The first report in a new database gets code 1, whatever code it had in the source.
    ASSERT_EQ(copy, 1);
    EXPECT_EQ(boxes.count(), 0);

    dao::Database src, dst;
    ASSERT_TRUE(OpenProjectDB(src, from, "H", false));
    // Opened without permission to create, so this succeeds just because CopyHyoka made the
    // destination database itself.
    ASSERT_TRUE(OpenProjectDB(dst, to, "H", false));
    const QStringList original = report_fixture::dump(src, r.code);
    EXPECT_EQ(report_fixture::dump(dst, copy), original);
    // Keeps the comparison above from passing on two empty dumps: 34 * 12 = 408 rows are expected.
    EXPECT_EQ(original.size(), 34 * 12);  // T_TREE and 33 linked tables, one row per node
    const QStringList reg = report_fixture::registryRow(src, r.code);
    // The empty name argument keeps the name of the source, while the folder and the date come
    // from the call.
    EXPECT_EQ(report_fixture::registryRow(dst, copy),
              (QStringList{"本", "元フォルダ", reg[2], reg[3], "2024/11/06 09:05:07"}));

    // Into an empty database the nodes are numbered 1, 2, ... in tree order.
    std::vector<std::int32_t> expected;
    for (std::int32_t n = 1; n <= 12; ++n)
        expected.push_back(n);
    EXPECT_EQ(codes(dst, "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? ORDER BY F_ROW", copy), expected);
    // Each picture of the fixture contains its own relative path, so equal contents prove that the
    // right file was copied.
    for (const QString& p : r.pictures)
        EXPECT_EQ(fileContents(to + p), p.toUtf8()) << p.toStdString();
    // Only that report went.
    dao::Recordset count = dst.openSnapshot("SELECT COUNT(*) FROM T_PROPATY");
    EXPECT_EQ(count.value(0).toLong(), 1);
    EXPECT_EQ(report_fixture::dump(src, other.code).size(), 34 * 5);
}

TEST_F(ItemCopy, ReportIntoItsOwnDatabaseGetsNewCodesAndNumberedPictures)
{
    const QString data = folder("data");
    const auto r = report_fixture::build(data, "本", 8, 500);
    dao::Database db;
    ASSERT_TRUE(OpenProjectDB(db, data, "H", false));
    const QStringList original = report_fixture::dump(db, r.code);

    // Source and destination are the same folder, so report codes, node codes and picture names
    // could all collide.
    const std::int32_t copy = CopyHyoka(data, data, r.code, "", "", "本のコピー");
    ASSERT_GT(copy, r.code);
    EXPECT_EQ(boxes.count(), 0);
    // Uses the reduced form of the dump, since the two reports name different picture files, as
    // checked further down.
    EXPECT_EQ(report_fixture::dump(db, copy, false), report_fixture::dump(db, r.code, false));
    EXPECT_EQ(report_fixture::dump(db, r.code), original);
    EXPECT_EQ(report_fixture::registryRow(db, copy).first(), "本のコピー");
    for (std::int32_t node : codes(db, "SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ?", copy))
        EXPECT_GT(node, 500 + 7);

    // Each picture has a numbered copy beside it; the originals are untouched.
    dao::Recordset rs = db.openSnapshot("SELECT F_FILE_NAME FROM T_MOKUROKU WHERE F_LINK_CODE = ? ORDER BY F_CODE",
                                        {vb::Variant(copy)});
    QStringList copied;
    for (; !rs.eof(); rs.moveNext())
        copied << rs.value(0).toString();
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(copied.size(), r.pictures.size());
    for (int i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i], QString(r.pictures[i]).replace(".jpg", "1.jpg"));
        EXPECT_EQ(fileContents(data + copied[i]), r.pictures[i].toUtf8());
        EXPECT_EQ(fileContents(data + r.pictures[i]), r.pictures[i].toUtf8());
    }
}

TEST_F(ItemCopy, RowsOfNoNodeAndMissingReportsAreNotCopied)
{
    const QString from = folder("from"), to = folder("to");
    const auto r = report_fixture::build(from, "本", 4, 500);
    {
        // The inner block closes this connection before CopyHyoka opens the same file.
        dao::Database db;
        ASSERT_TRUE(OpenProjectDB(db, from, "H", false));
        // The row belongs to the report, but T_TREE has no node 4242 for it to hang on.
        db.execute("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (99, ?, 4242)",
                   {vb::Variant(r.code)});
    }
    const std::int32_t copy = CopyHyoka(from, to, r.code, "", "", "");
    dao::Database dst;
    ASSERT_TRUE(OpenProjectDB(dst, to, "H", false));
    dao::Recordset rs = dst.openSnapshot("SELECT COUNT(*) FROM T_TOTI WHERE F_LINK_CODE = ?", {vb::Variant(copy)});
    // One row for each of the 4 nodes; the fifth row of the source is left out.
    EXPECT_EQ(rs.value(0).toLong(), 4);

    // An unknown report and a source folder without a database both give 0 without a message.
    // Looking for the source must not create its folder either.
    EXPECT_EQ(CopyHyoka(from, to, 12345, "", "", ""), 0);
    EXPECT_EQ(CopyHyoka(folder("nothing"), to, r.code, "", "", ""), 0);
    EXPECT_FALSE(QFileInfo::exists(folder("nothing")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ItemCopy, AFailureHalfWayLeavesTheDestinationAsItWas)
{
    const QString from = folder("from"), to = folder("to");
    const auto r = report_fixture::build(from, "本", 6, 500);
    // The destination already holds a report, so the test can tell undoing the copy from wiping
    // the file.
    const auto there = report_fixture::build(to, "先客", 4, 100);
    QStringList before;
    {
        dao::Database dst;
        ASSERT_TRUE(OpenProjectDB(dst, to, "H", false));
        // The last table refuses rows: everything before it is written first.
        dst.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_SONOTA_KOJO BEGIN SELECT RAISE(ABORT, 'no'); END");
        // Taken after the trigger is in place and before the copy, as the state to which
        // everything must return.
        before = report_fixture::registryRow(dst, there.code) + report_fixture::dump(dst, there.code);
    }
    EXPECT_EQ(CopyHyoka(from, to, r.code, "", "", ""), 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("エラー番号："));

    dao::Database dst;
    ASSERT_TRUE(OpenProjectDB(dst, to, "H", false));
    dao::Recordset rs = dst.openSnapshot("SELECT COUNT(*) FROM T_PROPATY");
    EXPECT_EQ(rs.value(0).toLong(), 1);
    rs = dst.openSnapshot("SELECT COUNT(*) FROM T_TREE");
    // The 4 nodes of the report already there, without the 6 that were being copied.
    EXPECT_EQ(rs.value(0).toLong(), 4);
    EXPECT_EQ(report_fixture::registryRow(dst, there.code) + report_fixture::dump(dst, there.code), before);
    // Undoing the database changes does not remove files, so the pictures need checking
    // separately.
    for (const QString& p : r.pictures)
        EXPECT_FALSE(QFileInfo::exists(to + p)) << p.toStdString();
}

TEST_F(ItemCopy, StandardLotRowsAllBelongToNodeOne)
{
    const QString from = folder("from"), to = folder("to");
    dao::Database src;
    ASSERT_TRUE(OpenProjectDB(src, from, "K", true));
    src.execute("INSERT INTO T_PROPATY (F_CODE, F_KEY, F_CREATE) VALUES (8, '標準', '2020/01/01 00:00:00')");
    src.execute("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ADDRESS) VALUES (3, 8, 5, '所在')");
    // Rows for two different nodes of report 8, and one of report 9 that must stay behind.
    src.execute("INSERT INTO T_KOBETU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_KAKUSA) VALUES (4, 8, 5, '1.00'), "
                "(5, 8, 6, '0.95'), (6, 9, 1, 'other')");
    // Closed first, since CopyHyojun is given the folder and opens the database itself.
    CloseDB(src);

    const std::int32_t copy = CopyHyojun(from, to, 8, "f", "d", "");
    ASSERT_EQ(copy, 1);
    dao::Database dst;
    ASSERT_TRUE(OpenProjectDB(dst, to, "K", false));
    dao::Recordset rs = dst.openSnapshot("SELECT F_KEY, F_FOLDER, F_DELETE, F_CREATE FROM T_PROPATY");
    EXPECT_EQ(rs.value(0).toString(), "標準");
    EXPECT_EQ(rs.value(1).toString(), "f");
    EXPECT_EQ(rs.value(2).toString(), "d");
    // The creation date comes from the source; the name does too, because the name passed in is
    // empty.
    EXPECT_EQ(rs.value(3).toString(), "2020/01/01 00:00:00");
    rs = dst.openSnapshot("SELECT F_LINK_CODE, F_BUKKEN_CODE, F_ADDRESS FROM T_HYOJUN");
    ASSERT_EQ(rs.recordCount(), 1);
    // Both keys are rewritten: report 8 becomes the new code 1, and node 5 becomes node 1.
    EXPECT_EQ(rs.value(0).toLong(), 1);
    EXPECT_EQ(rs.value(1).toLong(), 1);
    EXPECT_EQ(rs.value(2).toString(), "所在");
    rs = dst.openSnapshot("SELECT F_LINK_CODE, F_BUKKEN_CODE, F_KAKUSA FROM T_KOBETU ORDER BY F_CODE");
    ASSERT_EQ(rs.recordCount(), 2);
    // Nodes 5 and 6 both end up as node 1. The two rows stay separate and, sorted by their new
    // codes, keep the order of the source.
    EXPECT_EQ(rs.value(1).toLong(), 1);
    EXPECT_EQ(rs.value(2).toString(), "1.00");
    rs.moveNext();
    EXPECT_EQ(rs.value(1).toLong(), 1);
    EXPECT_EQ(rs.value(2).toString(), "0.95");
    EXPECT_EQ(boxes.count(), 0);
}
