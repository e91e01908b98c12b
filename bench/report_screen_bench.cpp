// Times the cover screen's life under the full recalculation: opened hidden
// on a report, loaded, one field changed, saved and closed, 100 times. Prints
// the time per screen; asserts nothing.
#include "common/AppFolder.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/DefaultMst.h"
#include "document/ItemRegistry.h"
#include "document/MstLadder.h"
#include "document/ProjectDB.h"
#include "document/TreeQueries.h"
#include "platform/controls/ImText.h"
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("report_screen_bench: no temporary folder\n");
        return 1;
    }
    SetAppFolder(dir.path());
    SetMstFolder(dir.filePath(QStringLiteral("Mst")));
    WriteDefaultMstIni();
    CreateMstDB(MstFolder());
    const QString folder = dir.filePath(QStringLiteral("Rep")) + QLatin1Char('/');
    QDir().mkpath(folder);
    dao::Database db;
    if (!OpenProjectDB(db, folder, QStringLiteral("H"), true)) {
        std::printf("report_screen_bench: no report database\n");
        return 1;
    }
    const std::int32_t report = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("試験"));
    const std::int32_t root = GetParentNo(db, report, 0);
    CloseDB(db);

    constexpr int kScreens = 100;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kScreens; ++i) {
        frmH10 s;
        s.ShowForm(folder, report, root, false);
        s.ImText1[3]->setText(QString::number(i));
        s.close();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("report_screen_bench: frmH10 opened hidden, loaded, saved and closed %.2f ms per screen (%d screens)%s\n",
                ms / kScreens, kScreens, boxes.count() == 0 ? "" : " (boxes shown)");
    return boxes.count() == 0 ? 0 : 1;
}
