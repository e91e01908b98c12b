/*
 * Checks how building rows, combo lists, annex lists and sentence signs travel between the
 * database and the objects the engine works with. The fixture supplies a database with a report
 * and its tree of nodes; the tests add nodes, options or rows, call one load, save or lookup
 * function, and compare tables or grids afterwards. Rows belong to a report code and a node code
 * together.
 */
#include "document/PropertyTreeFixture.h"

#include "document/OptionRows.h"
#include "document/clsOption.h"
#include "platform/vb/VbError.h"
#include "records/ClsTKentiku.h"
#include "screens/building/core/BuildingEngine.h"
#include "screens/building/core/FuzokuRows.h"
#include "screens/building/core/KentikuGrid.h"
#include "screens/building/core/KentikuRows.h"

namespace {

using G = KentikuGrid;

class KentikuRowsTest : public PropertyTreeTest {
protected:
    void setOption(std::int32_t nodeCode, const std::function<void(clsOption&)>& change)
    {
        // Reads the stored options first, so that writing them back changes only what the callback
        // touched.
        clsOption o;
        ReadOptionList(o, db, report, nodeCode);
        change(o);
        WriteOptionList(o, db, report, nodeCode, true);
    }
    std::int32_t rowsOf(std::int32_t nodeCode)
    {
        return countRows("SELECT COUNT(*) FROM T_KENTIKU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
                         {vb::Variant(report), vb::Variant(nodeCode)});
    }
};

// The empty row 2 is saved to keep row 3 in its place, while the empty last row is not. Loading
// adds that one again, so three stored rows give a row count of 4.
TEST_F(KentikuRowsTest, RowsRoundTripAndAFailedSaveKeepsTheOldRows)
{
    KentikuGrid grid;
    grid.setRowCount(4);
    grid.setData(G::Fumei, 1, "2");
    grid.setData(G::Nengo, 1, "令和");
    grid.setData(G::Nen, 1, "3");
    grid.setData(G::Keika, 1, "12.34");
    grid.setData(G::Tuiki, 1, "追記");
    grid.setData(G::Fumei, 3, "4");  // row 2 stays empty between
    ASSERT_TRUE(SaveKentikuRows(db, report, B, grid));
    EXPECT_EQ(rowsOf(B), 3);

    KentikuGrid loaded;
    ASSERT_TRUE(LoadKentikuRows(db, report, B, loaded));
    EXPECT_EQ(loaded.rowCount(), 4);
    // The cell holds the code 2, and text() returns it with its label.
    EXPECT_EQ(loaded.text(G::Fumei, 1), "2-月日不詳");
    EXPECT_EQ(loaded.data(G::Nengo, 1), "令和");
    EXPECT_EQ(loaded.data(G::Keika, 1), "12.34");
    EXPECT_EQ(loaded.data(G::Tuiki, 1), "追記");
    EXPECT_EQ(loaded.data(G::Fumei, 3), "4");
    EXPECT_EQ(loaded.filledRows(), 3);

    // Refuses the second row, when the save has already replaced the first. Only undoing the whole
    // save brings back three rows and the old text.
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON T_KENTIKU WHEN NEW.F_ROW = 2 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    grid.setData(G::Tuiki, 1, "changed");
    EXPECT_FALSE(SaveKentikuRows(db, report, B, grid));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(rowsOf(B), 3);
    EXPECT_EQ(valueOf("T_KENTIKU", B, "F_TUIKI_BUN").toString(), "追記");
}

// This grid has exactly two rows and no empty one after them, so both are saved. The typed
// KeikaYaku mark is stored as 0.
TEST_F(KentikuRowsTest, SharedUseGridKeepsTwoRowsAndNoYakuColumns)
{
    KentikuGrid grid(true);
    grid.setData(G::KeikaYaku, 1, "1");
    grid.setData(G::Keika, 2, "5");
    ASSERT_TRUE(SaveKentikuRows(db, report, KB, grid));
    EXPECT_EQ(rowsOf(KB), 2);
    EXPECT_EQ(valueOf("T_KENTIKU", KB, "F_KEIKA_YAKU_CHK").toLong(), 0);
    // A stored third row must be ignored when loading, not make the grid grow.
    addRow<ClsTKentiku>(KB, {{ClsTKentiku::col("F_ROW"), 3}});
    KentikuGrid loaded(true);
    ASSERT_TRUE(LoadKentikuRows(db, report, KB, loaded));
    EXPECT_EQ(loaded.rowCount(), 2);
    EXPECT_EQ(loaded.data(G::Keika, 2), "5");
}

TEST_F(KentikuRowsTest, CombosTakeTheMasterTextsAndAFailedReadRaises)
{
    dao::Database mst = dao::Database::create(dir.file("QsMST.mdb"));
    for (const char* table : {"T_WAREKI", "T_DATE_TYPE"})
        mst.execute(QStringLiteral("CREATE TABLE %1 (F_CODE INTEGER, F_KBN INTEGER, F_ROW INTEGER, F_COL1 TEXT, "
                                   "F_COL2 TEXT)").arg(QLatin1String(table)));
    // Only rows with F_KBN 0 belong in the list; the third one must not show up.
    mst.execute("INSERT INTO T_WAREKI VALUES (1, 0, 1, '令和', '20190430'), (2, 0, 2, '平成', '19890107'), "
                "(3, 1, 1, 'other category', '')");
    mst.execute("INSERT INTO T_DATE_TYPE VALUES (1, 0, 1, '登記記載', ''), (2, 0, 2, '現地調査', '')");
    KentikuGrid grid;
    SetKentikuCombos(mst, grid);
    EXPECT_EQ(grid.format(G::Nengo).comboItems, QStringList({"令和", "平成"}));
    EXPECT_EQ(grid.format(G::DateType).comboItems, QStringList({"登記記載", "現地調査"}));
    // An empty table clears the list and does not leave the earlier items. A missing table raises
    // an error instead.
    mst.execute("DELETE FROM T_DATE_TYPE");
    SetKentikuCombos(mst, grid);
    EXPECT_TRUE(grid.format(G::DateType).comboItems.isEmpty());
    mst.execute("DROP TABLE T_WAREKI");
    EXPECT_THROW(SetKentikuCombos(mst, grid), vb::VbError);
}

// The annexes come from the node tree and their figures from T_TATE, so one without a T_TATE row
// is still listed, with price and rate 0.
TEST_F(KentikuRowsTest, AnnexListShowsZerosForAnAnnexWithoutItsRow)
{
    db.execute("UPDATE T_TATE SET F_TATE_KAKAKU = 500, F_SAIYO_GENKA_CHK = 2, F_SONOTA_GENKA_RITU = 0.3 "
               "WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?",
               {vb::Variant(report), vb::Variant(A)});
    node(300, "未登記②", 4, 21, B, G1, -1);  // no T_TATE row
    std::vector<FuzokuRow> rows;
    ASSERT_TRUE(LoadFuzokuRows(db, report, B, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, A);
    EXPECT_EQ(rows[0].kakaku, 500);
    EXPECT_EQ(rows[0].genkaRitu, 0.3);
    EXPECT_EQ(rows[1].code, 300);
    EXPECT_EQ(rows[1].kakaku, 0);
    EXPECT_EQ(rows[1].genkaRitu, 0);
}

// The building uses four signs here, ア to エ, so the first annex starts at オ. Each evaluated annex
// takes four more, which leads to ケ and then ス. Share and market lines of the building add one
// sign each, moving the first annex from オ to キ.
TEST_F(KentikuRowsTest, AnnexSignsContinueAfterTheBuildingAndEarlierAnnexes)
{
    setOption(B, [](clsOption& o) { o.Settei("市場性修正率", 0); });
    node(301, "未登記②", 4, 22, B, G1, -1);
    addRow<ClsTTate>(301, {});
    node(302, "未評価", 4, 23, B, G1, -1, QStringLiteral("a"), 0);
    struct Case {
        const char* what;
        std::int32_t annex;
        const char* sign;
    } cases[] = {
        {"first annex", A, "オ"},
        {"after one annex", 301, "ケ"},
        {"not evaluated: after every evaluated annex", 302, "ス"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetStartKigo(db, report, c.annex), QString::fromUtf8(c.sign)) << c.what;
    setOption(B, [](clsOption& o) { o.Settei("市場性修正率", 2); o.Settei("共有持分割合", 1); });
    EXPECT_EQ(SetStartKigo(db, report, A), "キ") << "share and market lines of the building";
    // With this heading flag set, the signs of an annex start again at ア, whatever comes before
    // it.
    setHeading("F_FUZOKU_KIGO_CHK", 1);
    EXPECT_EQ(SetStartKigo(db, report, 301), "ア");
}

}  // namespace
