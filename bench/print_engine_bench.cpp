// Times a 100-page report through the page engine (display list, then PDF)
// beside the same items drawn straight with QPainter on QPdfWriter. Each
// page is a synthetic table: about 150 texts (captions and right-aligned
// amounts), 120 rules and two spread captions. Prints both times and their
// ratio; asserts nothing.
#include "BenchTiming.h"

#include "SyntheticReportPages.h"

#include "common/TextHelpers.h"
#include "platform/report/PrintFonts.h"
#include "platform/report/ReportDocument.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

const int kPages = bench::pick(100, 20);

double engineSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    std::vector<bench_pages::BenchText> texts;
    std::vector<QLineF> rules;

    // Through the engine: the print run's primitives, then the PDF writer.
    const auto throughEngine = [&] {
        ReportDocument doc;
        clsPrintRpt run(doc);
        bench_pages::drawReport(run, kPages);
        doc.writePdf(dir.filePath(QStringLiteral("engine.pdf")));
    };

    // Straight: the same items with QPainter on QPdfWriter.
    const auto straight = [&] {
        QPdfWriter writer(dir.filePath(QStringLiteral("direct.pdf")));
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        QFont font12(QStringLiteral("IPAMincho"));
        font12.setPixelSize(240);
        QFont font10 = font12;
        font10.setPixelSize(200);
        const QFontMetricsF fm10(font10);
        const QPen pen(Qt::black, report::kPenUnitMm * report::kTwipsPerMm);
        for (int p = 0; p < kPages; ++p) {
            if (p > 0)
                writer.newPage();
            bench_pages::pageItems(p, texts, rules);
            painter.setFont(font12);
            painter.drawText(QPointF(MmToTwipsX(23), MmToTwipsY(283) + fm10.ascent()),
                             QStringLiteral("-%1-").arg(p + 1));
            painter.setPen(pen);
            for (const QLineF& r : rules)
                painter.drawLine(QPointF(MmToTwipsX(r.x1()), MmToTwipsY(r.y1())),
                                 QPointF(MmToTwipsX(r.x2()), MmToTwipsY(r.y2())));
            painter.setFont(font10);
            for (const bench_pages::BenchText& t : texts) {
                const double w = fm10.horizontalAdvance(t.text);
                double x = MmToTwipsX(t.x);
                if (t.align == 1)
                    x += MmToTwipsX(t.w) - w;
                else if (t.align == 2)
                    x += (MmToTwipsX(t.w) - w) / 2;
                painter.drawText(QPointF(x, MmToTwipsY(t.y) + fm10.ascent()), t.text);
            }
            for (const auto& [x, caption] : {std::pair{35.0, QStringLiteral("標準画地価格")},
                                             std::pair{100.0, QStringLiteral("評価額")}}) {
                const double w = fm10.horizontalAdvance(caption);
                const double gap = (MmToTwipsX(40) - w) / (caption.size() - 1);
                double pos = MmToTwipsX(x);
                for (QChar c : caption) {
                    painter.drawText(QPointF(pos, MmToTwipsY(25) + fm10.ascent()), QString(c));
                    pos += w / caption.size() + gap;
                }
            }
        }
    };
    // The best of three runs each, alternating, so that neither pays alone for
    // loading the font.
    double engine = 1e9, direct = 1e9;
    for (int round = 0; round < 3; ++round) {
        auto start = std::chrono::steady_clock::now();
        throughEngine();
        engine = std::min(engine, engineSeconds(start));
        start = std::chrono::steady_clock::now();
        straight();
        direct = std::min(direct, engineSeconds(start));
    }
    std::printf("print_engine: %d pages: engine %.3f s, QPainter direct %.3f s, ratio %.2f (goal <= 1.5)\n",
                kPages, engine, direct, engine / direct);
    return 0;
}
