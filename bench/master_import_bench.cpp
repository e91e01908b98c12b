// Times a bulk import of municipality masters: 47 prefectures of 60
// municipalities each, every archive extracted, read and its category stored
// in one transaction. Prints the figures; asserts nothing.
#include "common/AppFolder.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/DefaultMst.h"
#include "document/MstLadder.h"
#include "masters/MstArchiveImport.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/text/Cp932.h"
#include "support/LhaPack.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

// Builds one small archive per prefecture in a temporary folder, then times a single bulk import
// over all of them. The application and master folders are set first, because the default settings
// and the master database are created from them and the import comes after both. Archives are
// written before the clock starts, so only the import is measured. The run passes when every
// prefecture is reported as saved and the message recorder, alive throughout, has counted nothing.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ui::MsgRecorder boxes;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("master_import_bench: no temporary folder\n");
        return 1;
    }
    SetAppFolder(dir.path());
    SetMstFolder(dir.filePath(QStringLiteral("Mst")));
    WriteDefaultMstIni();
    if (!CreateMstDB(MstFolder())) {
        std::printf("master_import_bench: no master database\n");
        return 1;
    }
    constexpr int kTowns = 60;
    const QString medium = dir.filePath(QStringLiteral("medium"));
    for (int p = 1; p <= MstArchiveImport::kPrefectureCount; ++p) {
        QString text;
        for (int t = 1; t <= kTowns; ++t) {
            // Town numbers stay below 1000, so codes cannot collide between prefectures:
            // prefecture 47, town 60 gives 47060.
            const int code = p * 1000 + t;
            // Each arg() call replaces every place with its number, so %2 fills four fields. For p
            // = 1 and t = 1 the row starts "1","1001" and the later names end in 1001 too.
            text += QStringLiteral("\"%1\",\"%2\",\"x\",\"y\",\"市町村%2\",\"\",\"基準%2\",\"標準%2\"\r\n").arg(p).arg(code);
        }
        // The number is padded to two digits with zeros, giving data01 to data47.
        const QString folder = medium + QStringLiteral("/data%1").arg(p, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        lha_pack::writeArchive(folder + QStringLiteral("/SIKUCHOU.LZH"),
                               {{QStringLiteral("SIKUCHOU.TXT"), cp932::encode(text)}});
    }
    const auto start = std::chrono::steady_clock::now();
    const MstArchiveImport::BulkOutcome out =
        MstArchiveImport(3).runBulk(medium, [](int, int) { return true; });
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Both conditions are needed: a full count of saved prefectures, and no message raised during
    // the setup or the import.
    const bool ok = out.saved.size() == std::size_t(MstArchiveImport::kPrefectureCount) && boxes.count() == 0;
    std::printf("master_import_bench: bulk import of %d prefectures x %d municipalities, saves included: %.1f ms "
                "(%.2f ms per prefecture)%s\n",
                MstArchiveImport::kPrefectureCount, kTowns, ms, ms / MstArchiveImport::kPrefectureCount,
                ok ? "" : " (FAILED)");
    return ok ? 0 : 1;
}
