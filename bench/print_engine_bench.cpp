// Times a 100-page report through the page engine (display list, then PDF)
// beside the same items drawn straight with QPainter on QPdfWriter. Each
// page is a synthetic table: about 150 texts (captions and right-aligned
// amounts), 120 rules and two spread captions. Prints both times and their
// ratio; asserts nothing.
#include "common/TextHelpers.h"
#include "platform/report/PrintFonts.h"
#include "platform/report/ReportDocument.h"
#include "print/clsPrintRpt.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kPages = 100;

double engineSeconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct BenchText {
    double x, y, w;  // mm; w 0 for the text's own width
    int align;
    QString text;
};

// One page's items, the same for both ways of drawing.
void pageItems(int page, std::vector<BenchText>& texts, std::vector<QLineF>& rules)
{
    texts.clear();
    rules.clear();
    for (int row = 0; row < 30; ++row) {
        const double y = 40 + row * 8;
        rules.emplace_back(33, y, 192, y);
        for (double x : {33.0, 44.0, 70.0, 100.0, 125.0, 140.0, 160.0, 192.0})
            rules.emplace_back(x, y, x, y + 8);
        rules.back() = QLineF(192, y, 192, y + 8);
        texts.push_back({34, y + 2, 9, 2, QStringLiteral("%1-%2").arg(page).arg(row)});
        texts.push_back({0, y + 2, 68, 1, QStringLiteral("%1").arg((page + 1) * 12345 + row)});
        texts.push_back({0, y + 2, 98, 1, QStringLiteral("%1.25").arg(row * 17)});
        texts.push_back({0, y + 2, 138, 1, QStringLiteral("0.%1").arg(100 - row)});
        texts.push_back({0, y + 2, 190, 1, QStringLiteral("12,345,%1").arg(row + 100)});
    }
    while (rules.size() < 120)
        rules.emplace_back(33, 280, 192, 280);
    rules.resize(120);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    std::vector<BenchText> texts;
    std::vector<QLineF> rules;

    // Through the engine: the print run's primitives, then the PDF writer.
    const auto throughEngine = [&] {
        ReportDocument doc;
        clsPrintRpt run(doc);
        for (int p = 0; p < kPages; ++p) {
            run.AddRptPage(12);
            pageItems(p, texts, rules);
            run.SetFont(10);
            for (const QLineF& r : rules)
                run.DrawLine(r.x1(), r.y1(), r.x2(), r.y2());
            for (const BenchText& t : texts) {
                run.PageCanvas->setAlignment(t.align);
                run.DrawTextAt(t.x, t.y, t.w, 0, t.text);
            }
            run.DrawTextAt(35, 25, 40, 0, QStringLiteral("標準画地価格"), 1);
            run.DrawTextAt(100, 25, 40, 0, QStringLiteral("評価額"), 1);
            run.SetFont(12);
        }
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
            pageItems(p, texts, rules);
            painter.setFont(font12);
            painter.drawText(QPointF(MmToTwipsX(23), MmToTwipsY(283) + fm10.ascent()),
                             QStringLiteral("-%1-").arg(p + 1));
            painter.setPen(pen);
            for (const QLineF& r : rules)
                painter.drawLine(QPointF(MmToTwipsX(r.x1()), MmToTwipsY(r.y1())),
                                 QPointF(MmToTwipsX(r.x2()), MmToTwipsY(r.y2())));
            painter.setFont(font10);
            for (const BenchText& t : texts) {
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
