/*
 * Gives each test a report database of its own, filled with one known tree, and helpers that add
 * nodes and rows and read values back. SetUp opens the database, creates the report, looks up its
 * root and only then builds the tree, because the rows carry the report's code and the groups
 * carry the root's. The helpers share the open handle db and the codes report and root, so they
 * work only between SetUp and TearDown. Tests name nodes by the constants and may add further rows
 * to them.
 */
#pragma once

// One report with a property tree that covers what the tree queries, sums,
// deletion and copy distinguish:
//
//   評価書 (root)
//   ├ group 1 (format 0)                     G1
//   │ ├ land 1, lot "a", standard lot S      L1
//   │ ├ unified lot 2                        U   (no T_TOTI row of its own)
//   │ │ ├ member イ 100                       I
//   │ │ │ └ item 機 (catalogue 1) 5           KI
//   │ │ ├ member ロ 200                       RO
//   │ │ └ member ハ 50, not evaluated          HA
//   │ ├ building 1 1000                      B   (site rows: L1 111, イ 222)
//   │ │ ├ annex 未登記①                       A
//   │ │ │ └ item 附属機 (catalogue 0) 30      KA
//   │ │ ├ item 機械 (catalogue 1) 70, on B    KB
//   │ │ └ item 予備 999, not evaluated         KC
//   │ ├ standard lot 標準                     S
//   │ ├ site outside the case 外, lot "a"    X
//   │ ├ land 3, lot "b'" (a quote), S, 類型 1  Q
//   │ └ unit 101 500 (site row: L1 333)      M
//   └ group 2 (format 11, forest)            G2  (lot "a": 一括価格 9999)
//     ├ standing trees 山林 (rows 0, 1, 2)    T
//     └ land 5 700                           F

#include "FolderFixture.h"

#include "db/MduDBCom.h"
#include "db/TableRecord.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTKani.h"
#include "records/ClsTKyoyo.h"
#include "records/ClsTMan.h"
#include "records/ClsTRyuboku.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

class PropertyTreeTest : public FolderTest {
protected:
    using Values = std::vector<std::pair<int, vb::Variant>>;

    // These are the F_CODE values of the nodes, written as they stand and not drawn from the
    // database. A new node needs a code that is neither used here nor given to the root, since
    // F_CODE is the table's primary key. The root is not listed because its code is known only at
    // run time.
    static constexpr std::int32_t G1 = 100, L1 = 101, U = 102, I = 103, KI = 104, RO = 105, HA = 106, B = 107,
                                  A = 108, KA = 109, KB = 110, KC = 111, S = 112, X = 113, Q = 114, M = 115,
                                  G2 = 200, T = 201, F = 202;

    void SetUp() override
    {
        // The base class comes first because folder() below relies on its set-up.
        FolderTest::SetUp();
        data = folder(QStringLiteral("data"));
        // A failed ASSERT here leaves SetUp at once; GoogleTest then skips the test body but still
        // calls TearDown.
        ASSERT_TRUE(OpenProjectDB(db, data, QStringLiteral("H"), true));
        report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("競売"));
        // A report code of 0 is taken as a failed creation.
        ASSERT_NE(report, 0);
        // The root has to be known before buildTree, which hangs both groups under it.
        root = rootCode();
        buildTree();
    }
    void TearDown() override
    {
        // Closed in the reverse order of SetUp, so the database file is no longer open when the
        // base class tidies up.
        CloseDB(db);
        FolderTest::TearDown();
    }

    // The root is the report's node of type 0, which exists once the report is created. The first
    // row is read without testing for an empty result, so this must not be called earlier.
    // buildTree uses types from 1 up and so adds no second match.
    std::int32_t rootCode()
    {
        dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 0"),
                                            {vb::Variant(report)});
        return rs.value(0).toLong();
    }

    // Adds one row to T_TREE. The parent is the node directly above and the group is the group
    // node at any depth: item 機 has parent イ but group G1. A totiType of -1 is used for kinds that
    // have no such type. By default a node belongs to lot "a", is evaluated and has format 0.
    // Nothing checks that the parent or group exists.
    void node(std::int32_t code, const QString& title, std::int16_t kind, std::int32_t row, std::int32_t parent,
              std::int32_t group, std::int16_t totiType, const QString& lot = QStringLiteral("a"),
              std::int16_t hyokaChk = 1, std::int16_t shosiki = 0)
    {
        ClsTTree n;
        // Clear puts the record into its start state, so columns not listed below keep what it
        // sets.
        n.Clear();
        const Values values{
            {ClsTTree::col("F_CODE"), vb::Variant(code)},         {ClsTTree::col("F_LINK_CODE"), vb::Variant(report)},
            {ClsTTree::col("F_TITLE"), vb::Variant(title)},       {ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(kind)},
            {ClsTTree::col("F_ROW"), vb::Variant(row)},           {ClsTTree::col("F_PARENT_NO"), vb::Variant(parent)},
            {ClsTTree::col("F_GROUP_NO"), vb::Variant(group)},    {ClsTTree::col("F_TOTI_TYPE"), vb::Variant(totiType)},
            {ClsTTree::col("F_KAKUTI_NO"), vb::Variant(lot)},     {ClsTTree::col("F_HYOKA_CHK"), vb::Variant(hyokaChk)},
            {ClsTTree::col("F_SHOSIKI_TYPE"), vb::Variant(shosiki)},
        };
        for (const auto& [col, v] : values)
            n.COLDATA(col, v);
        // The fields must be filled between addNew and update; without update the new row is not
        // stored.
        dao::Recordset rs = db.openTable(QStringLiteral("T_TREE"));
        rs.addNew();
        n.ObjToRs(rs);
        rs.update();
    }

    // Adds one row of the record's table for the node (further rows of a node too).
    template <class Rec>
    std::int32_t addRow(std::int32_t nodeCode, const Values& values)
    {
        Rec r;
        r.Clear();
        const QString table = r.TableName();
        // The code is drawn from the table just before the insert, so each further row gets its
        // own primary key.
        const std::int32_t code = GetNewCode(db, table);
        r.COLDATA(Rec::col("F_CODE"), vb::Variant(code));
        r.COLDATA(Rec::col("F_LINK_CODE"), vb::Variant(report));
        r.COLDATA(Rec::col("F_BUKKEN_CODE"), vb::Variant(nodeCode));
        // The caller's values go in last and so can replace the codes set above. Their column
        // numbers must come from col() of the same record class, because numbers from another
        // class would address other columns.
        for (const auto& [col, v] : values)
            r.COLDATA(col, v);
        dao::Recordset rs = db.openTable(table);
        rs.addNew();
        r.ObjToRs(rs);
        rs.update();
        return code;
    }

    void setHeading(const char* column, std::int16_t value)
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text and
        // must be a real column of T_HYODAI. The value and the report code are bound.
        db.execute(QStringLiteral("UPDATE T_HYODAI SET %1 = ? WHERE F_LINK_CODE = ?").arg(QLatin1String(column)),
                   {vb::Variant(value), vb::Variant(report)});
    }

    // One column of the node's first row in a table, Null when it has none.
    vb::Variant valueOf(const QString& table, std::int32_t nodeCode, const QString& column)
    {
        // "First" means the lowest F_CODE. A row whose column is Null gives the same result as no
        // row, so use countRows to tell the two apart.
        dao::Recordset rs = db.openSnapshot(
            QStringLiteral("SELECT %1 FROM %2 WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? ORDER BY F_CODE")
                .arg(column, table),
            {vb::Variant(report), vb::Variant(nodeCode)});
        return rs.eof() ? vb::Variant::null() : rs.value(0);
    }

    std::int32_t countRows(const QString& sql, const dao::Params& params)
    {
        // The query must give a row in every case, as SELECT COUNT(*) does, because there is no
        // test for an empty result.
        dao::Recordset rs = db.openSnapshot(sql, params);
        return rs.value(0).toLong();
    }

    void buildTree()
    {
        // Names for the F_BUKKEN_TYPE values used below; 0 is left out because it marks the root.
        const std::int16_t land = 2, building = 3, annex = 4, unit = 5, lotKind = 9, outside = 10, trees = 13,
                           item = 14, group = 1;
        // F_ROW runs from 2 to 20 in the order in which the tree is read from top to bottom, each
        // node before those under it. A node inserted in the middle means renumbering those after
        // it.
        node(G1, "1", group, 2, root, root, -1);
        node(L1, "1", land, 3, G1, G1, 0);
        node(U, "2", land, 4, G1, G1, 1);
        node(I, "イ", land, 5, U, G1, 2);
        node(KI, "機", item, 6, I, G1, -1);
        node(RO, "ロ", land, 7, U, G1, 2);
        // The lot has its default value but must be written out to reach the argument after it,
        // the 0 for not evaluated.
        node(HA, "ハ", land, 8, U, G1, 2, QStringLiteral("a"), 0);
        node(B, "1", building, 9, G1, G1, 0);
        node(A, "未登記①", annex, 10, B, G1, -1);
        node(KA, "附属機", item, 11, A, G1, -1);
        node(KB, "機械", item, 12, B, G1, -1);
        node(KC, "予備", item, 13, B, G1, -1, QStringLiteral("a"), 0);
        node(S, "標準", lotKind, 14, G1, G1, -1);
        node(X, "外", outside, 15, G1, G1, -1);
        // The quote in the lot name breaks any query that pastes the name into its text instead of
        // binding it.
        node(Q, "3", land, 16, G1, G1, 0, QStringLiteral("b'"));
        node(M, "101", unit, 17, G1, G1, 0);
        node(G2, "2", group, 18, root, root, -1, QStringLiteral("a"), 1, 11);
        node(T, "山林", trees, 19, G2, G2, -1);
        node(F, "5", land, 20, G2, G2, 0);

        // Column numbers for the T_TOTI rows only; the other tables look up their own below.
        const int hyoka = ClsTToti::col("F_HYOKAGAKU"), tiseki = ClsTToti::col("F_TISEKI_CALC"),
                  hyojun = ClsTToti::col("F_HYOJUN_CODE"), hyojunKakaku = ClsTToti::col("F_HYOJUN_KAKAKU"),
                  ruikei = ClsTToti::col("F_RUIKEI");
        // Amounts are chosen so that a sum tells which nodes went into it: members イ and ロ give
        // 100 + 200 = 300, and 350 would mean that ハ was added too.
        addRow<ClsTToti>(L1, {{hyoka, 300.0}, {tiseki, 150.0}, {hyojun, S}, {hyojunKakaku, 5000.0}, {ruikei, std::int16_t{0}}});
        addRow<ClsTToti>(I, {{hyoka, 100.0}, {tiseki, 10.0}});
        addRow<ClsTToti>(RO, {{hyoka, 200.0}, {tiseki, 20.0}});
        addRow<ClsTToti>(HA, {{hyoka, 50.0}, {tiseki, 5.0}});
        // Only the area is set here, so this node has a row but no amount given.
        addRow<ClsTToti>(X, {{tiseki, 7.0}});
        addRow<ClsTToti>(Q, {{hyoka, 40.0}, {tiseki, 4.0}, {hyojun, S}, {hyojunKakaku, 5000.0}, {ruikei, std::int16_t{1}}});
        addRow<ClsTToti>(F, {{hyoka, 700.0}, {tiseki, 1000.0}});
        addRow<ClsTTate>(B, {{ClsTTate::col("F_HYOKAGAKU"), 1000.0}});
        addRow<ClsTTate>(A, {{ClsTTate::col("F_HYOKAGAKU"), 60.0}});
        addRow<ClsTMan>(M, {{ClsTMan::col("F_HYOKAGAKU"), 500.0}});

        const int kyoyoHyoka = ClsTKyoyo::col("F_HYOKAGAKU"), catalogue = ClsTKyoyo::col("F_MOKUROKU_UMU_KBN");
        addRow<ClsTKyoyo>(KI, {{kyoyoHyoka, 5.0}, {catalogue, std::int16_t{1}}});
        addRow<ClsTKyoyo>(KA, {{kyoyoHyoka, 30.0}, {catalogue, std::int16_t{0}}});
        addRow<ClsTKyoyo>(KB, {{kyoyoHyoka, 70.0}, {catalogue, std::int16_t{1}}, {ClsTKyoyo::col("F_MOKU_BUKKEN_CODE"), B}});
        // The amount is far larger than its neighbours' 5, 30 and 70, so it stands out if a sum
        // takes in this unevaluated item.
        addRow<ClsTKyoyo>(KC, {{kyoyoHyoka, 999.0}, {catalogue, std::int16_t{1}}});

        const int sansho = ClsTSikiti::col("F_SANSHO_BUKKEN_CODE"), siteRow = ClsTSikiti::col("F_ROW"),
                  site = ClsTSikiti::col("F_SIKITI_KAKAKU");
        // The sansho column holds the code of another node. L1 is referred to by both B and M, so
        // deleting or copying nodes has to deal with references from elsewhere in the tree.
        addRow<ClsTSikiti>(B, {{siteRow, 1}, {sansho, L1}, {site, 111.0}, {ClsTSikiti::col("F_HYOJUN_CODE"), S},
                               {ClsTSikiti::col("F_HYOJUN_KAKAKU"), 5000.0}});
        addRow<ClsTSikiti>(B, {{siteRow, 2}, {sansho, I}, {site, 222.0}});
        addRow<ClsTSikiti>(M, {{siteRow, 1}, {sansho, L1}, {site, 333.0}});

        // The apostrophe in the title serves the same purpose as the one in lot "b'".
        addRow<ClsTGroup>(G1, {{ClsTGroup::col("F_MANSION_TITLE"), QStringLiteral("グランド'館")},
                               {ClsTGroup::col("F_IKKATU_KAKAKU"), 1000.0}});
        // Nodes of both groups use lot "a", but only G2 has a T_KAKUTI row for it, so 9999 turning
        // up for group 1 shows a lookup that ignored the group.
        addRow<ClsTKakuti>(G2, {{ClsTKakuti::col("F_KAKUTI_NO"), QStringLiteral("a")},
                                {ClsTKakuti::col("F_IKKATU_KAKAKU"), 9999.0}, {ClsTKakuti::col("F_HYOJUN_CODE"), S}});
        // The rows hold 10, 20, 30 and 11, 22, 33, so the sums are 60 and 66 and reading only one
        // row gives a different figure.
        for (int row = 0; row < 3; ++row)
            addRow<ClsTRyuboku>(T, {{ClsTRyuboku::col("F_ROW"), row},
                                    {ClsTRyuboku::col("F_HYOKAGAKU"), 10.0 * (row + 1)},
                                    {ClsTRyuboku::col("F_IKKATU_KAKAKU"), 11.0 * (row + 1)}});
        // The product of the three rates is 1.05 × 1.0 × 0.98 = 1.029.
        addRow<ClsTKani>(M, {{ClsTKani::col("F_KAISO_RITU"), 1.05}, {ClsTKani::col("F_ITI_RITU"), 1.0},
                             {ClsTKani::col("F_HINTO_RITU"), 0.98}});
        // A row with nothing but its codes set, which is a different case from a node without a
        // row.
        addRow<ClsTKani>(B, {});
    }

    QString data;
    dao::Database db;
    // Both codes are 0 until SetUp fills them in.
    std::int32_t report = 0;
    std::int32_t root = 0;
};
