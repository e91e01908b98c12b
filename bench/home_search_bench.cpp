// Times the home screen's content search over 200 reports in 20 folders (ten
// property nodes each, half land and half building) and the listing of one
// folder of 500 reports. Prints the figures; asserts nothing.
#include "BenchTiming.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "shell/HomeListModel.h"

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

// With ten reports in each folder, 20 folders make the 200 reports searched and 5 make 50.
const int kFolders = bench::pick(20, 5);
constexpr int kReportsPerFolder = 10;
constexpr int kNodes = 10;
constexpr int kListed = 500;

// Reports with their headings and property nodes; the land of the first
// report of every folder lies in 千代田区.
void writeReports(const QString& folder, int reports, int nodes)
{
    // The folder must exist before a database can be opened in it.
    QDir().mkpath(folder);
    dao::Database db;
    // A failed open is turned into a VbError, which main reports before returning 1.
    if (!OpenProjectDB(db, folder, QStringLiteral("H"), true))
        throw vb::VbError(3044, QStringLiteral("no database"));
    for (int r = 0; r < reports; ++r) {
        const std::int32_t code = CreateNewHyoka(db, QStringLiteral("H"), QStringLiteral("評価書%1").arg(r));
        // One transaction spans a report's nodes, so its inserts are committed together and not
        // one by one. With no nodes, as in the listed folder, it commits nothing.
        dao::Transaction tx(db);
        for (int n = 0; n < nodes; ++n) {
            // Even numbers are land (type 2, T_TOTI) and odd ones buildings (type 3, T_TATE), so
            // ten nodes give five of each.
            const bool land = n % 2 == 0;
            const QString table = land ? QStringLiteral("T_TOTI") : QStringLiteral("T_TATE");
            // The node's code ties the two inserts together: it is F_CODE in T_TREE and
            // F_BUKKEN_CODE in the property's row, while F_LINK_CODE holds the report's code in
            // both.
            const std::int32_t node = GetNewCode(db, QStringLiteral("T_TREE"));
            db.execute(QStringLiteral("INSERT INTO T_TREE (F_CODE, F_LINK_CODE, F_BUKKEN_TYPE) VALUES (?, ?, ?)"),
                       {vb::Variant(node), vb::Variant(code), vb::Variant(std::int16_t(land ? 2 : 3))});
            // Node 0 is land, so the place searched for is written once in each folder, to a
            // T_TOTI row: 20 times in 200 reports.
            const QString place = r == 0 && n == 0 ? QStringLiteral("千代田区一番町") : QStringLiteral("港区%1").arg(n);
            // A table name cannot be a bound parameter, so it is joined into the text; it is one
            // of the two literals above.
            db.execute(QStringLiteral("INSERT INTO ") + table +
                           QStringLiteral(" (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_SHOZAI) VALUES (?, ?, ?, ?)"),
                       {vb::Variant(GetNewCode(db, table)), vb::Variant(code), vb::Variant(node), vb::Variant(place)});
        }
        tx.commit();
    }
    CloseDB(db);
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("home_search_bench: no temporary folder\n");
        return 1;
    }
    try {
        // The closing slash matters, because folder names are appended directly: root plus
        // folder00/ and so on.
        const QString root = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
        for (int f = 0; f < kFolders; ++f)
            writeReports(root + QStringLiteral("folder%1/").arg(f, 2, 10, QLatin1Char('0')), kReportsPerFolder, kNodes);
        // This folder lies beside the searched root and not under it, so its 500 reports are no
        // part of the two searches.
        const QString big = dir.filePath(QStringLiteral("big")) + QLatin1Char('/');
        writeReports(big, kListed, 0);

        // Each measurement has its own model, so the row counts printed at the end belong to
        // separate results.
        HomeListModel search;
        ReportSearchFields fields;
        // The text is only the beginning of the stored 千代田区一番町, so a hit needs a partial match.
        fields.landPlace = QStringLiteral("千代田");
        const double searched = millis([&] { search.SearchReports(root, fields, QString(), true); });
        HomeListModel kinds;
        ReportSearchFields byKind;
        byKind.byContent = false;
        byKind.kinds = {3};
        const double kindSearched = millis([&] { kinds.SearchReports(root, byKind, QString(), true); });
        HomeListModel list;
        list.setLayout(HomeFolderKind::Data);
        const double listed = millis([&] { list.ListDataFolder(big); });

        // The goal grows with the folders at 50 ms each: 1000 ms for 20 and 250 ms for 5. It is
        // printed for the reader and does not affect the exit code.
        std::printf("home_search_bench: content search over %d reports in %d folders: %.1f ms (%d found, goal < %d ms: 1000 for 200)\n",
                    kFolders * kReportsPerFolder, kFolders, searched, int(search.rows().size()),
                    50 * kFolders);
        std::printf("home_search_bench: kind search over the same: %.1f ms (%d found)\n", kindSearched,
                    int(kinds.rows().size()));
        std::printf("home_search_bench: listing a folder of %d reports: %.1f ms (%d rows)\n", kListed, listed,
                    int(list.rows().size()));
    } catch (const vb::VbError& e) {
        std::printf("home_search_bench: error %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
