// Times the transfer wizards' item list of one folder of 500 reports beside
// the bare reads of their T_PROPATY and T_HYODAI rows. Prints the figures;
// asserts nothing.
#include "BenchTiming.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "transfer/frame/TransferList.h"

#include <QTemporaryDir>

#include <cstdio>

namespace {
const int kReports = bench::pick(500, 100);
}

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("transfer_list_bench: no temporary folder\n");
        return 1;
    }
    const QString folder = dir.path() + QStringLiteral("/data/");
    {
        // This database is local to the set-up block and closed before the timing, because both
        // timed parts start from the folder path.
        dao::Database db;
        if (!OpenProjectDB(db, folder, QStringLiteral("H"), true)) {
            std::printf("transfer_list_bench: no database\n");
            return 1;
        }
        for (int r = 0; r < kReports; ++r)
            CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("評価書%1").arg(r));
        CloseDB(db);
    }
    std::size_t listed = 0;
    // Only the size of the returned list is kept; building the list is inside the time.
    const double list = millis([&] { listed = TransferList::ListReports(folder).size(); });
    int bare = 0;
    // Opening and closing the database are timed along with the reads, so this is the cost from a
    // closed file.
    const double reads = millis([&] {
        dao::Database db;
        OpenProjectDB(db, folder, QStringLiteral("H"), false);
        for (const char* table : {"T_PROPATY", "T_HYODAI"}) {
            dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
            // Rows are stepped over and counted with no column value asked for. The count adds up
            // both tables, so it is not a number of reports to hold against listed.
            for (; !rs.eof(); rs.moveNext())
                ++bare;
        }
        CloseDB(db);
    });
    std::printf("transfer_list_bench: %zu reports listed in %.1f ms; bare reads of %d rows in %.1f ms\n", listed,
                list, bare, reads);
    return 0;
}
