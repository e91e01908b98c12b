// Times what the tree window does at every open of a report with a group:
// loading a 300-node property tree from T_TREE (with its step nodes) and
// writing the whole tree back in one transaction. Prints the figures; asserts nothing.
#include "BenchTiming.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "shell/PropertyTreeModel.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kNodes = 300;
constexpr int kGroups = 10;

// Ten groups of lands with member lots and buildings with shared-use items.
std::int32_t writeTree(dao::Database& db)
{
    const std::int32_t report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("速度"));
    // Read before any insert, so the report holds only what CreateNewHyoka put there, and the
    // first row serves as the root.
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_CODE FROM T_TREE WHERE F_LINK_CODE = ?"),
                                        {vb::Variant(report)});
    const std::int32_t root = rs.value(0).toLong();
    dao::Transaction tx(db);
    // count starts at 1 for the root. code and row are raised before use, so the first insert gets
    // code 1001 and row 2.
    std::int32_t code = 1000, row = 1, count = 1;
    // Inserts one row and returns its code for use as a parent. Only the groups pass a format;
    // every other row is stored with 0.
    auto add = [&](const QString& title, std::int16_t kind, std::int32_t parent, std::int16_t format = 0) {
        // Seven values are bound in column order; F_HYOKA_CHK is the literal 1 in the statement,
        // so it takes no placeholder.
        db.execute(QStringLiteral("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_TITLE, F_BUKKEN_TYPE, F_ROW, "
                                  "F_PARENT_NO, F_HYOKA_CHK, F_SHOSIKI_TYPE) VALUES (?, ?, ?, ?, ?, ?, 1, ?)"),
                   {vb::Variant(++code), vb::Variant(report), vb::Variant(title), vb::Variant(kind),
                    vb::Variant(++row), vb::Variant(parent), vb::Variant(format)});
        ++count;
        return code;
    };
    for (int g = 0; g < kGroups && count < kNodes; ++g) {
        // Groups alternate between two formats: 10 for the first, 1 for the second, and so on.
        const std::int32_t group = add(QString::number(g + 1), 1, root, std::int16_t(g % 2 ? 1 : 10));
        // The bound grows by 300 / 10 = 30 per group. In the first group count is 2 after the
        // group row, and each pass adds a parent and its child, so 14 passes bring it to 30. n
        // restarts at 1, so titles repeat from group to group.
        for (int n = 1; count < kNodes && count < (g + 1) * kNodes / kGroups; ++n) {
            // Odd numbers become a lot with a member lot, even ones a building with an item below
            // it, so both shapes mix within a group.
            if (n % 2) {
                const std::int32_t lot = add(QString::number(n), 2, group);
                add(QStringLiteral("イ"), 2, lot);
            } else {
                const std::int32_t b = add(QString::number(n), 3, group);
                add(QStringLiteral("機械"), 14, b);
            }
        }
    }
    // The rows are committed together, before the caller closes the database.
    tx.commit();
    return report;
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("property_tree_bench: no temporary folder\n");
        return 1;
    }
    try {
        const QString folder = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
        std::int32_t report = 0;
        {
            dao::Database db;
            if (!OpenProjectDB(db, folder, QStringLiteral("H"), true)) {
                std::printf("property_tree_bench: the report database was not opened\n");
                return 1;
            }
            report = writeTree(db);
            // The writing connection is closed, and its object destroyed at the end of this block,
            // before the model opens the same folder for itself.
            CloseDB(db);
        }
        PropertyTreeModel model;
        if (!model.open(folder, report)) {
            std::printf("property_tree_bench: the model did not open the report\n");
            return 1;
        }
        // Start values above any real time, so the first of the five rounds sets both minima.
        double load = 1e9, save = 1e9;
        int nodes = 0;
        for (int i = 0; i < 5; ++i) {
            // Loading comes first because saveTree writes back what the model holds. From the
            // second round on, the load reads the rows the previous round saved.
            load = std::min(load, millis([&] { model.load(); }));
            // Taken between the two timed calls, so counting adds to neither figure; the last
            // round's count is the one printed.
            nodes = model.nodeCount();
            save = std::min(save, millis([&] { model.saveTree(); }));
        }
        std::printf("property_tree_bench: %d stored nodes (%d with navigation and steps): load %.1f ms, "
                    "write back %.1f ms (best of 5)\n",
                    kNodes, nodes, load, save);
    } catch (const vb::VbError& e) {
        // Errors from writing the tree as well as from the model's load and save are caught here,
        // and the run ends with exit code 1.
        std::printf("property_tree_bench: error %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
