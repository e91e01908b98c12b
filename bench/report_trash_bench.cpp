// Times one open of a current report database and the trash move and restore
// of a 100-node report with one row per node in every report table (3,400
// rows and 100 pictures). Prints the figures; asserts nothing.
#include "BenchTiming.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ItemTrash.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "support/ReportFixture.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// With one row per node in each of 34 tables, 100 nodes give the 3,400 rows.
constexpr int kNodes = 100;

}  // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("report_trash_bench: no temporary folder\n");
        return 1;
    }
    try {
        const QString data = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
        // Set before the move, and inside the temporary folder, so the trash database is removed
        // with the rest.
        SetTrashFolder(dir.filePath(QStringLiteral("Trash")));
        // A smaller second report in the same database, so the one moved is not alone there.
        report_fixture::build(data, QStringLiteral("他"), 20, 10);
        const report_fixture::Report r = report_fixture::build(data, QStringLiteral("本"), kNodes, 1000);
        if (r.code == 0) {
            std::printf("report_trash_bench: the report was not written\n");
            return 1;
        }

        bool opened = false;
        // Timed before the move, while both reports are still in the database.
        const double open = millis([&] {
            dao::Database db;
            opened = OpenProjectDB(db, data, QStringLiteral("H"), false);
            CloseDB(db);
        });
        const double move = millis([&] { MoveHyokaToTrash(data, r.code); });
        // Stays 0 if the trash database does not open, and the printing below takes 0 as a move
        // that left nothing.
        std::int32_t inTrash = 0;
        {
            // The block ends this connection before the restore is timed. The report is looked up
            // by name, not assumed to have kept r.code.
            dao::Database trash;
            if (OpenProjectDB(trash, TrashFolder(), QStringLiteral("H"), false))
                inTrash = GetPropCode(trash, QStringLiteral("本"));
        }
        const double restore = millis([&] { RestoreHyokaFromTrash(data, inTrash); });

        // The 34 is plain text, not counted from the schema, so it must be changed by hand when
        // the fixture's tables change.
        std::printf("report_trash_bench: report of %d nodes, one row per node in each of 34 tables\n", kNodes);
        std::printf("  open current database  %8.2f ms%s\n", open, opened ? "" : "  (failed)");
        std::printf("  move to the trash      %8.1f ms%s\n", move, inTrash ? "" : "  (nothing in the trash)");
        std::printf("  restore from the trash %8.1f ms\n", restore);
    } catch (const vb::VbError& e) {
        std::printf("report_trash_bench: error %d %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    return 0;
}
