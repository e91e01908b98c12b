// Times the web CSV export run over 500 reports of one data folder, half of
// them land-and-building (a group, three lands, two buildings), half
// condominiums (a group, a site code, two units): the work folder emptied,
// both files opened with the appraiser line, each report's group found and
// its line filled and written, the files copied to the destination. Prints
// the time; asserts nothing. A folder given as the argument keeps the data
// folder, the program folder and the destination there for a look.
#include "BenchTiming.h"

#include "common/AppFolder.h"
#include "common/Folders.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTMan.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "support/ReportBuilder.h"
#include "transfer/wizards/ExportWebCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int kReports = bench::pick(500, 100);

std::int32_t writeExportReport(dao::Database& db, int n)
{
    ReportBuilder b(db, QStringLiteral("評価書%1").arg(n));
    using T = ReportBuilder::Values;
    if (n % 2 == 0) {
        const std::int32_t g = b.group(QStringLiteral("1"), 0);
        for (int i = 0; i < 3; ++i) {
            const std::int32_t land = b.node(2, QString::number(i + 1), g);
            b.row<ClsTToti>(land, T{{ClsTToti::col("F_SHOZAI"), "中央区"}, {ClsTToti::col("F_TIMOKU"), "宅地"},
                                    {ClsTToti::col("F_TISEKI_CALC"), 100.0 + i}});
        }
        for (int i = 0; i < 2; ++i) {
            const std::int32_t building = b.node(3, QString::number(i + 1), g);
            b.row<ClsTTate>(building, T{{ClsTTate::col("F_KOZO"), "木造瓦葺２階建"},
                                        {ClsTTate::col("F_YUKA_MEN_CALC"), 80.0}});
        }
    } else {
        const std::int32_t g = b.group(QStringLiteral("1"), 13);
        const std::int32_t site = b.node(12, QStringLiteral("敷地"), g);
        b.row<ClsTToti>(site, T{{ClsTToti::col("F_TISEKI_CALC"), 500.0}});
        for (int i = 0; i < 2; ++i) {
            const std::int32_t unit = b.node(5, QString::number(i + 1), g);
            b.row<ClsTMan>(unit, T{{ClsTMan::col("F_YUKA_MEN_CALC"), 60.0}});
        }
    }
    return b.report;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path());
    SetAppFolder(dir.filePath(QStringLiteral("prog")));
    const QString data = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
    const QString out = dir.filePath(QStringLiteral("out")) + QLatin1Char('/');
    QDir().mkpath(out);
    dao::Database db;
    if (!OpenProjectDB(db, data, QStringLiteral("H"), true)) {
        std::printf("webcsv_export: the report database could not be made\n");
        return 1;
    }
    std::vector<TransferItem> items;
    const double buildMs = millis([&] {
        dao::Transaction tx(db);
        for (int n = 0; n < kReports; ++n) {
            const std::int32_t code = writeExportReport(db, n);
            items.push_back({QString::number(code), QString::number(code), true});
        }
        tx.commit();
    });
    CloseDB(db);

    TransferRun run(TransferRun::Verb::Export);
    ExportWebCsv exporter(run);
    TransferRun::Outcome outcome = TransferRun::Outcome::Failed;
    double cpuMs = 0;
    const double ms = millis([&] {
        cpuMs = bench::cpuMillis(
            [&] { outcome = exporter.Run(items, data, out, {12345, QStringLiteral("山田"), QStringLiteral("太郎")}); });
    });
    if (outcome != TransferRun::Outcome::Done) {
        std::printf("webcsv_export: the run did not complete\n");
        return 1;
    }
    std::printf("webcsv_export: %d reports built in %.0f ms\n", kReports, buildMs);
    std::printf("webcsv_export: run over %d reports in %.1f ms, CPU %.1f ms (%.2f ms a report); totitate.csv %d lines "
                "%.1f KB, mansion.csv %d lines %.1f KB\n",
                kReports, ms, cpuMs, cpuMs / kReports, exporter.TotitateLines(),
                QFileInfo(out + QStringLiteral("totitate.csv")).size() / 1024.0, exporter.MansionLines(),
                QFileInfo(out + QStringLiteral("mansion.csv")).size() / 1024.0);
    return 0;
}
