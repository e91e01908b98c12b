#pragma once

// The synthetic report of the print benchmarks: each page a table of about
// 150 texts (captions and right-aligned amounts), 120 rules and two spread
// captions, drawn through the print run's primitives.
#include "platform/report/ReportPage.h"
#include "print/clsPrintRpt.h"

#include <QLineF>
#include <QString>
#include <vector>

namespace bench_pages {

struct BenchText {
    double x, y, w;  // mm; w 0 for the text's own width
    int align;
    QString text;
};

// One page's items, the same however they are drawn.
inline void pageItems(int page, std::vector<BenchText>& texts, std::vector<QLineF>& rules)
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

// Appends `pages` pages of the table to the run's document.
inline void drawReport(clsPrintRpt& run, int pages)
{
    std::vector<BenchText> texts;
    std::vector<QLineF> rules;
    for (int p = 0; p < pages; ++p) {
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
}

}  // namespace bench_pages
