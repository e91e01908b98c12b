// Times the print run over the largest fixture report ("large": 300 nodes in
// 30 groups) with every chapter built so far, then the PDF of its pages.
// Prints the build time, the page count and the time per page; asserts nothing.
#include "BenchTiming.h"

#include "support/PrintFixtures.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "print/ReportFrame.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

double secondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    dao::Database db;
    if (!OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true))
        return 1;
    const std::int32_t report = print_fixtures::buildLarge(db);
    double best = 1e9;
    int pages = 0;
    std::unique_ptr<ReportDocument> document;
    const int runs = bench::pick(3, 1);
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        document = CrCreateFormHyoka(db, report);
        best = std::min(best, secondsSince(start));
        pages = document ? document->pageCount() : 0;
    }
    const auto pdfStart = std::chrono::steady_clock::now();
    if (document)
        document->writePdf(dir.filePath(QStringLiteral("large.pdf")));
    const double pdf = secondsSince(pdfStart);
    std::printf("print run, 300 nodes: build %.1f ms (best of %d), %d pages, %.2f ms per page; PDF %.1f ms\n",
                best * 1000, runs, pages, pages ? best * 1000 / pages : 0.0, pdf * 1000);
    CloseDB(db);
    return 0;
}
