/*
 * Checks the lookups, counts, lists and record readers that work on the property tree, using the
 * fixture's report as known data. Functions that climb from a node to its parent, group or topmost
 * property are tested beside those that count or list what lies below it. Some tests alter or drop
 * tables midway, so their later checks hold only after the earlier steps. Particular attention
 * goes to what comes back when a node, row, table or open database is missing, since that differs
 * from function to function.
 */
#include "PropertyTreeFixture.h"

#include "document/BukkenRecord.h"
#include "document/TreeQueries.h"
#include "document/MokurokuCounter.h"
#include "platform/vb/VbError.h"

namespace {

using TreeQueries = PropertyTreeTest;

TEST_F(TreeQueries, LookupsFollowTheStoredColumns)
{
    // An unknown node gives -1 here because 0 is a real kind, that of the root. The two lookups
    // after it give 0 instead.
    EXPECT_EQ(GetBukkenType(db, report, A), 4);
    EXPECT_EQ(GetBukkenType(db, report, 999), -1);
    EXPECT_EQ(GetBukkenType(db, report + 1, A), -1);  // another report's node
    EXPECT_EQ(GetShosikiType(db, G2), 11);
    EXPECT_EQ(GetShosikiType(db, 999), 0);
    EXPECT_EQ(GetTotiType(db, U), 1);
    EXPECT_EQ(GetTotiType(db, 999), 0);

    // The root is its own parent, and node code 0 stands for it. As a result, 0 means that nothing
    // was found, as for node 999 or report 0.
    EXPECT_EQ(GetParentNo(db, report, root), root);
    EXPECT_EQ(GetParentNo(db, report, 0), root);
    EXPECT_EQ(GetParentNo(db, report, I), U);
    EXPECT_EQ(GetParentNo(db, report, 999), 0);
    EXPECT_EQ(GetParentNo(db, 0, I), 0);
    EXPECT_EQ(GetGroupNo(db, report, 0), root);
    EXPECT_EQ(GetGroupNo(db, report, G1), root);
    EXPECT_EQ(GetGroupNo(db, report, I), G1);
    EXPECT_EQ(GetGroupNo(db, report, 999), 0);

    EXPECT_EQ(GetTopBukken(db, report, KA), B);  // through the annex
    EXPECT_EQ(GetTopBukken(db, report, KI), I);
    EXPECT_EQ(GetTopBukken(db, report, I), U);
    EXPECT_EQ(GetTopBukken(db, report, L1), root);
    EXPECT_EQ(GetTopBukken(db, report, root), root);

    EXPECT_EQ(GetFirstBukkenCode(db, report), G1);
    EXPECT_EQ(GetFirstBukkenCode(db, report + 1), 0);
    EXPECT_EQ(GetChildCount(db, report, B, 14), 2);
    EXPECT_EQ(GetChildCount(db, report, U, 2), 3);
    EXPECT_EQ(GetChildCount(db, report, 0, 14), 1);  // the root itself
    // With kind -1 the stored F_CHILDREN is returned, not a count of the rows: B keeps its real
    // children but answers 7.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_CHILDREN = 7 WHERE F_CODE = ?"), {vb::Variant(B)});
    EXPECT_EQ(GetChildCount(db, report, B, -1), 7);

    dao::Database closed;
    EXPECT_EQ(GetBukkenType(closed, report, A), -1);
    EXPECT_EQ(GetParentNo(closed, report, A), 0);
    EXPECT_EQ(GetBukkenNo(closed, A), QString());
}

TEST_F(TreeQueries, NumberTextsAndLabels)
{
    // A member's number is its parent's number, a hyphen and its own; the third argument true asks
    // for its own part alone.
    EXPECT_EQ(GetBukkenNo(db, I), QStringLiteral("2-イ"));
    EXPECT_EQ(GetBukkenNo(db, I, true), QStringLiteral("イ"));
    EXPECT_EQ(GetBukkenNo(db, A), QStringLiteral("1-未登記①"));
    EXPECT_EQ(GetBukkenNo(db, L1), QStringLiteral("1"));
    EXPECT_EQ(GetBukkenNo(db, 999), QString());
    EXPECT_EQ(GetBukkenNo(db, 0), QString());

    // The full number is that of the property the item belongs to: KB takes it from the building,
    // KA from the annex.
    EXPECT_EQ(GetBukkenFullNo(db, KB), QStringLiteral("1"));
    EXPECT_EQ(GetBukkenFullNo(db, KA), QStringLiteral("1-未登記①"));
    EXPECT_EQ(GetBukkenFullNo(db, KA, true), QStringLiteral("未登記①"));
    EXPECT_EQ(GetBukkenFullNo(db, KI), QStringLiteral("2"));  // under a member lot: the unified lot
    EXPECT_EQ(GetBukkenFullNo(db, 999), QString());

    const struct {
        std::int16_t kengai;
        const char* label;
    } headings[] = {{1, "目的外土地"}, {2, "申立外土地"}, {0, "件外敷地"}, {3, "件外敷地"}};
    for (const auto& h : headings) {
        setHeading("F_KENGAI_CHK", h.kengai);
        EXPECT_EQ(GetBukkenKindLabel(db, report, 10), QString::fromUtf8(h.label)) << h.kengai;
    }
    EXPECT_EQ(GetBukkenKindLabel(db, report + 1, 10), QStringLiteral("件外敷地"));  // no heading
    // The loop leaves F_KENGAI_CHK at 3, so the wording for kind 15 does not come from the
    // heading. The last argument decides whether 土地 is added.
    EXPECT_EQ(GetBukkenKindLabel(db, report, 15, true), QStringLiteral("申立外土地"));
    EXPECT_EQ(GetBukkenKindLabel(db, report, 15, false), QStringLiteral("申立外"));
    EXPECT_EQ(GetBukkenKindLabel(db, report, 5), QStringLiteral("ﾏﾝｼｮﾝ"));
    EXPECT_EQ(GetBukkenKindLabel(db, report, 7), QString());

    // The match is exact: half-width ﾏﾝｼｮﾝ gives 5, full-width マンション gives 0. Labels do not all
    // lead back to their kind either: 申立外土地, also printed for kind 15, gives 10.
    const struct {
        const char* label;
        std::int32_t kind;
    } codes[] = {{"一棟", 1}, {"ﾏﾝｼｮﾝ", 5}, {"マンション", 0}, {"供用", 14}, {"申立外", 15},
                 {"申立外土地", 10}, {"目的外土地", 10}, {"ﾏﾝｼｮﾝ敷地符号", 12}, {"立木", 13}, {"", 0}};
    for (const auto& c : codes)
        EXPECT_EQ(GetBukkenTypeCode(QString::fromUtf8(c.label)), c.kind) << c.label;
}

TEST_F(TreeQueries, GroupAndMansionTitles)
{
    EXPECT_EQ(GetGroupTitle(db, report, G2), QStringLiteral("2"));
    db.execute(QStringLiteral("UPDATE T_TREE SET F_HYOKA_CHK = 0 WHERE F_CODE = ?"), {vb::Variant(G2)});
    EXPECT_EQ(GetGroupTitle(db, report, G1), QString());

    EXPECT_EQ(GetMansionTitle(db, report, M), QStringLiteral("グランド'館"));
    EXPECT_EQ(GetMansionTitle(db, report, F), QString());  // group 2 has no T_GROUP row
    EXPECT_EQ(GetMansionTitle(db, 0, M), QString());
    // A missing group row is an ordinary empty answer, not an error to be shown.
    EXPECT_EQ(boxes.count(), 0);
}

// The report's root, once found, is read by its code; a root that is no
// longer one (its report deleted, the file another) is looked for again.
TEST_F(TreeQueries, TheRootFoundBeforeIsCheckedBeforeItIsTaken)
{
    EXPECT_EQ(GetGroupNo(db, report, 0), root);
    EXPECT_EQ(GetGroupNo(db, report, 0), root);
    // These two updates hand the root's kind, 0, from the old root to G2. If the remembered code
    // were taken without a check, the old root would still come back.
    db.execute(QStringLiteral("UPDATE T_TREE SET F_BUKKEN_TYPE = 1 WHERE F_CODE = ?"), {vb::Variant(root)});
    db.execute(QStringLiteral("UPDATE T_TREE SET F_BUKKEN_TYPE = 0 WHERE F_CODE = ?"), {vb::Variant(G2)});
    EXPECT_EQ(GetGroupNo(db, report, 0), G2);
    EXPECT_EQ(GetParentNo(db, report, 0), G2);
    db.execute(QStringLiteral("DELETE FROM T_TREE WHERE F_CODE = ?"), {vb::Variant(G2)});
    EXPECT_EQ(GetGroupNo(db, report, 0), 0);
}

TEST_F(TreeQueries, CountsOverTheTree)
{
    // For the kind, -1 means any; 0 as the group or as the report leaves that condition out.
    EXPECT_EQ(CountBukken(db, G1, 2, QString(), 0), 6);
    EXPECT_EQ(CountBukken(db, G1, -1, QStringLiteral("b'"), 0), 1);  // a quote is data like any other
    EXPECT_EQ(CountBukken(db, 0, 14, QString(), report), 4);
    EXPECT_EQ(CountBukken(db, 0, -1, QString(), 0), 20);  // every report
    EXPECT_EQ(CountTotiTateMan(db, report), 7 + 1 + 1);
    EXPECT_EQ(CountGroupShosiki(db, report), 2);
    EXPECT_EQ(CountGroupShosiki(db, report + 1), 0);
    EXPECT_EQ(CountTotiInKakuti(db, report, G1, QStringLiteral("a")), 6.0);  // L1, イ, ロ, ハ, B, M; not U
    EXPECT_EQ(CountTotiInKakuti(db, report, G1, QStringLiteral("b'")), 1.0);
    EXPECT_EQ(CountTotiInKakuti(db, report, 999, QStringLiteral("a")), 0.0);

    EXPECT_EQ(CountMokurokuBukken(db, report, B, -1, false), 2);  // KB and KC, not the annex's
    // True also goes down into the annex and adds KA, so 2 becomes 3. The flag before it splits
    // the same three into 2 for flag 1 and 1 for flag 0, while -1 takes both.
    EXPECT_EQ(CountMokurokuBukken(db, report, B, -1, true), 3);
    EXPECT_EQ(CountMokurokuBukken(db, report, B, 1, true), 2);
    EXPECT_EQ(CountMokurokuBukken(db, report, B, 0, true), 1);
    EXPECT_EQ(CountMokurokuBukken(db, report, U, -1, false), 1);  // member lots are always entered
    EXPECT_EQ(CountMokurokuBukken(db, report, B, -1, false, QStringLiteral("F_HYOKA_CHK = ?"),
                                  {vb::Variant(std::int16_t{1})}),
              1);
    EXPECT_EQ(CountMokurokuBukken(db, report, 999, -1, true), 0);
    // Many parents counted from one read of the tree count alike.
    MokurokuCounter counter(db, report);
    // Five parents with three flags make 15 comparisons. Node 999 is among them so that an unknown
    // parent is covered too.
    for (const std::int32_t parent : {B, U, L1, G1, 999})
        for (const std::int32_t flag : {-1, 0, 1})
            EXPECT_EQ(counter.count(parent, flag), CountMokurokuBukken(db, report, parent, flag, true))
                << parent << " " << flag;
    // The raising form counts alike.
    EXPECT_EQ(CountMokurokuBukkenRaising(db, report, B, 0, true), 1);
    EXPECT_EQ(CountMokurokuBukkenRaising(db, report, B, -1, false), 2);
}

TEST_F(TreeQueries, ListsJoinNumberTexts)
{
    EXPECT_EQ(ListGroupBukkenNo(db, report, G1), QStringLiteral("2-イ,1-未登記①,1"));
    EXPECT_EQ(ListGroupBukkenNo(db, report, G2), QString());
    // The list leaves out 2-ハ, although CountTotiInKakuti counts ハ for this same area.
    EXPECT_EQ(ListKakutiBukken(db, report, G1, QStringLiteral("a"), -1), QStringLiteral("1,2-イ,2-ロ,外"));
    EXPECT_EQ(ListKakutiBukken(db, report, G1, QStringLiteral("a"), 3), QStringLiteral("1"));
    EXPECT_EQ(ListKakutiBukken(db, report, G1, QStringLiteral("b'"), -1), QStringLiteral("3"));
    // This list holds node codes, not the number texts that the other lists give.
    EXPECT_EQ(ListSanshoBukken(db, report, B), QStringLiteral("%1,%2").arg(L1).arg(I));
    EXPECT_EQ(ListSanshoBukken(db, report, L1), QString());

    // With false the unified lot appears as 2; with true its members 2-イ and 2-ロ stand in its
    // place.
    EXPECT_EQ(ListHyojunTiti(db, report, G1, -1, false, 0, 0), QStringLiteral("1,2,1,3,101"));
    EXPECT_EQ(ListHyojunTiti(db, report, G1, -1, true, 0, 0), QStringLiteral("1,2-イ,2-ロ,1,3,101"));
    EXPECT_EQ(ListHyojunTiti(db, report, G1, 2, true, 0, 0), QStringLiteral("1,2-イ,2-ロ,3"));
    EXPECT_EQ(ListHyojunTiti(db, report, G1, 10, true, 0, 0), QStringLiteral("外"));
    // Compared with the standard lot: class 0 and 2 leave out 類型 1, class 1 takes only it.
    EXPECT_EQ(ListHyojunTiti(db, report, G1, -1, true, 0, S), QStringLiteral("1"));
    EXPECT_EQ(ListHyojunTiti(db, report, G1, -1, true, 2, S), QStringLiteral("1"));
    EXPECT_EQ(ListHyojunTiti(db, report, G1, -1, true, 1, S), QStringLiteral("3"));
    // A class outside 0 to 2 does not filter by type, so the result joins the two lists above: 1
    // and 3.
    EXPECT_EQ(ListHyojunTiti(db, report, G1, -1, true, 5, S), QStringLiteral("1,3"));
    EXPECT_EQ(ListHyojunTiti(db, report, 999, -1, false, 0, 0), QString());
}

// Three policies are told apart by the running number of message boxes: show a box and return an
// empty or zero answer, throw to the caller, or return empty in silence. The count goes to 1, then
// 2, and stays there.
TEST_F(TreeQueries, FailuresFollowEachQuerysPolicy)
{
    db.execute(QStringLiteral("DROP TABLE T_SIKITI"));
    EXPECT_EQ(ListSanshoBukken(db, report, B), QString());
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("エラー番号："))) << boxes.last().text.toStdString();

    db.execute(QStringLiteral("DROP TABLE T_KYOYO"));
    EXPECT_EQ(CountMokurokuBukken(db, report, B, 1, false), 0);
    EXPECT_EQ(boxes.count(), 2);
    // The print run's form passes the failure on and shows nothing.
    EXPECT_THROW(CountMokurokuBukkenRaising(db, report, B, 1, true), vb::VbError);
    EXPECT_EQ(boxes.count(), 2);

    // Dropped last, because the failures above must come from T_SIKITI and T_KYOYO alone.
    db.execute(QStringLiteral("DROP TABLE T_TREE"));
    EXPECT_THROW(GetBukkenType(db, report, A), vb::VbError);
    EXPECT_THROW(CountBukken(db, G1, -1, QString(), 0), vb::VbError);
    EXPECT_EQ(GetBukkenNo(db, A), QString());  // swallowed
    EXPECT_EQ(GetGroupTitle(db, report, G1), QString());
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(TreeQueries, RecordReaderMapsKindToTable)
{
    std::unique_ptr<TableRecord> rec;
    // ASSERT rather than EXPECT, because the next lines use the record and a failed read could
    // leave the pointer null.
    ASSERT_TRUE(ReadBukkenRec(db, 4, report, A, rec));
    EXPECT_EQ(rec->TableName(), QStringLiteral("T_TATE"));
    EXPECT_EQ(rec->COLDATA("F_HYOKAGAKU").toDouble(), 60.0);
    ASSERT_TRUE(ReadBukkenRec(db, 10, report, X, rec));
    EXPECT_EQ(rec->TableName(), QStringLiteral("T_TOTI"));

    // A caller's record is replaced, not filled.
    TableRecord* old = rec.get();
    ASSERT_TRUE(ReadBukkenRec(db, 2, report, L1, rec));
    // The old record has been released by now, so its address is only compared and must not be
    // followed.
    EXPECT_NE(rec.get(), old);

    // No row: false and a cleared record with the declared defaults.
    EXPECT_FALSE(ReadBukkenRec(db, 2, report, U, rec));
    EXPECT_EQ(rec->TableName(), QStringLiteral("T_TOTI"));
    EXPECT_EQ(rec->COLDATA("F_HYOKAGAKU").toDouble(), 0.0);
    EXPECT_EQ(rec->COLDATA("F_KOBETU_RITU").toDouble(), 1.0);

    // Standing trees: the main row by condition.
    ASSERT_TRUE(ReadBukkenRec(db, 13, report, T, rec, QStringLiteral("F_ROW = 0")));
    EXPECT_EQ(rec->COLDATA("F_HYOKAGAKU").toDouble(), 10.0);
    ASSERT_TRUE(ReadBukkenRec(db, 13, report, T, rec, QStringLiteral("F_ROW = ?"), {vb::Variant(2)}));
    EXPECT_EQ(rec->COLDATA("F_HYOKAGAKU").toDouble(), 30.0);
    EXPECT_FALSE(ReadBukkenRec(db, 13, report, T, rec, QStringLiteral("F_ROW = 5")));

    // A kind without a table reads the caller's own record, or nothing.
    std::unique_ptr<TableRecord> own = std::make_unique<ClsTMan>();
    // Kind 7 names no table, so the type of the record passed in decides which one is read; here
    // that is the mansion's. With a null pointer and kind 8 there is nothing to read into, and it
    // stays null.
    ASSERT_TRUE(ReadBukkenRec(db, 7, report, M, own));
    EXPECT_EQ(own->COLDATA("F_HYOKAGAKU").toDouble(), 500.0);
    std::unique_ptr<TableRecord> none;
    EXPECT_FALSE(ReadBukkenRec(db, 8, report, M, none));
    EXPECT_EQ(none, nullptr);

    // An unopened database leaves the record alone.
    dao::Database closed;
    TableRecord* kept = own.get();
    EXPECT_FALSE(ReadBukkenRec(closed, 2, report, L1, own));
    EXPECT_EQ(own.get(), kept);

    EXPECT_EQ(GetBukkenField(db, report, M, QStringLiteral("F_HYOKAGAKU")).toDouble(), 500.0);
    // An unknown node, a node without a row and an empty column name give the same empty text, so
    // a caller cannot tell them apart.
    EXPECT_EQ(GetBukkenField(db, report, 999, QStringLiteral("F_HYOKAGAKU")), vb::Variant(QString()));
    EXPECT_EQ(GetBukkenField(db, report, U, QStringLiteral("F_HYOKAGAKU")), vb::Variant(QString()));
    EXPECT_EQ(GetBukkenField(db, report, M, QString()), vb::Variant(QString()));

    ClsTHyodai heading;
    EXPECT_TRUE(ReadHyodai(db, report, heading));
    EXPECT_FALSE(ReadHyodai(db, report + 1, heading));
    // The flag is still 1 after the failed read, which agrees with IsTotenConv treating a missing
    // heading as conversion on.
    EXPECT_EQ(heading.COLDATA("F_TOTEN_CHK").toDouble(), 1.0);
}

}  // namespace

namespace {

// The row a save writes into: the stored one; for a node of the tree without
// one, its first row; nothing for a node the tree no longer holds (another
// machine took it out) nor for a kind without a table.
TEST_F(TreeQueries, RowToWriteIsTheStoredOrTheFirstRow)
{
    // Starts as true so that the false checked below must have been set by the call.
    bool added = true;
    std::unique_ptr<TableRecord> rec = BukkenRowToWrite(db, 3, report, B, &added);
    ASSERT_NE(rec, nullptr);
    EXPECT_FALSE(added);
    EXPECT_EQ(rec->COLDATA("F_HYOKAGAKU").toDouble(), 1000.0);

    rec = BukkenRowToWrite(db, 2, report, U, &added);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(added);
    EXPECT_EQ(rec->TableName(), QStringLiteral("T_TOTI"));
    EXPECT_EQ(rec->COLDATA("F_KOBETU_RITU").toDouble(), 1.0);
    // A first land row starts this rate at 0, whereas the first building row below starts it at 1.
    // The starting values belong to the table, not to the column name.
    EXPECT_EQ(rec->COLDATA("F_SENYU_RITU").toDouble(), 0.0);

    // The node stays in the tree and loses only its row, so a first row is prepared again instead
    // of nothing being returned.
    db.execute("DELETE FROM T_TATE WHERE F_BUKKEN_CODE = ?", {vb::Variant(B)});
    rec = BukkenRowToWrite(db, 3, report, B, &added);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(added);
    for (const char* rate : {"F_SIJO_RITU", "F_QUELBO_RITU", "F_SENYU_RITU", "F_KOJO_RITU"})
        EXPECT_EQ(rec->COLDATA(rate).toDouble(), 1.0) << rate;
    EXPECT_EQ(rec->COLDATA("F_HYOKAGAKU").toDouble(), 0.0);

    EXPECT_EQ(BukkenRowToWrite(db, 2, report, 999, &added), nullptr);
    // The flag was true from the call before, so it is reset even when no row is returned.
    EXPECT_FALSE(added);
    EXPECT_EQ(BukkenRowToWrite(db, 8, report, M), nullptr);
}

}  // namespace
