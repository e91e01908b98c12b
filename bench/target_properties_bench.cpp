// Times the target-properties screen on a report of 100 properties (40 lands,
// 40 buildings, 10 condominium units of one building and 10 condominium
// sites): the model's walk and save alone, then the window opened hidden,
// loaded, saved and closed. Prints the times; asserts nothing.
#include "ScreenBench.h"
#include "BenchTiming.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTTree.h"
#include "screens/general/frmH11.h"
#include "screens/general/frmH11Model.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// Clear runs before the fields are set, so a column not named here keeps the value Clear gives it.
// Each call opens its own recordset on T_TREE; the caller's transaction is what groups the
// inserts.
void addNode(dao::Database& db, std::int32_t report, std::int32_t code, std::int16_t kind, std::int32_t parent,
             std::int32_t group, std::int16_t totiType, std::int32_t sort)
{
    ClsTTree n;
    n.Clear();
    n.COLDATA(ClsTTree::col("F_CODE"), vb::Variant(code));
    n.COLDATA(ClsTTree::col("F_LINK_CODE"), vb::Variant(report));
    n.COLDATA(ClsTTree::col("F_TITLE"), vb::Variant(QString::number(sort)));
    n.COLDATA(ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(kind));
    n.COLDATA(ClsTTree::col("F_PARENT_NO"), vb::Variant(parent));
    n.COLDATA(ClsTTree::col("F_GROUP_NO"), vb::Variant(group));
    n.COLDATA(ClsTTree::col("F_TOTI_TYPE"), vb::Variant(totiType));
    // The title and both order columns come from the one sort number: sort 1 gives title 1 and row
    // 11, sort 100 gives row 110. The two group nodes pass 0 and share row 10, ahead of the
    // properties.
    n.COLDATA(ClsTTree::col("F_ROW"), vb::Variant(sort + 10));
    n.COLDATA(ClsTTree::col("F_SORT_NO"), vb::Variant(sort));
    dao::Recordset rs = db.openTable(QStringLiteral("T_TREE"));
    rs.addNew();
    n.ObjToRs(rs);
    rs.update();
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBench bench(argc, argv, "target_properties_bench");
    if (!bench.ok)
        return 1;
    // These references point into bench, which has to stay alive for as long as they are used.
    ui::MsgRecorder& boxes = bench.boxes;
    dao::Database& db = bench.db;
    const BenchReport& made = bench.made;
    // Plain copies: clang before 16 cannot capture structured bindings in a lambda.
    const QString folder = made.folder;
    const std::int32_t report = made.report;
    const std::int32_t root = made.root;
    {
        // The block ends this transaction before saveAll opens its own on the same database.
        dao::Transaction tx(db);
        const std::int32_t group = 1000, condo = 1001;
        addNode(db, report, group, 1, root, root, -1, 0);
        addNode(db, report, condo, 1, root, root, -1, 0);
        // The counter runs on through the three loops, so no two of the 100 properties share a
        // sort number or a row.
        int sort = 1;
        // Even i gives kind 2 and odd i kind 3, which makes 40 of each with codes 2000 to 2079.
        for (int i = 0; i < 80; ++i)
            addNode(db, report, 2000 + i, std::int16_t(i % 2 == 0 ? 2 : 3), group, group, 0, sort++);
        for (int i = 0; i < 10; ++i)
            addNode(db, report, 3000 + i, 5, condo, condo, 0, sort++);
        for (int i = 0; i < 10; ++i)
            addNode(db, report, 4000 + i, 12, condo, condo, -1, sort++);
        tx.commit();
    }

    // The model: the walk and every save, once to create the rows, then timed.
    frmH11Model::Walk walk;
    // Takes walk by reference, so it saves whatever the latest load left there. The page constants
    // from kLand to kAnnex also index walk.pages and must stay consecutive.
    auto saveAll = [&] {
        dao::Transaction tx(db);
        for (int page = frmH11Model::kLand; page <= frmH11Model::kAnnex; ++page)
            frmH11Model::SaveGrid(db, report, page, walk.pages[page]);
        frmH11Model::SaveNotes(db, report, walk.notes);
        frmH11Model::SaveKikaiKigu(db, report, walk.machines);
        tx.commit();
    };
    frmH11Model::LoadMokutekiBukken(db, report, walk);
    saveAll();
    auto start = std::chrono::steady_clock::now();
    frmH11Model::LoadMokutekiBukken(db, report, walk);
    const double loadMs = msSince(start);
    start = std::chrono::steady_clock::now();
    saveAll();
    const double saveMs = msSince(start);
    const size_t listRows = walk.list.size();
    CloseDB(db);

    start = std::chrono::steady_clock::now();
    {
        // The screen gets the folder, not the database closed above. Its scope ends before the
        // clock is read, so its destruction is part of the time.
        frmH11 s;
        s.ShowForm(folder, report, root, false);
        s.close();
    }
    const double screenMs = msSince(start);
    std::printf("target_properties_bench: 100 properties (10 units, 10 sites, %zu list rows): walk %.1f ms, "
                "save %.1f ms; frmH11 opened hidden, loaded, saved and closed %.1f ms%s\n",
                listRows, loadMs, saveMs, screenMs, boxes.count() == 0 ? "" : " (boxes shown)");
    // A recorded message box turns the exit code to 1, although the times are printed either way.
    return boxes.count() == 0 ? 0 : 1;
}
