// Times the outputs of a 100-page report (print_engine's synthetic table:
// about 150 texts, 120 rules and two spread captions a page) to PDF, Excel and
// RTF. Prints seconds and pages per second per format, the best of three runs
// each, and build plus PDF as print_engine measures its engine figure;
// asserts nothing.
#include "BenchTiming.h"

#include "SyntheticReportPages.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportExports.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kPages = 100;

double secondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double bestOfThree(const std::function<void()>& run)
{
    double best = 1e9;
    for (int round = 0; round < bench::pick(3, 1); ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, secondsSince(start));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;

    std::unique_ptr<ReportDocument> built;
    const double build = bestOfThree([&] {
        built = std::make_unique<ReportDocument>();
        clsPrintRpt run(*built);
        bench_pages::drawReport(run, kPages);
    });
    const ReportDocument& doc = *built;
    const int pages = doc.pageCount();
    const QString pdf = dir.filePath(QStringLiteral("PDFExport.PDF"));
    const QString xlsx = dir.filePath(QStringLiteral("EXLExport.xlsx"));
    const QString rtf = dir.filePath(QStringLiteral("RTFExport.rtf"));
    const struct {
        const char* name;
        QString path;
        std::function<void()> write;
    } formats[] = {
        {"PDF", pdf, [&] { doc.writePdf(pdf); }},
        {"Excel", xlsx, [&] { WriteReportXlsx(doc, xlsx); }},
        {"RTF", rtf, [&] { WriteReportRtf(doc, rtf); }},
    };
    std::printf("print_output: %d pages, built in %.3f s\n", pages, build);
    for (const auto& f : formats) {
        const double seconds = bestOfThree(f.write);
        std::printf("print_output: %-5s %.3f s, %.0f pages/s, %lld KB", f.name, seconds, pages / seconds,
                    static_cast<long long>(QFileInfo(f.path).size() / 1024));
        if (f.path == pdf)
            std::printf("; build + PDF %.3f s (print_engine's engine figure)", build + seconds);
        std::printf("\n");
    }
    return 0;
}
