// Times the building screen under the full recalculation: 100 building nodes
// of 5 construction rows and 2 site-use-right rows, each opened hidden, its
// texts composed and closed (saved). Prints the time per node; asserts
// nothing.
#include "ScreenBench.h"
#include "BenchTiming.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/building/frmH40.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// Adds one row to T_TREE. The code also serves as F_ROW and, as text, as the title, so nodes made
// with rising codes get rising row numbers, and the caller must pass each code once.
void benchNode(dao::Database& db, std::int32_t report, std::int32_t code, int kind, std::int32_t parent,
               std::int32_t group)
{
    db.execute("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE, F_GROUP_NO, F_PARENT_NO, F_ROW, F_TITLE, "
               "F_HYOKA_CHK) VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
               {vb::Variant(code), vb::Variant(report), vb::Variant(std::int16_t(kind)), vb::Variant(group),
                vb::Variant(parent), vb::Variant(code), vb::Variant(QString::number(code))});
}

}  // namespace

int main(int argc, char** argv)
{
    ScreenBench bench(argc, argv, "building_screen_bench");
    if (!bench.ok)
        return 1;
    ui::MsgRecorder& boxes = bench.boxes;
    dao::Database& db = bench.db;
    const BenchReport& made = bench.made;
    // The binding works on a copy of the report's details, so folder and report stay usable after
    // CloseDB below.
    const auto [folder, report, root] = made;
    const int kBuildings = bench::pick(100, 20);
    // The codes are spaced so that the kinds of node cannot meet: the group is 1000, the two lands
    // 1001 and 1002, and the buildings run from 2000, up to 2099 when there are 100 of them.
    constexpr std::int32_t kGroup = 1000, kLandA = 1001, kLandB = 1002, kFirst = 2000;
    {
        // All rows go in under one transaction, so the set-up does not pay for a commit per row.
        // The block ends the transaction object's life before CloseDB is called.
        dao::Transaction tx(db);
        db.execute("UPDATE T_HYODAI SET F_HYOKA_NENGO = '令和', F_HYOKA_NEN = 6, F_HYOKA_TUKI = 4, F_HYOKA_HI = 1 "
                   "WHERE F_LINK_CODE = ?",
                   {vb::Variant(report)});
        benchNode(db, report, kGroup, 1, root, kGroup);
        for (std::int32_t land : {kLandA, kLandB}) {
            benchNode(db, report, land, 2, kGroup, kGroup);
            // The figures agree with each other: 100000 x 500 x 0.5 is the 25000000 stored as
            // F_SIKITI_KAKAKU.
            db.execute("INSERT INTO T_TOTI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HYOJUN_KAKAKU, F_TISEKI_CALC, "
                       "F_SIKITI_RITU, F_SIKITI_KAKAKU) VALUES (?, ?, ?, 100000, 500, 0.5, 25000000)",
                       {vb::Variant(land), vb::Variant(report), vb::Variant(land)});
        }
        // One counter numbers both T_KENTIKU and T_SIKITI. The first building takes 1 to 5 for its
        // construction rows and 6 and 7 for its site rows, and the second starts at 8.
        std::int32_t code = 1;
        for (int b = 0; b < kBuildings; ++b) {
            const std::int32_t node = kFirst + b;
            benchNode(db, report, node, 3, kGroup, kGroup);
            db.execute("INSERT INTO T_TATE (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SAICHITATU_GENKA, F_YUKA_MEN_CALC, "
                       "F_ZANKA_RITU) VALUES (?, ?, ?, 150000, 120, 10)",
                       {vb::Variant(node), vb::Variant(report), vb::Variant(node)});
            // F_KEN_NEN is r * 5, so the five rows of a building carry the years 5, 10, 15, 20 and
            // 25.
            for (int r = 1; r <= 5; ++r)
                db.execute("INSERT INTO T_KENTIKU (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_ROW, F_KEN_NENGO, F_KEN_NEN, "
                           "F_KEN_TUKI, F_KEN_HI, F_HON_WARI, F_TATE_WARI, F_HON_ZEN_NEN) "
                           "VALUES (?, ?, ?, ?, '平成', ?, 4, 1, 100, 20, 40)",
                           {vb::Variant(code++), vb::Variant(report), vb::Variant(node), vb::Variant(r),
                            vb::Variant(r * 5)});
            // Row numbers start again at 1 for each building: the first land gets row 1 and the
            // second row 2, and each site row refers to its land by the land's node code.
            int row = 1;
            for (std::int32_t land : {kLandA, kLandB})
                db.execute("INSERT INTO T_SIKITI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SANSHO_BUKKEN_CODE, F_ROW, "
                           "F_HANI_RITU) VALUES (?, ?, ?, ?, ?, 0.01)",
                           {vb::Variant(code++), vb::Variant(report), vb::Variant(node), vb::Variant(land),
                            vb::Variant(row++)});
        }
        tx.commit();
    }
    // The set-up connection is closed before the clock starts. The screens are given the folder
    // and the report's code, not this connection.
    CloseDB(db);

    const auto start = std::chrono::steady_clock::now();
    for (int b = 0; b < kBuildings; ++b) {
        // A new form for each node, built and destroyed inside the timed loop, so construction and
        // destruction count towards the figure.
        frmH40 s;
        s.ShowForm(folder, report, kFirst + b, false);
        // Set after ShowForm, on the model of the open screen, and before CreateBun, so that the
        // option is in place when the texts are composed.
        s.Model().option.Settei(QStringLiteral("文章自動作成"), 1);
        s.CreateBun();
        s.close();
    }
    const double ms = msSince(start);
    std::printf("building_screen_bench: frmH40 opened hidden, texts composed, saved and closed %.2f ms per node "
                "(%d nodes of 5 construction and 2 site rows)%s\n",
                ms / kBuildings, kBuildings, boxes.count() == 0 ? "" : " (boxes shown)");
    // A message box recorded during the run makes the exit code 1. The time itself has no limit.
    return boxes.count() == 0 ? 0 : 1;
}
