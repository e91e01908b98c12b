// The master database as the build makes it, its upgrade ladder with the
// catalogue completion on every open, and the standard-lot ladder.
#include "document/DbVersion.h"
#include "document/MstCatalogue.h"
#include "document/MstFixture.h"
#include "platform/dao/TableDef.h"
#include "records/ClsTHyojun.h"

#include <QElapsedTimer>

#include <functional>

namespace {

using MstLadder = MstTest;

// The expected stamp is built from the running program's version, so these tests need no change
// when the version moves on.
QString mstProgramKey()
{
    const ProgramVersion v = GetProgramVersion();
    return MakeVersionKey(v.major, v.minor, v.revision);
}

// Rewrites the version stamp through the open connection. The next OpenProjectDB compares this
// stamp with its steps, so a test sets it last, closes the database and opens it again.
void setStamp(dao::Database& db, const char* major, const char* minor, const char* revision)
{
    db.execute("UPDATE T_VERSION SET F_MAJOR = ?, F_MINOR = ?, F_REVISION = ?",
               {vb::Variant(QString(major)), vb::Variant(QString(minor)), vb::Variant(QString(revision))});
}

}  // namespace

// Every catalogue position must have its table and a registry row whose F_CODE is that position
// and whose F_KEY is the title. The later tests damage copies of this template and expect the
// ladder to restore them.
TEST_F(MstLadder, TemplateHoldsEveryKindWithItsFactoryRows)
{
    openMaster();
    std::vector<MstKind> cat;
    GetMstCatalogue(cat);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_PROPATY"), 190);
    int withRows = 0;
    int total = 0;
    for (int i = 1; i <= 190; ++i) {
        const MstKind& k = cat[i];
        // Stops here with the table's name, because the count below would fail on a table that
        // does not exist.
        ASSERT_TRUE(db.tableExists(k.Table)) << k.Table.toStdString();
        EXPECT_EQ(column(QString("SELECT F_KEY FROM T_PROPATY WHERE F_CODE = %1").arg(i)), QStringList{k.Title});
        const int n = rows("SELECT COUNT(*) FROM " + k.Table);
        // The comparison adds 1 for a kind that has rows, so this counts kinds while total counts
        // rows.
        withRows += n > 0;
        total += n;
    }
    // The 93 factory sections less the one for T_BUN_MADORI.
    EXPECT_EQ(withRows, 92);
    EXPECT_EQ(total, 500);  // every factory row but the one of T_BUN_MADORI, which no kind has
    EXPECT_FALSE(db.tableExists("T_BUN_MADORI"));
    EXPECT_EQ(column("SELECT F_COL1 || ',' || F_COL2 FROM T_WAREKI ORDER BY F_ROW"),
              (QStringList{"令和,20190430", "平成,19890107", "昭和,19261224"}));
    // The key is F_CODE alone, so codes must be unique over the whole table and not just within a
    // category.
    EXPECT_EQ(db.tableDef("T_BUN_TOKKI_MAN").index("PrimaryKey")->fields, QStringList{"F_CODE"});
    EXPECT_EQ(boxes.count(), 0);
}

// The completion runs at each opening, so it must not write when nothing is missing. Comparing the
// whole file would show even a stamp rewritten with the same value.
TEST_F(MstLadder, OpeningACurrentMasterChangesNothing)
{
    openMaster();
    // The file is read after closing, so that the connection no longer has anything to write.
    CloseDB(db);
    const QByteArray before = fileContents(MstFolder() + "QsMST.mdb");
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", false));
    CloseDB(db);
    EXPECT_EQ(fileContents(MstFolder() + "QsMST.mdb"), before);
    EXPECT_EQ(boxes.count(), 0);
}

// The completion looks at the tables and registry rows themselves and not at the version, so it
// repairs a master whatever its stamp says.
TEST_F(MstLadder, MissingKindsAreCompletedAndStamped)
{
    openMaster();
    db.dropTable("T_KION");  // kind 120 気温: no factory rows
    db.dropTable("T_KEN");   // kind 28: 47 factory rows
    db.execute("INSERT INTO T_BUN_TOKKI_JIKO (F_CODE, F_KBN, F_ROW, F_COL1) VALUES (7, 0, 1, ?)",
               {vb::Variant(QString("特記事項の文"))});
    db.dropTable("T_BUN_TOKKI_MAN");
    // Kind 185 loses both its table and its registry row, so both have to be made anew.
    db.execute("DELETE FROM T_PROPATY WHERE F_CODE = 185");
    setStamp(db, "9999", "1", "1");  // newer than the program: no versioned step runs
    CloseDB(db);

    ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", false));
    EXPECT_TRUE(db.tableExists("T_KION"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_KION"), 0);
    // A recreated kind gets its factory rows back, while one without any, like T_KION above, is
    // simply empty.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_KEN"), 47);
    EXPECT_EQ(column("SELECT F_COL2 FROM T_KEN WHERE F_COL1 = '13'"), QStringList{"東京都"});
    // The special-notes kind starts as a copy of the general phrases, without factory rows.
    EXPECT_EQ(column("SELECT F_CODE || ':' || F_COL1 FROM T_BUN_TOKKI_MAN"), QStringList{"7:特記事項の文"});
    EXPECT_EQ(db.tableDef("T_BUN_TOKKI_MAN").index("PrimaryKey")->fields, QStringList{"F_CODE"});
    EXPECT_EQ(column("SELECT F_KEY || '|' || F_CREATE FROM T_PROPATY WHERE F_CODE = 185"),
              QStringList{"マンション特記事項文章|2024/11/06 09:05:07"});
    // The stamp goes from 9999.1.1 back to the program's own version: a completed master is
    // stamped even when it claimed to be newer.
    EXPECT_EQ(ReadVersionKey(db), mstProgramKey());
    EXPECT_EQ(boxes.count(), 0);
}

// A file held open is opened again per screen: the completion still runs
// after a change through the same connection, of rows or of tables.
TEST_F(MstLadder, AHeldMasterIsCompletedAgainAfterAChange)
{
    openMaster();
    // Each case pairs a change with the check that it has been repaired. Both go through db, which
    // stays open during the whole test.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> complete;
    } cases[] = {
        {"a catalogue row deleted", [&] { db.execute("DELETE FROM T_PROPATY WHERE F_CODE = 185"); },
         [&] { return rows("SELECT COUNT(*) FROM T_PROPATY WHERE F_CODE = 185") == 1; }},
        {"a kind's table dropped", [&] { db.dropTable("T_KION"); }, [&] { return db.tableExists("T_KION"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dao::Database again;
        // This first opening finds a complete master. If its result were remembered for the file
        // without regard to later changes, the second opening would skip the repair.
        ASSERT_TRUE(OpenProjectDB(again, MstFolder(), "M", false));  // nothing to do
        c.change();
        // Makes sure that the change really took effect; otherwise the final check would pass
        // without any repair.
        ASSERT_FALSE(c.complete());
        ASSERT_TRUE(OpenProjectDB(again, MstFolder(), "M", false));
        EXPECT_TRUE(c.complete());
    }
    EXPECT_EQ(boxes.count(), 0);
}

// The era step also runs for a master stamped with exactly that version, and it replaces the table
// instead of adding to it.
TEST_F(MstLadder, AMasterStamped2018_12_3EndsWithTheFactoryEras)
{
    openMaster();
    // A shifted date and an added era stand for a user's edits. Both must be gone afterwards,
    // unlike edits in other kinds.
    db.execute("UPDATE T_WAREKI SET F_COL2 = '20190501' WHERE F_COL1 = ?", {vb::Variant(QString("令和"))});
    db.execute("INSERT INTO T_WAREKI (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES (99, 0, 4, ?, '19120729')",
               {vb::Variant(QString("大正"))});
    db.execute("UPDATE T_DATE_TYPE SET F_COL1 = ?", {vb::Variant(QString("登記簿記載"))});
    setStamp(db, "2018", "12", "3");
    CloseDB(db);

    ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", false));
    // The three factory rows are back with F_KBN 0, and the row with code 99 is gone.
    EXPECT_EQ(column("SELECT F_ROW || ',' || F_KBN || ',' || F_COL1 || ',' || F_COL2 FROM T_WAREKI ORDER BY F_ROW"),
              (QStringList{"1,0,令和,20190430", "2,0,平成,19890107", "3,0,昭和,19261224"}));
    EXPECT_EQ(column("SELECT F_COL1 FROM T_DATE_TYPE"), QStringList{"登記簿記載"});  // 1.3.72 is older
    EXPECT_EQ(ReadVersionKey(db), mstProgramKey());
}

// A stamp of 1.0.0 lies before the steps, so they run one after the other in a single opening. The
// changes below each undo what one of them produces.
TEST_F(MstLadder, AnOldMasterRunsEveryStep)
{
    openMaster();
    db.execute("UPDATE T_DATE_TYPE SET F_COL1 = ?", {vb::Variant(QString("登記簿記載"))});
    db.execute("DELETE FROM T_YAKU WHERE F_ROW > 2");
    // A code held under another title makes the opening fail, so the step has to set these two
    // titles before the completion compares them.
    db.execute("UPDATE T_PROPATY SET F_KEY = 'x' WHERE F_CODE = 159");
    db.execute("UPDATE T_PROPATY SET F_KEY = 'y' WHERE F_CODE = 160");
    db.execute("INSERT INTO T_KEN (F_CODE, F_KBN, F_ROW, F_COL1, F_COL2) VALUES (500, 0, 48, '48', ?)",
               {vb::Variant(QString("手入力"))});
    setStamp(db, "1", "0", "0");
    CloseDB(db);

    ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", false));
    EXPECT_EQ(column("SELECT F_COL1 FROM T_DATE_TYPE"), QStringList{"登記記載"});
    // Rows 3 and 4 were deleted above and are filled in again.
    EXPECT_EQ(column("SELECT F_COL1 FROM T_YAKU ORDER BY F_ROW"), (QStringList{"約", "東西", "南北", "ほぼ標準的"}));
    EXPECT_EQ(column("SELECT F_KEY FROM T_PROPATY WHERE F_CODE IN (159, 160) ORDER BY F_CODE"),
              (QStringList{"供用記号番号", "供用その他"}));
    // Rows of other kinds stay as the user left them.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM T_KEN"), 48);
    EXPECT_EQ(ReadVersionKey(db), mstProgramKey());
    EXPECT_EQ(boxes.count(), 0);
}

// Also when an older master lacks one of the old tables: it opens at once,
// and the next open finds nothing to do.
TEST_F(MstLadder, EarlierSharedUseKindsAreReplaced)
{
    const QStringList cases[] = {{"T_KYOYO_KATASHIKI", "T_KYOYO_BIKO"}, {"T_KYOYO_KATASHIKI"}};
    for (const QStringList& old : cases) {
        SCOPED_TRACE(old.join(",").toStdString());
        openMaster();
        // Puts the registry into its earlier shape: three kinds in place of six, so 156 and 157
        // carry titles that the catalogue does not have there.
        db.execute("DELETE FROM T_PROPATY WHERE F_CODE >= 155 AND F_CODE <= 160");
        for (auto [code, key] : {std::pair{155, "供用種類"}, {156, "供用型式"}, {157, "供用備考"}}) {
            db.execute("INSERT INTO T_PROPATY (F_CODE, F_KEY) VALUES (?, ?)",
                       {vb::Variant(std::int32_t(code)), vb::Variant(QString(key))});
        }
        // The old tables need only exist, so a single column is enough.
        for (const QString& t : old)
            db.execute(QString("CREATE TABLE %1 (F_CODE INTEGER)").arg(t));
        // A marker row: it can vanish only if the table is emptied or rebuilt.
        db.execute("INSERT INTO T_BUN_KYOYO_HYOKA (F_CODE, F_KBN, F_ROW, F_COL1) VALUES (1, 0, 1, 'old')");
        // The stamp stays at the program's version here, so the step that refills T_YAKU for an
        // old master must not run, and this edit has to survive.
        db.execute("UPDATE T_YAKU SET F_COL1 = '利用者' WHERE F_ROW = 1");
        CloseDB(db);

        // The second round shows that the replacement does not start again and harm a master that
        // is already converted.
        for (int open = 1; open <= 2; ++open) {
            ASSERT_TRUE(OpenProjectDB(db, MstFolder(), "M", false)) << open;
            EXPECT_FALSE(db.tableExists("T_KYOYO_KATASHIKI"));
            EXPECT_FALSE(db.tableExists("T_KYOYO_BIKO"));
            EXPECT_EQ(rows("SELECT COUNT(*) FROM T_BUN_KYOYO_HYOKA"), 0);  // rebuilt
            EXPECT_EQ(column("SELECT F_KEY FROM T_PROPATY WHERE F_CODE >= 155 AND F_CODE <= 160 ORDER BY F_CODE"),
                      (QStringList{"供用種類", "供用構造", "供用箇数", "供用製作者名等", "供用記号番号", "供用その他"}));
            EXPECT_EQ(rows("SELECT COUNT(*) FROM T_PROPATY WHERE F_KEY = '供用型式'"), 0);
            // The setup left 190 - 6 + 3 = 187 rows; the replacement brings back the full number.
            EXPECT_EQ(rows("SELECT COUNT(*) FROM T_PROPATY"), 190);
            EXPECT_EQ(column("SELECT F_COL1 FROM T_YAKU ORDER BY F_ROW"),
                      (QStringList{"利用者", "東西", "南北", "ほぼ標準的"}));  // the user's rows stay
            CloseDB(db);
        }
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
        // Removed so that the next case starts from a fresh copy of the template and not from this
        // converted file.
        QFile::remove(MstFolder() + "QsMST.mdb");
    }
}

// The steps, the completion and the stamp must take effect together or not at all.
TEST_F(MstLadder, AFailingLadderLeavesTheFileAsItWas)
{
    openMaster();
    // The completion could restore this table by itself. It must stay missing here, since nothing
    // may be kept when a step fails.
    db.dropTable("T_KION");
    db.dropTable("T_WAREKI");  // step 2018.12.3 cannot drop it
    // Older than 2018.12.3, so the era step is due and meets the missing table.
    setStamp(db, "2018", "1", "1");
    CloseDB(db);
    const QByteArray before = fileContents(MstFolder() + "QsMST.mdb");

    EXPECT_FALSE(OpenProjectDB(db, MstFolder(), "M", false));
    CloseDB(db);
    // Equal bytes mean that no half-done step and no new stamp reached the file.
    EXPECT_EQ(fileContents(MstFolder() + "QsMST.mdb"), before);
    // Two messages in this order: the database error first, then the general one about the
    // conversion.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.requests().at(0).text.startsWith("エラー番号："));
    EXPECT_EQ(boxes.requests().at(1).text, "コンバートに失敗しました。");
}

TEST_F(MstLadder, ARegistryCodeHeldByAnotherTitleStopsTheLadder)
{
    openMaster();
    // Code 1 belongs to 和暦. Going on would either overwrite a foreign entry or leave the kind
    // without its own, so the opening fails. The stamp is current, so the completion finds this
    // and not a versioned step.
    db.execute("UPDATE T_PROPATY SET F_KEY = ? WHERE F_CODE = 1", {vb::Variant(QString("別の名前"))});
    CloseDB(db);
    EXPECT_FALSE(OpenProjectDB(db, MstFolder(), "M", false));
    EXPECT_EQ(boxes.last().text, "コンバートに失敗しました。");
}

TEST_F(MstLadder, StandardLotLadderFillsThePriceDateThroughTheEraTable)
{
    // Only the template is put in place. The master itself does not exist until the ladder needs
    // its era table.
    putTemplate();
    const QString lots = dir.file("lots");
    ASSERT_TRUE(OpenProjectDB(db, lots, "K", true));
    // One lot has a full era date; the other has no era and zeros, which must give an empty text
    // and not an error.
    db.execute("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_JIREI_KBN, F_JITEN_NENGO, F_JITEN_NEN, "
               "F_JITEN_TUKI, F_JITEN_HI) VALUES (1, 1, 1, 3, ?, 31, 4, 30), (2, 2, 1, 0, NULL, 0, 0, 0)",
               {vb::Variant(QString("平成"))});
    setStamp(db, "1", "2", "3");
    CloseDB(db);
    // Checked beforehand, so that the file found at the end can only come from this opening.
    EXPECT_FALSE(QFile::exists(MstFolder() + "QsMST.mdb"));

    ASSERT_TRUE(OpenProjectDB(db, lots, "K", false));
    // 31 + 1989 - 1 = 2019, with the stored year taken from the master's era table.
    EXPECT_EQ(column("SELECT F_JITEN_YYYYMMDD FROM T_HYOJUN ORDER BY F_CODE"), (QStringList{"2019/04/30", ""}));
    EXPECT_EQ(column("SELECT F_JIREI_KBN FROM T_HYOJUN ORDER BY F_CODE"), (QStringList{"3", "0"}));  // 1.1.2 is older
    EXPECT_TRUE(QFile::exists(MstFolder() + "QsMST.mdb"));  // opened, and so made, on the way
    EXPECT_EQ(ReadVersionKey(db), mstProgramKey());
    EXPECT_EQ(boxes.count(), 0);
}

// A standard-lot database of 1.0.0: the columns the steps add were not there yet.
TEST_F(MstLadder, StandardLotLadderFrom1_0_0AddsAndSetsEveryStepsColumns)
{
    putTemplate();
    const QString lots = dir.file("lots");
    ASSERT_TRUE(OpenProjectDB(db, lots, "K", true));
    // The columns that the steps add. Dropping them from a new database gives the shape of an old
    // one, and the same list later drives the check of their types.
    const QStringList added{"F_TETE_BUN",      "F_SARA_BUN",      "F_TAIZEN_RITU",   "F_HOSEI_BUN",
                            "F_TOTI_RIYU_BUN", "F_SARA_RIYU_BUN", "F_JITEN_YYYYMMDD"};
    for (const QString& c : added)
        DropField(db, "T_HYOJUN", c);
    db.execute("INSERT INTO T_HYOJUN (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_JIREI_KBN, F_JITEN_NENGO, F_JITEN_NEN, "
               "F_JITEN_TUKI, F_JITEN_HI) VALUES (1, 1, 1, 3, ?, 1, 5, 1)",
               {vb::Variant(QString("令和"))});
    setStamp(db, "1", "0", "0");
    CloseDB(db);

    ASSERT_TRUE(OpenProjectDB(db, lots, "K", false));
    // F_JIREI_KBN changes from 3 to 2, the rate is set to 0.0, F_HOSEI_BUN to an empty text, and
    // the date is 1 + 2019 - 1 = 2019. Joining with null gives null in SQL, so the columns that
    // stay null are wrapped in IFNULL; a null in one of the others would spoil the whole text.
    EXPECT_EQ(column("SELECT F_JIREI_KBN || '|' || F_TAIZEN_RITU || '|' || F_HOSEI_BUN || '|' || F_JITEN_YYYYMMDD "
                     "|| '|' || IFNULL(F_TETE_BUN, '-') || IFNULL(F_TOTI_RIYU_BUN, '-') FROM T_HYOJUN"),
              QStringList{"2|0.0||2019/05/01|--"});
    const dao::TableDef t = db.tableDef("T_HYOJUN");
    // The record class supplies the expected types, so a column added by a step must match the one
    // the program reads and writes.
    const ClsTHyojun rec;
    for (const QString& c : added) {
        // Stops before the next line uses a field that is not there.
        ASSERT_TRUE(t.field(c)) << c.toStdString();
        EXPECT_EQ(static_cast<int>(t.field(c)->type), rec.ColTypeDB(rec.ColIndex(c))) << c.toStdString();
    }
    EXPECT_EQ(ReadVersionKey(db), mstProgramKey());
    EXPECT_EQ(boxes.count(), 0);
}
