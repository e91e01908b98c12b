// Times the export of 100 reports (4 nodes each, one row per node in every
// report table, two pictures each) into an archive set and their import
// into an empty data folder, beside sqlite3 copying the same rows into an
// empty report database in one transaction. Prints the figures; asserts nothing.
#include "BenchTiming.h"
#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "records/SchemaRegistry.h"
#include "support/ReportFixture.h"
#include "transfer/wizards/ItemExportRun.h"
#include "transfer/wizards/ItemImportRun.h"
#include "transfer/wizards/OverwriteAnswers.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

const int kReports = bench::pick(100, 20);
// Must stay at 4 or more, because main takes nodes[2] and nodes[3] of each report when it cuts the
// pictures down to two.
constexpr int kNodes = 4;

// Adds up the files directly in the folder; subfolders are not entered, and an empty folder gives
// 0.
qint64 folderBytes(const QString& folder)
{
    qint64 n = 0;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
        n += f.size();
    return n;
}

// The report rows of the source copied by sqlite3 alone: one INSERT ... SELECT a table.
bool sqliteCopy(const QString& source, const QString& target, int& rows)
{
    // The target file must already hold the report tables, since the inserts below create none.
    // rows is added to, not reset, so the caller starts it at 0.
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(target).constData(), &db) != SQLITE_OK)
        return false;
    // The text columns' collation, as the database layer registers it.
    sqlite3_create_collation(db, dao::kTextCollation, SQLITE_UTF8, nullptr,
                             [](void*, int la, const void* a, int lb, const void* b) {
                                 // SQLite hands over the two texts with byte lengths and without a
                                 // closing zero, so the lengths have to be passed on.
                                 return dao::jetTextCompare(static_cast<const char*>(a), la,
                                                            static_cast<const char*>(b), lb);
                             });
    bool ok = true;
    // The first failure is printed and clears ok, after which the later statements are skipped.
    // That includes COMMIT, so sqlite3_close then rolls the open transaction back and no partial
    // copy stays.
    const auto exec = [&](const QString& sql) {
        if (ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::printf("  sqlite3: %s\n", sqlite3_errmsg(db));
            ok = false;
        }
    };
    sqlite3_stmt* attach = nullptr;
    // The path is bound as a value, so a quote in a folder name needs no escaping.
    sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS src", -1, &attach, nullptr);
    const QByteArray path = source.toUtf8();
    sqlite3_bind_text(attach, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
    // ATTACH returns no rows, so success is SQLITE_DONE at the first step. The result decides
    // whether exec runs anything at all.
    ok = sqlite3_step(attach) == SQLITE_DONE;
    sqlite3_finalize(attach);
    exec(QStringLiteral("BEGIN"));
    for (const schema::TableDef* def : schema::tables(schema::DbKind::Report)) {
        const QString table = QString::fromLatin1(def->tableName);
        // SELECT * matches columns by position, so both files need the same column order in every
        // report table.
        exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM src.%1").arg(table));
        rows += sqlite3_changes(db);
    }
    exec(QStringLiteral("COMMIT"));
    sqlite3_close(db);
    return ok;
}

// Used on the data folder to choose what to export, and on the work folder to choose what to
// import. A database that does not open gives an empty list.
std::vector<TransferItem> allOf(const QString& folder)
{
    std::vector<TransferItem> items;
    dao::Database db;
    if (!OpenProjectDB(db, folder, QStringLiteral("H"), false))
        return items;
    dao::Recordset rs = db.openSnapshot(QStringLiteral("SELECT F_KEY, F_CODE FROM T_PROPATY ORDER BY F_CODE"));
    for (; !rs.eof(); rs.moveNext())
        items.push_back({rs.value(0).toString(), rs.value(1).toString(), true});
    return items;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("transfer_roundtrip_bench: no temporary folder\n");
        return 1;
    }
    // The work folder is emptied into the trash: a trash of our own.
    MakeFolders(dir.filePath(QStringLiteral("share")));
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("share")).toLocal8Bit());
    int boxes = 0;
    // Answers with the box's default button so that no box waits for a user, and counts it for the
    // last printed line. boxes is captured by reference and is declared outside the try block for
    // that reason.
    ui::setMsgHandler([&boxes](const ui::MsgRequest& r) {
        ++boxes;
        std::printf("  box: %s\n", r.text.toUtf8().constData());
        return ui::buttonResult(r.buttons, r.defaultButton);
    });
    try {
        SetAppFolder(dir.filePath(QStringLiteral("prog")) + QLatin1Char('/'));
        SetTrashFolder(dir.filePath(QStringLiteral("Trash")));
        // These paths end in a slash because file names are appended to them directly, as in data
        // + QsHyoka.mdb below.
        const QString data = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
        const QString out = dir.filePath(QStringLiteral("out")) + QLatin1Char('/');
        const QString dest = dir.filePath(QStringLiteral("dest")) + QLatin1Char('/');
        const QString plain = dir.filePath(QStringLiteral("plain")) + QLatin1Char('/');
        MakeFolders(out);
        MakeFolders(dest);
        MakeFolders(WorkFolder());
        {
            for (int i = 0; i < kReports; ++i) {
                // The last argument grows by 10 a report: 10 for the first, 1000 for the
                // hundredth.
                const auto r = report_fixture::build(data, QStringLiteral("評価書%1").arg(i), kNodes, 10 * (i + 1));
                // Two pictures a report.
                dao::Database db;
                OpenProjectDB(db, data, QStringLiteral("H"), false);
                // The rows of the third and fourth node go first, then their files below, so the
                // table and the folder agree on the two pictures left.
                db.execute(QStringLiteral("DELETE FROM T_MOKUROKU WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE IN (?, ?)"),
                           {vb::Variant(r.code), vb::Variant(r.nodes[2]), vb::Variant(r.nodes[3])});
                QFile::remove(data + r.pictures[2]);
                QFile::remove(data + r.pictures[3]);
            }
        }
        const std::vector<TransferItem> items = allOf(data);

        TransferRun exportLoop(TransferRun::Verb::Export);
        ExportSettings settings;
        settings.source = data;
        settings.destination = out;
        settings.split = false;
        ItemExportRun exporter(exportLoop, settings);
        TransferRun::Outcome exported = TransferRun::Outcome::Failed;
        // The closing status marks where the copies end and the archive begins.
        auto start = std::chrono::steady_clock::now();
        double copiesMs = 0;
        // The comparison is on the exact text. If the wizard's wording changes, copiesMs stays 0
        // and the whole export is shown as archive time.
        exportLoop.status = [&](const QString& text) {
            if (text == QStringLiteral("エクスポート先へコピーしています..."))
                copiesMs = msSince(start);
        };
        // The status callback reads start by reference, so resetting it here keeps the set-up
        // above out of copiesMs.
        start = std::chrono::steady_clock::now();
        const double exportMs = millis([&] { exported = exporter.RunExport(items); });

        bool unpacked = false;
        // Must come before the work folder is listed below: the items to import are read from the
        // database unpacked there.
        const double restoreMs = millis([&] { unpacked = ItemImportRun::RestoreImportArchive(0, out); });
        TransferRun importLoop(TransferRun::Verb::Import);
        OverwriteAnswers answers;
        ItemImportRun importer(importLoop, 0, dest, answers);
        // Listed outside the timed calls, so this read counts neither as unpacking nor as
        // importing.
        const std::vector<TransferItem> listed = allOf(WorkFolder());
        TransferRun::Outcome imported = TransferRun::Outcome::Failed;
        const double importMs = millis([&] { imported = importer.RunImport(listed); });

        // Creates the empty tables that sqliteCopy fills, and is closed before sqlite3 opens the
        // same file by its path.
        dao::Database empty;
        OpenProjectDB(empty, plain, QStringLiteral("H"), true);
        CloseDB(empty);
        int rows = 0;
        bool copied = false;
        const double sqliteMs =
            millis([&] { copied = sqliteCopy(data + QStringLiteral("QsHyoka.mdb"), plain + QStringLiteral("QsHyoka.mdb"), rows); });

        const auto outcome = [](TransferRun::Outcome o) {
            return o == TransferRun::Outcome::Done ? "" : "  (not done)";
        };
        // The 34 is written into the text, not counted from the schema, so a change to the report
        // tables has to be made here too.
        std::printf("transfer_roundtrip_bench: %d reports of %d nodes, a row per node in each of 34 tables, "
                    "2 pictures each\n",
                    kReports, kNodes);
        std::printf("  export (copy into the work folder, archive)  %8.1f ms%s  set %lld bytes\n", exportMs,
                    outcome(exported), static_cast<long long>(folderBytes(out)));
        std::printf("    of which the copies                        %8.1f ms\n", copiesMs);
        // A difference, not a measurement: an export of 500 ms whose copies end at 300 ms shows
        // 200 ms for the archive.
        std::printf("    of which the archive set                   %8.1f ms\n", exportMs - copiesMs);
        std::printf("  unpack the set into the work folder          %8.1f ms%s  %d listed\n", restoreMs,
                    unpacked ? "" : "  (failed)", int(listed.size()));
        std::printf("  import into an empty data folder             %8.1f ms%s\n", importMs, outcome(imported));
        std::printf("  sqlite3 INSERT ... SELECT, one transaction   %8.1f ms%s  %d rows\n", sqliteMs,
                    copied ? "" : "  (failed)", rows);
        std::printf("  message boxes %d\n", boxes);
    } catch (const vb::VbError& e) {
        std::printf("transfer_roundtrip_bench: error %d %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    return 0;
}
