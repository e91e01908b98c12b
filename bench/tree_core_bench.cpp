// Times the per-node tree queries that the printer and the value screens call:
// GetBukkenNo for every node, ListHyojunTiti and SumGroupHyokagaku for every
// group of a 300-node report (10 groups of lands, unified lots with members,
// buildings with annexes and shared-use items). Prints the figures; asserts nothing.
#include "BenchTiming.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "document/TreeSums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Counts the root and the group nodes as well as the properties.
constexpr int kNodes = 300;
constexpr int kGroups = 10;

// The root is the first entry of nodes. Group codes stand in both lists, so a pass over nodes
// visits the groups too.
struct BenchTree {
    std::int32_t report = 0;
    std::vector<std::int32_t> nodes;
    std::vector<std::int32_t> groups;
};

// Writes the tree: each group holds repeating runs of a land, a unified lot
// with two members, and a building with an annex and a shared-use item.
BenchTree writeBenchTree(dao::Database& db)
{
    BenchTree t;
    t.report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("速度"));
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ?"),
                                        {vb::Variant(t.report)});
    // Relies on CreateNewHyoka having written a tree row for the new report; its code becomes the
    // parent of the groups.
    const std::int32_t root = rs.value(0).toLong();
    t.nodes.push_back(root);

    dao::Transaction tx(db);
    // One recordset stays open for all the inserts, and one transaction holds them.
    dao::Recordset tree = db.openTable(QStringLiteral("T_TREE"));
    // Both are raised before use, so the first node written has code 1001 and row 2.
    std::int32_t code = 1000, row = 1;
    // Writes the node and, for some kinds, its value row, then returns the new code so that the
    // caller can hang children on it.
    auto add = [&](const QString& title, std::int16_t kind, std::int32_t parent, std::int32_t group,
                   std::int16_t totiType) {
        ClsTTree n;
        n.Clear();
        n.COLDATA(ClsTTree::col("F_CODE"), vb::Variant(++code));
        n.COLDATA(ClsTTree::col("F_LINK_CODE"), vb::Variant(t.report));
        n.COLDATA(ClsTTree::col("F_TITLE"), vb::Variant(title));
        n.COLDATA(ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(kind));
        n.COLDATA(ClsTTree::col("F_ROW"), vb::Variant(++row));
        n.COLDATA(ClsTTree::col("F_PARENT_NO"), vb::Variant(parent));
        n.COLDATA(ClsTTree::col("F_GROUP_NO"), vb::Variant(group));
        n.COLDATA(ClsTTree::col("F_TOTI_TYPE"), vb::Variant(totiType));
        tree.addNew();
        n.ObjToRs(tree);
        tree.update();
        t.nodes.push_back(code);
        // Kind 2 gets a land value and kinds 3 and 4 a building value, worked out from the code:
        // land 1003 gets 100300, building 1005 gets 10050. The other kinds have no value row.
        if (kind == 2) {
            ClsTToti land;
            land.Clear();
            land.COLDATA(ClsTToti::col("F_HYOKAGAKU"), vb::Variant(100.0 * code));
            land.WriteLinkRow(db, {vb::Variant(t.report), vb::Variant(code)});
        } else if (kind == 3 || kind == 4) {
            ClsTTate building;
            building.Clear();
            building.COLDATA(ClsTTate::col("F_HYOKAGAKU"), vb::Variant(10.0 * code));
            building.WriteLinkRow(db, {vb::Variant(t.report), vb::Variant(code)});
        }
        return code;
    };
    // With 300 nodes and 10 groups this is 299 / 10 = 29 nodes a group, the group node included.
    const int perGroup = (kNodes - 1) / kGroups;
    for (int g = 0; g < kGroups; ++g) {
        const std::int32_t group = add(QString::number(g + 1), 1, root, root, -1);
        t.groups.push_back(group);
        int used = 1, n = 0;
        // Three rounds add 3, 3 and 1 nodes, so used goes 1, 8, 15, 22, 29 and stops exactly at
        // the limit after 12 rounds. With other sizes the last round may pass the limit by up to
        // two.
        while (used < perGroup) {
            const QString no = QString::number(++n);
            switch (n % 3) {
            case 0:
                add(no, 2, group, group, 0);
                used += 1;
                break;
            case 1: {
                // The two members have the lot as parent but keep the group's code in F_GROUP_NO,
                // so a search by group finds them beside the lot.
                const std::int32_t lot = add(no, 2, group, group, 1);
                add(QStringLiteral("イ"), 2, lot, group, 2);
                add(QStringLiteral("ロ"), 2, lot, group, 2);
                used += 3;
                break;
            }
            default: {
                // A chain three deep: the annex hangs on the building and the item on the annex,
                // all under the same group code.
                const std::int32_t b = add(no, 3, group, group, 0);
                const std::int32_t annex = add(QStringLiteral("未登記①"), 4, b, group, -1);
                add(QStringLiteral("機械"), 14, annex, group, -1);
                used += 3;
            }
            }
        }
    }
    // The groups make 10 times 29 nodes, 291 with the root, so this adds nine lands to the last
    // group. It adds none if the groups already reach kNodes.
    for (int n = 1; t.nodes.size() < static_cast<std::size_t>(kNodes); ++n)
        add(QStringLiteral("追%1").arg(n), 2, t.groups.back(), t.groups.back(), 0);
    tx.commit();
    return t;
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("tree_core_bench: no temporary folder\n");
        return 1;
    }
    try {
        dao::Database db;
        if (!OpenProjectDB(db, dir.filePath(QStringLiteral("data")) + QLatin1Char('/'), QStringLiteral("H"), true)) {
            std::printf("tree_core_bench: the report database was not opened\n");
            return 1;
        }
        const BenchTree t = writeBenchTree(db);
        // The lengths of the results of both GetBukkenNo and ListHyojunTiti go in here and are
        // printed, so the timed calls have a visible result.
        qsizetype chars = 0;
        const double numbers = millis([&] {
            for (std::int32_t node : t.nodes)
                chars += GetBukkenNo(db, node).size();
        });
        const double lists = millis([&] {
            for (std::int32_t group : t.groups)
                chars += ListHyojunTiti(db, t.report, group, -1, false, 0, 0).size();
        });
        double total = 0;
        const double sums = millis([&] {
            for (std::int32_t group : t.groups)
                total += SumGroupHyokagaku(db, t.report, group, QStringLiteral("a"), QStringLiteral("F_HYOKAGAKU"), false);
        });
        std::printf("tree_core_bench: %zu nodes, %zu groups\n", t.nodes.size(), t.groups.size());
        // The average is over nodes.size(), root and groups included: 6 ms in all would show as
        // 0.020 ms per node.
        std::printf("  GetBukkenNo, every node:        %8.2f ms (%.3f ms per node)\n", numbers,
                    numbers / static_cast<double>(t.nodes.size()));
        std::printf("  ListHyojunTiti, every group:    %8.2f ms\n", lists);
        std::printf("  SumGroupHyokagaku, every group: %8.2f ms (total %.0f, %lld characters)\n", sums, total,
                    static_cast<long long>(chars));
        CloseDB(db);
    } catch (const vb::VbError& e) {
        std::printf("tree_core_bench: error %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
