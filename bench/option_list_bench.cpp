// Times ReadOptionList for every node of a 300-node report whose option rows
// sit at the root only, so each node walks up to the root (buildings carry
// annexes with shared-use items, four levels below the root). Every screen
// and print run builds such a set when it loads. Prints the figures; asserts
// nothing.
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/OptionRows.h"
#include "document/ProjectDB.h"
#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "records/ClsTTree.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// The total includes the root that comes with the new report.
constexpr int kOptionBenchNodes = 300;
constexpr int kOptionBenchGroups = 10;

template <class F>
double optionBenchMillis(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The order of nodes matters: the root is pushed first and the first group second, and the filling
// loop below relies on nodes[1] being that group.
struct OptionBenchTree {
    std::int32_t report = 0;
    std::int32_t root = 0;
    std::vector<std::int32_t> nodes;
};

// Creates the report, adds the tree below its root in one transaction, and then stores option
// settings for the root alone. Returns the codes the timed loop walks over.
OptionBenchTree writeOptionBenchTree(dao::Database& db)
{
    OptionBenchTree t;
    t.report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("速度"));
    // A new report already has its root row, the one of type 0. Its code is needed before anything
    // can be attached below it.
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ? AND F_BUKKEN_TYPE = 0"),
                                        {vb::Variant(t.report)});
    t.root = rs.value(0).toLong();
    t.nodes.push_back(t.root);

    dao::Transaction tx(db);
    dao::Recordset tree = db.openTable(QStringLiteral("T_TREE"));
    // Both counters are raised before use, so the first added node gets code 1001 and row 2.
    std::int32_t code = 1000, row = 1;
    // Writes one row, notes its code in t.nodes and returns that code, so the caller can pass it
    // as the parent of the next level.
    auto add = [&](std::int16_t kind, std::int32_t parent, std::int32_t group) {
        ClsTTree n;
        n.Clear();
        n.COLDATA(ClsTTree::col("F_CODE"), vb::Variant(++code));
        n.COLDATA(ClsTTree::col("F_LINK_CODE"), vb::Variant(t.report));
        n.COLDATA(ClsTTree::col("F_TITLE"), vb::Variant(QString::number(code)));
        n.COLDATA(ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(kind));
        n.COLDATA(ClsTTree::col("F_ROW"), vb::Variant(++row));
        n.COLDATA(ClsTTree::col("F_PARENT_NO"), vb::Variant(parent));
        n.COLDATA(ClsTTree::col("F_GROUP_NO"), vb::Variant(group));
        tree.addNew();
        n.ObjToRs(tree);
        tree.update();
        t.nodes.push_back(code);
        return code;
    };
    // The root is left out of the share: (300 - 1) / 10 = 29 nodes per group, the group row
    // included.
    const int perGroup = (kOptionBenchNodes - 1) / kOptionBenchGroups;
    for (int g = 0; g < kOptionBenchGroups; ++g) {
        const std::int32_t group = add(1, t.root, t.root);
        // used starts at 1 for the group row, and each pass adds a chain of three. With 29 per
        // group it runs from 1 to 25, nine passes, so a group holds 1 + 27 = 28 nodes; at 28
        // another chain would go past the share.
        for (int used = 1; used + 3 <= perGroup; used += 3) {
            const std::int32_t building = add(3, group, group);
            const std::int32_t annex = add(4, building, group);
            add(14, annex, group);
        }
    }
    // Rounding leaves the tree short: the root and ten groups of 28 make 281 nodes, so this adds
    // 19 more directly under the first group to reach 300.
    while (t.nodes.size() < static_cast<std::size_t>(kOptionBenchNodes))
        add(2, t.nodes[1], t.nodes[1]);
    tx.commit();

    clsOption atRoot;
    // One setting is given a known value, so that the timed loop has something to read back and
    // add up.
    atRoot.Keta(1, 4);
    WriteOptionList(atRoot, db, t.report, t.root, true);
    return t;
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("option_list_bench: no temporary folder\n");
        return 1;
    }
    try {
        dao::Database db;
        if (!OpenProjectDB(db, dir.filePath(QStringLiteral("data")) + QLatin1Char('/'), QStringLiteral("H"), true)) {
            std::printf("option_list_bench: the report database was not opened\n");
            return 1;
        }
        const OptionBenchTree t = writeOptionBenchTree(db);
        long long check = 0;
        // One object is refilled for every node, so constructing it is not part of the time.
        clsOption option;
        const double all = optionBenchMillis([&] {
            for (std::int32_t node : t.nodes) {
                ReadOptionList(option, db, t.report, node);
                // Adding the value up uses the result of each read and gives a figure to compare
                // between runs: if all 300 nodes read back the 4 set at the root, check is 1200.
                check += option.Keta(1);
            }
        });
        std::printf("option_list_bench: %zu nodes, settings at the root\n", t.nodes.size());
        std::printf("  ReadOptionList, every node: %8.2f ms (%.3f ms per node, check %lld)\n", all,
                    all / static_cast<double>(t.nodes.size()), check);
        CloseDB(db);
    } catch (const vb::VbError& e) {
        // A database error from opening, building or reading ends up here and turns into exit code
        // 1.
        std::printf("option_list_bench: error %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
