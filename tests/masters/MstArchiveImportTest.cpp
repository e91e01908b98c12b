// The import of municipality masters from archives: the text rules, reading a
// prefecture (the compressed fixture, case-blind names, every failure),
// storing a category and the bulk run over 47 prefectures.
#include "masters/MstArchiveImport.h"

#include "common/AppFolder.h"
#include "common/Clock.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/DefaultMst.h"
#include "document/ItemRegistry.h"
#include "document/MstLadder.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/text/Cp932.h"
#include "support/FileContents.h"
#include "support/LhaCraft.h"
#include "support/LhaPack.h"
#include "masters/MstImportFixture.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using Rows = std::vector<MstArchiveImport::Row>;

// The number given to the constructor picks the row layout: 3 builds five columns per line, 6
// keeps only the eighth field and 7 only the seventh. The same text goes through all three, so the
// rule for which lines count is shown to be shared.
TEST(MstArchiveImportRules, RowsOfEachImportFromTheFileLines)
{
    // The first two lines give the same municipality, once quoted and once bare with trailing
    // blanks, so quotes and padding must both be gone before the rows are compared.
    const QString text = QString::fromUtf8(
        "\"13\",\"13101\",\"x\",\"y\",\"千代田区\",\"\",\"千代田B\",\"千代田A\"\r\n"
        "13,13101,x,y,千代田区 ,丸の内  ,千代田B ,千代田A \r\n"
        "13,0,x,y,東京都,,都B,都A\r\n"         // code 0: no municipality
        "13,abc,x,y,何か,,B,A\r\n"             // no number: no municipality
        "13,13102,x,y,中央区,,中央B\r\n"       // seven fields
        "13\r\n"
        "\r\n"
        "13,13103,x,y,港区,,港B,港A,extra\n");  // more fields are fine, LF alone too
    struct Case {
        int importNo;
        Rows rows;
    };
    // For layout 3 an empty sixth field puts the fifth in both name columns; otherwise the sixth
    // is the name and the joined fifth and sixth the full name, as 千代田区 and 丸の内 give 千代田区丸の内. The
    // last two columns are swapped against the file: field 8 comes before field 7.
    const Case cases[] = {
        {3,
         {{"13101", "千代田区", "千代田区", "千代田A", "千代田B"},
          {"13101", "丸の内", "千代田区丸の内", "千代田A", "千代田B"},
          {"13103", "港区", "港区", "港A", "港B"}}},
        {6, {{"千代田A"}, {"千代田A"}, {"港A"}}},
        {7, {{"千代田B"}, {"千代田B"}, {"港B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.importNo);
        EXPECT_EQ(MstArchiveImport(c.importNo).parseRows(text), c.rows);
    }
    // The prefecture is judged by the first field alone, compared after quotes and blanks are
    // dropped, so a quoted 13 and a padded one both match.
    EXPECT_TRUE(MstArchiveImport::firstFieldMatches(text, 13));
    EXPECT_TRUE(MstArchiveImport::firstFieldMatches(QString::fromUtf8(" 13 ,x"), 13));
    EXPECT_FALSE(MstArchiveImport::firstFieldMatches(QString::fromUtf8("14,13101"), 13));
    // Kinds 29, 51 and 52 lead to imports 3, 6 and 7; a kind without an import gives 0, which is
    // no valid import number here.
    EXPECT_EQ(MstArchiveImport::importNoOfKind(29), 3);
    EXPECT_EQ(MstArchiveImport::importNoOfKind(51), 6);
    EXPECT_EQ(MstArchiveImport::importNoOfKind(52), 7);
    EXPECT_EQ(MstArchiveImport::importNoOfKind(28), 0);
}

TEST(MstArchiveImportRules, ThePrefecturesOwnRowAndShortLabel)
{
    // The label is the name without its final 都, 府 or 県, and just that one character goes: 京都府
    // becomes 京都, not 京. 北海道 keeps its last character, so a rule that cut every name by one would
    // fail on it.
    const std::pair<int, const char*> labels[] = {{1, "北海道"}, {13, "東京"}, {26, "京都"}, {27, "大阪"},
                                                  {14, "神奈川"}, {47, "沖縄"}};
    const char* names[] = {"北海道", "東京都", "京都府", "大阪府", "神奈川県", "沖縄県"};
    for (std::size_t i = 0; i < std::size(labels); ++i)
        EXPECT_EQ(MstArchiveImport::shortLabel(labels[i].first, QString::fromUtf8(names[i])),
                  QString::fromUtf8(labels[i].second));
    // The row for the prefecture itself carries the code 900, the full name, an empty third column
    // and the short label twice. The one-column layouts 6 and 7 reduce it to the label.
    EXPECT_EQ(MstArchiveImport(3).finalRow(14, QString::fromUtf8("神奈川県")),
              (MstArchiveImport::Row{"900", QString::fromUtf8("神奈川県"), "", QString::fromUtf8("神奈川"),
                                     QString::fromUtf8("神奈川")}));
    EXPECT_EQ(MstArchiveImport(6).finalRow(13, QString::fromUtf8("東京都")),
              MstArchiveImport::Row{QString::fromUtf8("東京")});
    EXPECT_EQ(MstArchiveImport(7).finalRow(13, QString::fromUtf8("東京都")),
              MstArchiveImport::Row{QString::fromUtf8("東京")});
}

TEST_F(MstImportTest, ReadsTheCompressedFixtureFromFoldersNamedInAnyCase)
{
    // The folder is in upper case and the archive in lower case, so on a case-sensitive file
    // system both are found only by a case-blind search.
    QDir().mkpath(medium.file("DATA13"));
    ASSERT_TRUE(QFile::copy(fixtureArchive(), medium.file("DATA13/sikuchou.lzh")));
    const QString folder = MstArchiveImport::prefectureFolder(medium.path(), 13);
    EXPECT_EQ(folder, medium.file("DATA13/"));
    // With no matching folder the default name comes back, lower case and padded to two digits; it
    // has no closing slash, unlike a folder that was found.
    EXPECT_EQ(MstArchiveImport::prefectureFolder(medium.path(), 5), medium.path() + "/data05");

    Rows rows;
    // Outside the bulk run the read asks before it starts, so the answer has to be ready
    // beforehand.
    boxes.answer(ui::MsgResult::Ok);
    ASSERT_EQ(MstArchiveImport(3).read(folder, 13, false, rows), MstArchiveImport::Status::Ok);
    EXPECT_EQ(boxes.texts(), QStringList{"読込を開始します。よろしいですか？"});
    EXPECT_EQ(rows, kFixtureRows);
    // The program folder's Mst holds the copy and the text; no second folder differing in case is made.
    EXPECT_TRUE(QFileInfo::exists(AppFolder() + "Mst/SIKUCHOU.LZH"));
    EXPECT_TRUE(QFileInfo::exists(AppFolder() + "Mst/SIKUCHOU.TXT"));
    EXPECT_EQ(QDir(AppFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter("mst", Qt::CaseInsensitive),
              QStringList{"Mst"});

    boxes.clear();
    Rows standard;
    // Both layouts take the same lines and add the prefecture's own row at the end, hence the
    // equal row counts although the columns differ.
    ASSERT_EQ(MstArchiveImport(6).read(folder, 13, true, standard), MstArchiveImport::Status::Ok);
    EXPECT_EQ(boxes.count(), 0);  // the bulk flag asks nothing
    EXPECT_EQ(standard.back(), MstArchiveImport::Row{QString::fromUtf8("東京")});
    EXPECT_EQ(standard.size(), kFixtureRows.size());

    // The row put in beforehand proves that a cancelled read neither clears nor extends the
    // caller's list.
    Rows kept{{"kept"}};
    boxes.answer(ui::MsgResult::Cancel);
    EXPECT_EQ(MstArchiveImport(3).read(folder, 13, false, kept), MstArchiveImport::Status::Cancelled);
    EXPECT_EQ(kept, Rows{{"kept"}});
}

TEST_F(MstImportTest, EachFailureShowsItsMessageAndLeavesTheRowsAlone)
{
    // This path lies in the program folder but outside Mst. The absolute-name case aims at it, and
    // the loop checks after each case that no file has appeared there.
    const QString escaped = app.file("ESCAPED.TXT");
    struct Case {
        const char* why;
        std::vector<lha_craft::Member> members;  // empty: no archive at all
        QString message;
        MstArchiveImport::Status status;
    };
    // The text itself is valid for prefecture 13, so in the cases with a bad member name only the
    // name can cause the failure.
    const QByteArray good = cp932::encode(QString::fromUtf8("13,13101,x,y,千代田区,,千代田B,千代田A\r\n"));
    const QString extractFailed = QString::fromUtf8("ﾌｧｲﾙの解凍に失敗しました。");
    // Each case gives the members to pack, the text of the last box and the status. The first
    // leaves its message empty because that text contains the folder, which is known only inside
    // the loop.
    const Case cases[] = {
        {"no archive", {}, QString(), MstArchiveImport::Status::NoArchive},
        {"absolute name", {{escaped.toLocal8Bit(), good, 0, {}}}, extractFailed,
         MstArchiveImport::Status::ExtractFailed},
        {"climbing name", {{"..\\..\\SIKUCHOU.TXT", good, 1, {}}}, extractFailed,
         MstArchiveImport::Status::ExtractFailed},
        {"climbing folder", {{"SIKUCHOU.TXT", good, 2, "../.."}}, extractFailed,
         MstArchiveImport::Status::ExtractFailed},
        {"drive letter", {{"C:\\SIKUCHOU.TXT", good, 0, {}}}, extractFailed,
         MstArchiveImport::Status::ExtractFailed},
        {"no text in the archive", {{"OTHER.TXT", good, 0, {}}},
         QString::fromUtf8("ﾌｧｲﾙがありません。処理を中断します。"), MstArchiveImport::Status::NoText},
        {"empty text", {{"SIKUCHOU.TXT", "", 0, {}}}, QString::fromUtf8("データがありません。"),
         MstArchiveImport::Status::NoData},
        {"another prefecture", {{"SIKUCHOU.TXT", cp932::encode("14,14101,x,y,a,,b,c\r\n"), 2, {}}},
         QString::fromUtf8("このFD・CDには読込データが存在しないか、区分が違います！"),
         MstArchiveImport::Status::WrongPrefecture},
        {"a member named as a file of the master folder", {{"SIKUCHOU.TXT", good, 0, {}}, {"qsmst.mdb", "x", 0, {}}},
         extractFailed, MstArchiveImport::Status::ExtractFailed},
    };
    // Known bytes stand in for the master database, so any replacement shows. The last case brings
    // the name in lower case, which must still be recognised as the same file.
    ASSERT_TRUE(writeFileContents(app.file("Mst/QsMST.mdb"), "master"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets its own medium, so an archive written for one case cannot be found by the
        // next.
        TempDir disk;
        const QString folder = disk.file("data13");
        QDir().mkpath(folder);
        if (!c.members.empty()) {
            ASSERT_TRUE(lha_craft::writeStoredArchive(folder + "/SIKUCHOU.LZH", c.members));
        }
        boxes.clear();
        boxes.answer(ui::MsgResult::Ok);
        Rows kept{{"kept"}};
        EXPECT_EQ(MstArchiveImport(3).read(folder, 13, false, kept), c.status);
        EXPECT_EQ(kept, Rows{{"kept"}});
        // A start question may come before the failure message, so the number of boxes is left
        // open and only the last one is compared.
        ASSERT_GE(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.message.isEmpty() ? folder + QString::fromUtf8("に市区町村データが存在しません！")
                                                         : c.message);
        EXPECT_FALSE(QFileInfo::exists(escaped));
        EXPECT_FALSE(QFileInfo::exists(app.path() + "/SIKUCHOU.TXT"));
        EXPECT_EQ(fileContents(app.file("Mst/QsMST.mdb")), QByteArray("master"));
    }
}

// The files an archive brings stay in the master folder until the next import
// replaces them: the same medium reads again, and only the master database and
// its companions are never replaced.
TEST_F(MstImportTest, AnArchiveBringingMoreFilesReadsAgainButNeverReplacesTheDatabase)
{
    const QByteArray good = cp932::encode(QString::fromUtf8("13,13101,x,y,千代田区,,千代田B,千代田A\r\n"));
    ASSERT_TRUE(writeFileContents(app.file("Mst/QsMST.mdb"), "master"));
    ASSERT_TRUE(writeFileContents(app.file("Mst/QsMST.mdb.lock"), "lock"));
    // The two statuses are for two reads of the same medium in a row. QsMSTH01.mdb is refused
    // although no such file exists in the master folder, so the name decides and not whether
    // something would be overwritten.
    const struct {
        const char* extra;
        MstArchiveImport::Status first, second;
    } cases[] = {
        {"README.TXT", MstArchiveImport::Status::Ok, MstArchiveImport::Status::Ok},
        {"qsmst.mdb.LOCK", MstArchiveImport::Status::ExtractFailed, MstArchiveImport::Status::ExtractFailed},
        {"QsMSTH01.mdb", MstArchiveImport::Status::ExtractFailed, MstArchiveImport::Status::ExtractFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        TempDir disk;
        const QString folder = disk.file("data13");
        QDir().mkpath(folder);
        ASSERT_TRUE(lha_craft::writeStoredArchive(folder + "/SIKUCHOU.LZH",
                                                  {{"SIKUCHOU.TXT", good, 0, {}}, {c.extra, "brought", 0, {}}}));
        // The second read meets the files the first one left in the master folder. README.TXT
        // being there already must not turn the second read into a failure.
        for (const auto status : {c.first, c.second}) {
            boxes.clear();
            boxes.answer(ui::MsgResult::Ok);
            Rows rows;
            EXPECT_EQ(MstArchiveImport(3).read(folder, 13, false, rows), status);
        }
        EXPECT_EQ(fileContents(app.file("Mst/QsMST.mdb")), QByteArray("master"));
        EXPECT_EQ(fileContents(app.file("Mst/QsMST.mdb.lock")), QByteArray("lock"));
        EXPECT_FALSE(QFileInfo::exists(app.file("Mst/QsMSTH01.mdb")));
    }
}

// Without the program folder's master folder the copy fails: it is not made.
TEST_F(MstImportTest, WithoutTheMasterFolderTheExtractionFailsAndNoFolderIsMade)
{
    ASSERT_TRUE(QDir(app.file("Mst")).removeRecursively());
    // The medium is complete and readable, which leaves the missing master folder as the sole
    // reason for the failure.
    QDir().mkpath(medium.file("data13"));
    ASSERT_TRUE(QFile::copy(fixtureArchive(), medium.file("data13/SIKUCHOU.LZH")));
    Rows kept{{"kept"}};
    EXPECT_EQ(MstArchiveImport(3).read(medium.file("data13"), 13, false, kept),
              MstArchiveImport::Status::ExtractFailed);
    // No answer was prepared and the failure text is the only box, so the read stops before it
    // reaches the start question.
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("ﾌｧｲﾙの解凍に失敗しました。")});
    EXPECT_EQ(kept, Rows{{"kept"}});
    EXPECT_TRUE(QDir(AppFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter("mst", Qt::CaseInsensitive).isEmpty());
}

TEST_F(MstImportTest, SavingReplacesOneCategoryAndStampsTheKind)
{
    // An old stamp is set first, so that the new time checked below can only come from the save.
    db.execute("UPDATE T_PROPATY SET F_UPDATE = '2000/01/01 00:00:00' WHERE F_CODE = 29");
    db.execute("INSERT INTO T_SHIKU (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES "
               "(90001, 13, 1, 'old', 'a'), (90002, 13, 2, 'old2', 'b'), (90003, 14, 1, '14101', 'c')");
    // The rows passed in take the place of both old rows of category 13, while the row of category
    // 14 in the same table must survive.
    MstArchiveImport(3).saveCategory(db, 13, kFixtureRows);
    EXPECT_EQ(stored("T_SHIKU", 13), fixtureStoredLines());
    EXPECT_EQ(stored("T_SHIKU", 14), QStringList{"1|14101|c|||"});
    EXPECT_EQ(registryUpdate(29), "2024/11/06 09:05:07");
    EXPECT_EQ(registryUpdate(51), registryUpdate(52));  // other kinds untouched
}

TEST_F(MstImportTest, BulkRunStoresEachPrefectureAndSkipsAMissingCategory)
{
    // Prefecture 1 written by our writer, 13 the compressed fixture in an upper-case
    // folder, 14 present on the medium but missing from the categories.
    QDir().mkpath(medium.file("data01"));
    ASSERT_TRUE(lha_pack::writeArchive(
        medium.file("data01/SIKUCHOU.LZH"),
        {{"SIKUCHOU.TXT", cp932::encode(QString::fromUtf8("1,1101,x,y,札幌市,中央区,札幌B,札幌A\r\n"))}}));
    QDir().mkpath(medium.file("Data13"));
    ASSERT_TRUE(QFile::copy(fixtureArchive(), medium.file("Data13/SIKUCHOU.LZH")));
    QDir().mkpath(medium.file("data14"));
    ASSERT_TRUE(lha_pack::writeArchive(
        medium.file("data14/SIKUCHOU.LZH"),
        {{"SIKUCHOU.TXT", cp932::encode(QString::fromUtf8("14,14101,x,y,横浜市,,横浜B,横浜A\r\n"))}}));
    // The archive for 14 is readable, but without its T_KEN row there is no category to store
    // into. That puts 14 among the skipped, apart from the failed ones that have no folder.
    db.execute("DELETE FROM T_KEN WHERE F_COL1 = '14'");
    // The row in 13 must be replaced; the one in 47, which has no folder on the medium, must stay.
    db.execute("INSERT INTO T_SHIKU (F_CODE, F_KBN, F_ROW, F_COL1) VALUES (90001, 13, 1, 'old'), (90002, 47, 1, 'kept')");
    const QStringList before14 = stored("T_SHIKU", 14);

    std::vector<int> asked;
    // The callback gets the number of prefectures done and the total, and returning true lets the
    // run go on.
    const MstArchiveImport::BulkOutcome out = MstArchiveImport(3).runBulk(medium.path(), [&](int done, int total) {
        EXPECT_EQ(total, 47);
        asked.push_back(done);
        return true;
    });
    EXPECT_FALSE(out.cancelled);
    EXPECT_EQ(out.saved, (std::vector<std::int32_t>{1, 13}));
    EXPECT_EQ(out.skipped, std::vector<std::int32_t>{14});
    // The three lists together cover all prefectures: 47 less 2 saved and 1 skipped leaves 44
    // failed.
    EXPECT_EQ(out.failed.size(), 44u);
    EXPECT_EQ(asked.size(), 48u);  // before each prefecture and once at the end

    EXPECT_EQ(stored("T_SHIKU", 13), fixtureStoredLines());
    EXPECT_EQ(stored("T_SHIKU", 1),
              (QStringList{QString::fromUtf8("1|1101|中央区|札幌市中央区|札幌A|札幌B"),
                           QString::fromUtf8("2|900|北海道||北海道|北海道")}));
    EXPECT_EQ(stored("T_SHIKU", 14), before14);
    EXPECT_EQ(stored("T_SHIKU", 47), QStringList{"1|kept||||"});  // no folder: left as it was
    EXPECT_EQ(out.rows.at(13), kFixtureRows);

    // One box per missing folder, one for the missing category, none else.
    const QStringList texts = boxes.texts();
    EXPECT_EQ(texts.filter(QString::fromUtf8("に市区町村データが存在しません！")).size(), 44);
    ASSERT_EQ(texts.filter(QString::fromUtf8("区分 14 ")).size(), 1);
    // 44 missing folders and 1 missing category make 45, so the bulk run shows neither a start
    // question nor a closing message.
    EXPECT_EQ(texts.size(), 45);
}

TEST_F(MstImportTest, BulkRunCancelledBetweenPrefecturesKeepsWhatWasStored)
{
    // Both prefectures get a valid archive, data01 with code 1001 and data02 with 2001, so only
    // the cancel can keep the second from being stored.
    for (int p : {1, 2}) {
        const QString folder = medium.file(QString("data%1").arg(p, 2, 10, QChar('0')));
        QDir().mkpath(folder);
        ASSERT_TRUE(lha_pack::writeArchive(
            folder + "/SIKUCHOU.LZH",
            {{"SIKUCHOU.TXT", cp932::encode(QString::number(p) + "," + QString::number(p * 1000 + 1) + ",x,y,a,,b,c\r\n")}}));
    }
    db.execute("INSERT INTO T_HYOJUN_NO (F_CODE, F_KBN, F_ROW, F_COL1) VALUES (90001, 2, 1, 'old')");
    const MstArchiveImport::BulkOutcome out =
        MstArchiveImport(6).runBulk(medium.path(), [](int done, int) { return done < 1; });
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(out.saved, std::vector<std::int32_t>{1});
    // Import 6 keeps just the eighth field, here c, followed by the prefecture's own label. The
    // old row in category 2 shows that nothing is deleted ahead of a prefecture's turn.
    EXPECT_EQ(stored("T_HYOJUN_NO", 1), (QStringList{"1|c||||", QString::fromUtf8("2|北海道||||")}));
    EXPECT_EQ(stored("T_HYOJUN_NO", 2), QStringList{"1|old||||"});
}
