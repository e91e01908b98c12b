// Times the cover screen's life under the full recalculation: opened hidden
// on a report, loaded, one field changed, saved and closed, 100 times. Prints
// the time per screen; asserts nothing.
#include "platform/controls/ImText.h"
#include "ScreenBench.h"
#include "BenchTiming.h"
#include "platform/dao/Database.h"
#include "platform/notice/MsgRecorder.h"
#include "screens/general/frmH10.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    ScreenBench bench(argc, argv, "report_screen_bench");
    if (!bench.ok)
        return 1;
    ui::MsgRecorder& boxes = bench.boxes;
    dao::Database& db = bench.db;
    const BenchReport& made = bench.made;
    const auto [folder, report, root] = made;
    CloseDB(db);

    const int kScreens = bench::pick(100, 15);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kScreens; ++i) {
        frmH10 s;
        s.ShowForm(folder, report, root, false);
        s.ImText1[3]->setText(QString::number(i));
        s.close();
    }
    const double ms = msSince(start);
    std::printf("report_screen_bench: frmH10 opened hidden, loaded, saved and closed %.2f ms per screen (%d screens)%s\n",
                ms / kScreens, kScreens, boxes.count() == 0 ? "" : " (boxes shown)");
    return boxes.count() == 0 ? 0 : 1;
}
