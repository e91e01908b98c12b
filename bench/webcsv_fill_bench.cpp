// Times the web CSV lines: 500 land-and-building reports of 20 nodes each (a
// group, a standard lot, lands with factor rows, buildings with construction
// and quick-input rows, sites outside the case, an income node with a
// breakdown and a rent roll) in one report database, each line cleared,
// filled and written to totitate.csv. Prints the time and the statements read
// per line; asserts nothing.
#include "BenchTiming.h"

#include "document/ProjectDB.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTKani.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTSetumen.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "support/ReportBuilder.h"
#include "transfer/webcsv/TotitateRow.h"
#include "transfer/webcsv/clsWebFmt2013.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

const int kReports = bench::pick(500, 100);

// Codes of one built report, kept so that the timed loop can fill its line later without searching
// for the group.
struct BenchLine {
    std::int32_t report;
    std::int32_t group;
};

// 20 nodes: the group, a standard lot, 7 lands, 6 buildings, 2 sites outside
// the case, a shared-use item, an income node and an annex.
BenchLine writeBenchReport(dao::Database& db, int n)
{
    ReportBuilder b(db, QStringLiteral("評価書%1").arg(n));
    using T = ReportBuilder::Values;
    const std::int32_t g = b.group(QStringLiteral("1"), 0);
    b.row<ClsTGroup>(g);
    b.row<ClsTKani>(g, T{{ClsTKani::col("F_MOYORI_ROSEN"), "本線"}, {ClsTKani::col("F_MOYORI_KYORI"), "1.5"},
                         {ClsTKani::col("F_MOYORI_TANI"), "km"}, {ClsTKani::col("F_SUIDO"), "公営"}});
    b.row<ClsTSetumen>(g, T{{ClsTSetumen::col("F_ROW"), std::int32_t(1)}, {ClsTSetumen::col("F_FUKUIN"), 6.0}});
    // Made before the lands, because each land row stores this node's code in F_HYOJUN_CODE.
    const std::int32_t hyojun = b.node(9, QStringLiteral("標準"), g);
    b.row<ClsTHyojun>(hyojun, T{{ClsTHyojun::col("F_JIREI_NAME1"), "中央"}, {ClsTHyojun::col("F_JIREI_NAME2"), 5.0},
                                {ClsTHyojun::col("F_JIREI_KAKAKU"), 500000.0}});
    for (int i = 0; i < 7; ++i) {
        const std::int32_t land = b.node(2, QString::number(i + 1), g);
        b.row<ClsTToti>(land, T{{ClsTToti::col("F_SHOZAI"), "中央区"}, {ClsTToti::col("F_TIBAN"), "1番"},
                                {ClsTToti::col("F_TIMOKU"), "宅地"}, {ClsTToti::col("F_TISEKI_CALC"), 100.0 + i},
                                {ClsTToti::col("F_HYOKAGAKU"), 1000000.0}, {ClsTToti::col("F_HYOJUN_CODE"), hyojun}});
        // Ten factor rows for each land, so seven lands give 70 a report. Every row is cleared
        // before its two columns are set, and SaveGrid then takes the whole set in one call.
        std::vector<ClsTKobetu> rows(10);
        for (int r = 0; r < 10; ++r) {
            rows[r].Clear();
            rows[r].COLDATA(ClsTKobetu::col("F_YOIN_JOKEN"), vb::Variant(QStringLiteral("条件")));
            rows[r].COLDATA(ClsTKobetu::col("F_KAKUSA"), vb::Variant(QStringLiteral("1.01")));
        }
        ClsTKobetu::SaveGrid(db, b.report, land, 0, {rows});
    }
    // Zero means no building yet. The loop keeps the first code it gets and ignores the other
    // five, which relies on node codes never being zero.
    std::int32_t firstBuilding = 0;
    for (int i = 0; i < 6; ++i) {
        const std::int32_t building = b.node(3, QString::number(i + 1), g);
        firstBuilding = firstBuilding ? firstBuilding : building;
        b.row<ClsTTate>(building, T{{ClsTTate::col("F_KOZO"), "木造瓦葺２階建"}, {ClsTTate::col("F_YUKA_MEN_CALC"), 80.0},
                                    {ClsTTate::col("F_HYOKAGAKU"), 2000000.0}});
        b.row<ClsTKentiku>(building, T{{ClsTKentiku::col("F_ROW"), std::int32_t(1)},
                                       {ClsTKentiku::col("F_KEN_NENGO"), "平成"}});
        b.row<ClsTKani>(building, T{{ClsTKani::col("F_GENKYO_YOTO"), "居宅"}});
    }
    for (int i = 0; i < 2; ++i) {
        const std::int32_t x = b.node(10, QStringLiteral("外%1").arg(i), g);
        b.row<ClsTToti>(x, T{{ClsTToti::col("F_TISEKI_CALC"), 20.0}});
    }
    // This node and the next hang under the first building, not the group, so the tree is one
    // level deeper here and the building loop must run first.
    b.node(14, QStringLiteral("機械"), firstBuilding);
    b.node(4, QStringLiteral("附属"), firstBuilding);
    const std::int32_t sh = b.node(6, QStringLiteral("収益"), g);
    b.row<ClsTShueki>(sh, T{{ClsTShueki::col("F_HYOKA_KBN"), 0.0}, {ClsTShueki::col("F_SHUEKI_KAKAKU"), 9000000.0}});
    b.row<ClsTShuekiUti>(sh, T{{ClsTShuekiUti::col("F_RINRYO_TUKI"), 100000.0}});
    // The bound is inclusive: F_ROW runs from 0 to 5, giving six rows.
    for (int r = 0; r <= 5; ++r)
        b.row<ClsTChinryo>(sh, T{{ClsTChinryo::col("F_ROW"), std::int32_t(r)}, {ClsTChinryo::col("F_TIN_KIN_1"), 1e5}});
    return {b.report, g};
}

// SQLite calls this when a statement starts running, so a prepared statement run five times counts
// five. The second argument is the pointer given at registration, here the address of a long.
int countStatement(unsigned, void* counter, void*, void*)
{
    ++*static_cast<long*>(counter);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the database, so on any return the database object is destroyed first and
    // the folder is removed after it.
    QTemporaryDir dir;
    dao::Database db;
    if (!OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true)) {
        std::printf("webcsv_fill: the report database could not be made\n");
        return 1;
    }
    std::vector<BenchLine> lines;
    const double buildMs = millis([&] {
        // One transaction spans all the reports, which avoids a commit for each insert. The commit
        // runs inside the timed block, so its cost is part of the build figure.
        dao::Transaction tx(db);
        for (int n = 0; n < kReports; ++n)
            lines.push_back(writeBenchReport(db, n));
        tx.commit();
    });

    const QString path = dir.filePath(QStringLiteral("totitate.csv"));
    clsWebFmt2013 w;
    if (!w.InitClass(path, 3) || !w.FileWriteOpenText(path, true)) {
        std::printf("webcsv_fill: the writer refused the file\n");
        return 1;
    }
    long statements = 0;
    // Registered only after the build, so the inserts are not counted. The callback runs inside
    // the timed loop, and its small cost is part of the time.
    sqlite3_trace_v2(db.connection()->db(), SQLITE_TRACE_STMT, countStatement, &statements);
    bool failed = false;
    const double ms = millis([&] {
        for (const BenchLine& l : lines) {
            // The same writer serves every line, so without this a column that the next report
            // leaves unset could keep the previous report's value.
            w.ClearData();
            webcsv::FillTotitateRow(w, db, l.report, l.group);
            // A true result means failure. Once one line fails, the short circuit skips all later
            // writes, though the loop still clears and fills.
            failed = failed || w.FileWrite_JireiH23(true);
        }
    });
    // Removes the callback while the counter it points to is still alive, and before CloseDB runs.
    sqlite3_trace_v2(db.connection()->db(), 0, nullptr, nullptr);
    // Closed before the size is read below, so that output still buffered is in the file.
    w.FileCloseText();
    if (failed) {
        std::printf("webcsv_fill: a line could not be written\n");
        return 1;
    }
    // The averages divide by the report count, one line each. The cast keeps the fraction: 12345
    // statements over 500 lines print as 24.7, not 24.
    std::printf("webcsv_fill: %d reports of 20 nodes built in %.0f ms\n", kReports, buildMs);
    std::printf("webcsv_fill: %d lines filled and written in %.1f ms (%.2f ms a line), %.1f statements a line, "
                "%.1f KB\n",
                kReports, ms, ms / kReports, static_cast<double>(statements) / kReports,
                QFileInfo(path).size() / 1024.0);
    CloseDB(db);
    return 0;
}
