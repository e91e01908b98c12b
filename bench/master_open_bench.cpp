// Times one open of a current master database (the catalogue completion of
// every open included) and the parts of it: the file open alone and the
// ladder alone. Prints the figures; asserts nothing.
#include "BenchTiming.h"

#include "common/AppFolder.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/DefaultMst.h"
#include "document/MstLadder.h"
#include "document/ProjectDB.h"
#include "document/UpgradeLadder.h"
#include "platform/dao/Database.h"
#include "platform/notice/MsgRecorder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// Takes any callable and drops its result, so a caller that needs one stores it through a capture,
// as the open below does with ok.
template <class F>
double masterBenchMillis(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("master_open_bench: no temporary folder\n");
        return 1;
    }
    SetAppFolder(dir.path());
    SetMstFolder(dir.filePath(QStringLiteral("Mst")));
    WriteDefaultMstIni();
    double made = masterBenchMillis([] { CreateMstDB(MstFolder()); });

    const int kRounds = bench::pick(20, 3);
    // The start values are far above any real time (1e9 ms is over eleven days), so the first
    // round replaces them and std::min then keeps the fastest.
    double open = 1e9, file = 1e9, ladder = 1e9;
    bool ok = true;
    for (int i = 0; i < kRounds; ++i) {
        // The database object lives inside the lambda, so its construction, closing and
        // destruction count towards this figure.
        open = std::min(open, masterBenchMillis([&] {
                            dao::Database db;
                            // The call stands before && ok so that it still runs after a failed
                            // round; the other way round, a false ok would skip the open and time
                            // nothing. Once false, ok stays false.
                            ok = OpenProjectDB(db, MstFolder(), QStringLiteral("M"), false) && ok;
                            CloseDB(db);
                        }));
        // The parts use one fresh database: the ladder works on the file the line before it
        // opened, and closing is left out of both times. Each minimum is kept on its own, so the
        // two parts may come from different rounds and need not add up to the full open.
        dao::Database db;
        file = std::min(file, masterBenchMillis([&] { OpenDB(db, MstFolder() + QStringLiteral("QsMST.mdb"), false); }));
        ladder = std::min(ladder, masterBenchMillis([&] { ConvertMstDB(db); }));
        CloseDB(db);
    }
    std::printf("master_open_bench: making the template %.1f ms; open of a current master database %.2f ms "
                "(file open %.2f ms, ladder with catalogue completion %.2f ms), best of %d%s\n",
                made, open, file, ladder, kRounds, ok && boxes.count() == 0 ? "" : " (FAILED)");
    return ok ? 0 : 1;
}
