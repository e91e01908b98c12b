// Times the public land-price import on a generated Kouji.TXT of 50,000
// records: the listing (reading, parsing and filling the wizard's list) and
// the import into a fresh standard-lot master, beside the sqlite3 shell's
// .import of the same rows into one table, the two taking turns five times.
// Prints the figures (medians); asserts nothing.
#include "BenchTiming.h"
#include "common/AppFolder.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/controls/ListView.h"
#include "platform/dao/Database.h"
#include "platform/text/Cp932.h"
#include "transfer/kouki/KoukiFile.h"
#include "transfer/kouki/KoukiImport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// A smaller count may be given as the first argument and the number of runs
// as the second, for a profiler's run.
int kLandRecords = bench::pick(50000, 10000);

// Takes a copy, so the caller's list keeps its order. An even count gives the upper of the two
// middle values: 10 and 20 give 20. An empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Builds one record of 49 comma-separated fields, varied by the record number. Fields not set stay
// empty but keep their place, so the positions hold. The values contain no ASCII comma (the one in
// field 19 is the Japanese 、), so the same line serves as CSV without quoting.
QString landRecord(int i)
{
    QStringList f;
    for (int c = 0; c <= 48; ++c)
        f << QString();
    f[0] = QStringLiteral("13");
    f[1] = QStringLiteral("東京都");
    f[2] = QString::number(101 + i % 20);
    f[3] = QStringLiteral("千代田区");
    f[4] = QStringLiteral("千代田");
    f[5] = QString::number(i % 25);
    f[6] = QString::number(i);
    f[7] = QStringLiteral("丸の内%1丁目").arg(i % 9 + 1);
    f[8] = QString::number(i % 300 + 1);
    f[9] = QStringLiteral("丸の内%1-%2").arg(i % 9 + 1).arg(i % 40);
    f[10] = QString::number(100 + i % 900);
    f[15] = QStringLiteral("住宅");
    f[19] = QStringLiteral("中層の店舗、事務所等が建ち並ぶ商業地域");
    f[21] = QStringLiteral("南");
    f[23] = QStringLiteral("6.0");
    f[25] = QStringLiteral("区道");
    f[28] = QStringLiteral("有");
    f[29] = QStringLiteral("有");
    // Every third record, starting with record 0, gets 無 and the others 有.
    f[30] = i % 3 ? QStringLiteral("有") : QStringLiteral("無");
    f[31] = QStringLiteral("東京");
    f[32] = QString::number(200 + i % 2000);
    f[34] = QString::number(i % 4 + 1);
    f[35] = QString::number(i % 12 + 1);
    f[36] = QStringLiteral("80");
    f[37] = QStringLiteral("600");
    f[38] = QStringLiteral("400");
    f[41] = QStringLiteral("2023/01/01");
    // The record number is added, so no two records share this value: record 7 has 500007.
    f[42] = QString::number(500000 + i);
    return f.join(QLatin1Char(','));
}
}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this has to come first; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // atoi gives 0 for text that is not a number, so such an argument leaves the default count in
    // place.
    if (argc > 1 && std::atoi(argv[1]) > 0)
        kLandRecords = std::atoi(argv[1]);
    const int runs = argc > 2 && std::atoi(argv[2]) > 0 ? std::atoi(argv[2]) : bench::pick(5, 2);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("landprice_import: no temporary folder\n");
        return 1;
    }
    const QString app = dir.path() + QStringLiteral("/prog/");
    // QFile::copy does not create folders, so the target folder is made before the file is copied
    // into it.
    QDir().mkpath(app + QStringLiteral("Kihon"));
    QFile::copy(QStringLiteral(QS_BUILT_APP_DIR "/Kihon/QsMST.mdb"), app + QStringLiteral("Kihon/QsMST.mdb"));
    SetAppFolder(app);
    ResetFolderSettings();
    // The master opened further down is looked up through MstFolder(), so the folder is set here,
    // inside the temporary directory.
    SetMstFolder(app + QStringLiteral("Mst"));

    // Two lines precede the records in the import file. The CSV gets the records alone, since the
    // shell would load a heading line as one more row.
    QString text = QStringLiteral("H,地価公示,x,公示\r\n項目\r\n");
    QString csv;
    for (int i = 0; i < kLandRecords; ++i) {
        const QString r = landRecord(i);
        text += r + QStringLiteral("\r\n");
        csv += r + QLatin1Char('\n');
    }
    const QString path = dir.path() + QStringLiteral("/Kouji.TXT");
    {
        // The block closes the file, and so flushes it, before KoukiFile opens it for reading.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(cp932::encode(text));
    }

    std::vector<KoukiRecord> records;
    // The parsed records are kept outside the timed part, because the list and every import run
    // reuse them.
    const double parse = millis([&] {
        const KoukiFile file = KoukiFile::Read(path);
        file.CheckHeader(1);
        records.reserve(std::size_t(file.RecordCount()));
        for (int i = 0; i < file.RecordCount(); ++i)
            records.push_back(file.Record(i));
    });
    ctl::ListView list;
    for (int c = 0; c < 7; ++c)
        list.addColumn(QStringLiteral("C%1").arg(c), QStringLiteral("C%1").arg(c), 1000);
    list.setCheckBoxes(true);
    const double fill = millis([&] {
        // Repainting is held back while the items are added. It is switched on again inside the
        // timed part, so any cost of that counts too.
        list.setUpdatesEnabled(false);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const KoukiRecord& r = records[i];
            ctl::ListView::Item* item = list.addItem(QStringLiteral("K%1").arg(i + 1), r.pointNo());
            // The tag is the index into records, counted from 0, while the key counts from 1: the
            // first item has key K1 and tag 0.
            ctl::ListView::setTag(item, QString::number(i));
            ctl::ListView::setSubItem(item, 1, r.part1);
            ctl::ListView::setSubItem(item, 2, Kouki::NumberText(r.part2));
            ctl::ListView::setSubItem(item, 3, Kouki::NumberText(r.part3));
            ctl::ListView::setSubItem(item, 5, r.location);
            ctl::ListView::setSubItem(item, 6, r.priceDateText());
        }
        list.setUpdatesEnabled(true);
    });

    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const QString csvPath = dir.path() + QStringLiteral("/rows.csv");
    {
        QFile f(csvPath);
        f.open(QIODevice::WriteOnly);
        f.write(csv.toUtf8());
    }
    QStringList cols;
    // One column for each of the 49 fields, so the shell's table matches the rows.
    for (int c = 0; c <= 48; ++c)
        cols << QStringLiteral("c%1 TEXT").arg(c);
    // Both places are filled in a single arg call, so a percent sign in the path is not taken for
    // a placeholder. The csv mode must be set before .import, or the lines would not be split at
    // commas.
    const QString script = QStringLiteral("CREATE TABLE t (%1);\n.mode csv\n.import '%2' t\n").arg(cols.join(QLatin1Char(',')), csvPath);

    // The import and the shell's take turns, each into a new file, so a busy
    // machine slows both alike; the medians are printed.
    dao::Database master;
    // The master is opened once, outside the timings, and shared by all runs.
    OpenProjectDB(master, MstFolder(), QStringLiteral("M"), true);
    std::vector<double> opens;
    std::vector<double> imports;
    std::vector<double> shells;
    for (int run = 0; run < runs; ++run) {
        const QString folder = dir.path() + QStringLiteral("/MstH01_%1/").arg(run);
        QDir().mkpath(folder);
        dao::Database db;
        // Opening the new database is timed apart, so the import figure leaves it out.
        opens.push_back(millis([&] { OpenProjectDB(db, folder, QStringLiteral("K"), true); }));
        imports.push_back(millis([&] {
            // The import object is built inside the timed part, so its preparation counts as
            // import time.
            KoukiImport importRun(db, master, folder, 1);
            for (const KoukiRecord& r : records)
                importRun.ImportJireiRow(r);
        }));
        CloseDB(db);
        // Without the shell the list of its times stays empty, and the comparison is skipped at
        // the end.
        if (sqlite.isEmpty())
            continue;
        QProcess p;
        // The shell's figure includes starting the process and creating the table as well as the
        // import.
        shells.push_back(millis([&] {
            p.start(sqlite, {dir.path() + QStringLiteral("/shell_%1.db").arg(run)});
            p.waitForStarted();
            p.write(script.toUtf8());
            // Closing the input tells the shell that the script is over; it then exits, which the
            // wait without a time limit below depends on.
            p.closeWriteChannel();
            p.waitForFinished(-1);
        }));
    }
    CloseDB(master);
    const double import = median(imports);
    std::printf("landprice_import: %d records listed in %.0f ms (read and parse %.0f ms, list %.0f ms)\n",
                kLandRecords, parse + fill, parse, fill);
    // Milliseconds become seconds for the rate: 50,000 records in 2,000 ms are 25,000 records/s.
    std::printf("landprice_import: imported in %.0f ms, median of %d (%.0f records/s; opening the new master %.0f ms)\n",
                import, runs, kLandRecords / (import / 1000), median(opens));
    if (sqlite.isEmpty()) {
        std::printf("landprice_import: no sqlite3 shell to compare with\n");
        return 0;
    }
    const double shell = median(shells);
    // The ratio is our time over the shell's, so 3,000 ms against 500 ms prints 6.0, and a value
    // below 1 means the import was faster.
    std::printf("landprice_import: sqlite3 .import of the same rows %.0f ms; the import takes %.1f times as long\n",
                shell, import / shell);
    return 0;
}
