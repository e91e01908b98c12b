/*
 * Deletes nodes of a report's property tree and copies their data between nodes, then counts what
 * rows and references are left. The tree, its nodes and the open report come from
 * PropertyTreeTest; BukkenTables() drives both the filling and the checking, so a table that a
 * deletion forgets shows up by name. Copy tests first create the target node and then fill it from
 * a source node, and where the target hangs decides what is carried over. Steps within a test
 * build on each other, so the order of deletions and copies matters.
 */
#include "PropertyTreeFixture.h"

#include "document/BukkenDelete.h"
#include "platform/vb/VbError.h"
#include "records/SchemaRegistry.h"

namespace {

class BukkenDeleteCopy : public PropertyTreeTest {
protected:
    // One bare row for the node in every table keyed by report and node.
    void rowInEveryTable(std::int32_t nodeCode)
    {
        for (const schema::TableDef* def : BukkenTables()) {
            const QString table = QString::fromLatin1(def->tableName);
            // A placeholder cannot stand for a table name, so the name goes into the text and the
            // values are bound. The row code is asked for table by table, since F_CODE is numbered
            // within its own table.
            db.execute(QStringLiteral("INSERT INTO %1 (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (?, ?, ?)").arg(table),
                       {vb::Variant(GetNewCode(db, table)), vb::Variant(report), vb::Variant(nodeCode)});
        }
    }
    // Tables holding rows of the node, as "T_X" names.
    QStringList tablesWithRows(dao::Database& d, std::int32_t nodeCode)
    {
        QStringList out;
        for (const schema::TableDef* def : BukkenTables()) {
            const QString table = QString::fromLatin1(def->tableName);
            // COUNT(*) yields one row even when nothing matches, so the value can be read without
            // an eof check. The result keeps the order of BukkenTables(), which the comparison
            // with T_TATE and T_KANI further down relies on.
            dao::Recordset rs = d.openSnapshot(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_BUKKEN_CODE = ?").arg(table),
                                               {vb::Variant(nodeCode)});
            if (rs.value(0).toLong() > 0)
                out << table;
        }
        return out;
    }
    // T_TREE identifies a node by F_CODE, not F_BUKKEN_CODE, so it needs a count of its own beside
    // rowsOf.
    std::int32_t treeRows(std::int32_t nodeCode)
    {
        return countRows(QStringLiteral("SELECT COUNT(*) FROM T_TREE WHERE F_CODE = ?"), {vb::Variant(nodeCode)});
    }
    std::int32_t rowsOf(const QString& table, std::int32_t nodeCode)
    {
        return countRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_BUKKEN_CODE = ?").arg(table),
                         {vb::Variant(nodeCode)});
    }
};

TEST_F(BukkenDeleteCopy, DeletingAStandardLotLeavesNoRowAndNoReference)
{
    rowInEveryTable(S);
    // Guards the check after the deletion: an empty list proves nothing unless each table held a
    // row before.
    ASSERT_EQ(tablesWithRows(db, S).size(), static_cast<qsizetype>(BukkenTables().size()));
    DeleteBukken(db, report, S, 9);
    EXPECT_EQ(treeRows(S), 0);
    EXPECT_EQ(tablesWithRows(db, S), QStringList());
    for (const char* table : {"T_TOTI", "T_SIKITI", "T_KAKUTI"})
        EXPECT_EQ(countRows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE F_HYOJUN_CODE = ?").arg(table), {vb::Variant(S)}), 0)
            << table;
    // The price taken over with the reference goes back to 0 together with the reference itself.
    EXPECT_EQ(valueOf("T_TOTI", L1, "F_HYOJUN_KAKAKU").toDouble(), 0.0);
    EXPECT_EQ(valueOf("T_TOTI", Q, "F_HYOJUN_KAKAKU").toDouble(), 0.0);
    EXPECT_EQ(valueOf("T_SIKITI", B, "F_HYOJUN_KAKAKU").toDouble(), 0.0);
    EXPECT_EQ(valueOf("T_TOTI", L1, "F_HYOKAGAKU").toDouble(), 300.0);  // the rest stays
}

TEST_F(BukkenDeleteCopy, DeletingPropertiesClearsWhatReferredToThem)
{
    DeleteBukken(db, report, B, 3);
    EXPECT_EQ(treeRows(B), 0);
    EXPECT_EQ(rowsOf("T_SIKITI", B), 0);
    EXPECT_EQ(treeRows(A), 1);  // children are the caller's
    // The row that pointed at B stays and keeps its own value; just the reference in it becomes 0.
    EXPECT_EQ(valueOf("T_KYOYO", KB, "F_MOKU_BUKKEN_CODE").toLong(), 0);
    EXPECT_EQ(valueOf("T_KYOYO", KB, "F_HYOKAGAKU").toDouble(), 70.0);

    DeleteBukken(db, report, L1, 2);
    // A cleared reference would satisfy this count too. The next line shows that the referring row
    // itself is removed, while the row of M in T_MAN is kept.
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM T_SIKITI WHERE F_SANSHO_BUKKEN_CODE = ?", {vb::Variant(L1)}), 0);
    EXPECT_EQ(rowsOf("T_SIKITI", M), 0);  // its only row named the land
    EXPECT_EQ(rowsOf("T_MAN", M), 1);

    // A group goes with its own rows, its lots included; its children stay.
    DeleteBukken(db, report, G2, 1);
    EXPECT_EQ(treeRows(G2), 0);
    EXPECT_EQ(rowsOf("T_KAKUTI", G2), 0);
    EXPECT_EQ(treeRows(F), 1);

    // Nothing for the root, report 0 or an unopened database.
    DeleteBukken(db, report, root, 0);
    DeleteBukken(db, 0, I, 2);
    // Never opened, so the call must return quietly; an exception here would fail the test.
    dao::Database closed;
    DeleteBukken(closed, report, I, 2);
    EXPECT_EQ(treeRows(root), 1);
    EXPECT_EQ(treeRows(I), 1);
}

TEST_F(BukkenDeleteCopy, FailedDeletionReachesTheCallerAndUndoesItself)
{
    // Makes the deletion fail on a table it has to clear, with the node and the references to it
    // still at stake.
    db.execute("DROP TABLE T_JITEN");
    EXPECT_THROW(DeleteBukken(db, report, S, 9), vb::VbError);
    EXPECT_EQ(treeRows(S), 1);
    // The reference in another node's row counts as part of the deletion, so it has to be intact
    // after the failure as well.
    EXPECT_EQ(valueOf("T_TOTI", L1, "F_HYOJUN_CODE").toLong(), S);
}

TEST_F(BukkenDeleteCopy, CopyWithinTheGroupKeepsSiteRowsAndStandardLot)
{
    const std::int32_t B2 = 300, L2 = 301;
    // Both targets are placed under G1 here and under G2 in the next test. That difference alone
    // decides whether T_SIKITI rows and F_HYOJUN_CODE survive the copy.
    node(B2, "9", 3, 21, G1, G1, 0);
    node(L2, "8", 2, 22, G1, G1, 0);
    CopyBukkenData(db, report, B, db, report, B2, 3);
    EXPECT_EQ(valueOf("T_TATE", B2, "F_HYOKAGAKU").toDouble(), 1000.0);
    // The copied row gets a new key of its own, as both rows live in the same table.
    EXPECT_NE(valueOf("T_TATE", B2, "F_CODE").toLong(), valueOf("T_TATE", B, "F_CODE").toLong());
    EXPECT_EQ(rowsOf("T_SIKITI", B2), 2);
    EXPECT_EQ(rowsOf("T_KANI", B2), 1);
    EXPECT_EQ(rowsOf("T_SIKITI", B), 2);  // the source is unchanged

    CopyBukkenData(db, report, L1, db, report, L2, 2);
    EXPECT_EQ(valueOf("T_TOTI", L2, "F_HYOJUN_CODE").toLong(), S);

    // Onto itself: nothing is lost.
    CopyBukkenData(db, report, B, db, report, B, 3);
    // A copy replaces the rows of its target, so clearing the target first would empty the source
    // when both are the same node.
    EXPECT_EQ(rowsOf("T_SIKITI", B), 2);
    EXPECT_EQ(rowsOf("T_TATE", B), 1);
}

TEST_F(BukkenDeleteCopy, CopyOutOfTheGroupDropsSiteRowsStandardLotAndLots)
{
    const std::int32_t B3 = 302, L3 = 303, G3 = 304;
    node(B3, "9", 3, 21, G2, G2, 0);
    node(L3, "8", 2, 22, G2, G2, 0);
    node(G3, "3", 1, 23, root, root, -1);
    // Gives the target a site row beforehand: the 0 below then shows that old rows are cleared
    // too, not merely that none are copied.
    addRow<ClsTSikiti>(B3, {});
    CopyBukkenData(db, report, B, db, report, B3, 3);
    EXPECT_EQ(rowsOf("T_SIKITI", B3), 0);
    EXPECT_EQ(rowsOf("T_TATE", B3), 1);

    // Replaces what was there; a table without source rows is left empty.
    addRow<ClsTToti>(L3, {{ClsTToti::col("F_HYOKAGAKU"), 1.0}});
    addRow<ClsTKani>(L3, {});
    CopyBukkenData(db, report, L1, db, report, L3, 2);
    // One row, not two: the 1.0 put there before gives way to the 300.0 of the source.
    EXPECT_EQ(rowsOf("T_TOTI", L3), 1);
    EXPECT_EQ(valueOf("T_TOTI", L3, "F_HYOKAGAKU").toDouble(), 300.0);
    EXPECT_EQ(valueOf("T_TOTI", L3, "F_HYOJUN_CODE").toLong(), 0);
    EXPECT_EQ(valueOf("T_TOTI", L1, "F_HYOJUN_CODE").toLong(), S);
    EXPECT_EQ(rowsOf("T_KANI", L3), 0);

    CopyBukkenData(db, report, G2, db, report, G3, 1);
    EXPECT_EQ(rowsOf("T_KAKUTI", G3), 0);

    // The report root copies nothing.
    CopyBukkenData(db, report, root, db, report, G3, 0);
    EXPECT_EQ(rowsOf("T_HYODAI", G3), 0);
}

TEST_F(BukkenDeleteCopy, CopyIntoAnotherDatabase)
{
    dao::Database other;
    ASSERT_TRUE(OpenProjectDB(other, folder(QStringLiteral("other")), QStringLiteral("H"), true));
    const std::int32_t otherReport = CreateNewHyoka(other, QStringLiteral("H"), QStringLiteral("別"));
    // The node code is the same in both files, yet T_SIKITI is missing from the result: another
    // database counts as outside the group.
    CopyBukkenData(db, report, B, other, otherReport, B, 3);
    EXPECT_EQ(tablesWithRows(other, B), (QStringList{"T_TATE", "T_KANI"}));
    // Copies the one table that the record class names, whatever other tables the node has rows
    // in.
    CopyBukkenTable(db, report, T, other, otherReport, T, ClsTRyuboku());
    EXPECT_EQ(tablesWithRows(other, T), QStringList{"T_RYUBOKU"});
    CloseDB(other);
    EXPECT_EQ(rowsOf("T_RYUBOKU", T), 3);
}

}  // namespace
