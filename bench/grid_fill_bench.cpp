// Times a 2,000-row by 30-column grid filled through the grid wrapper as the
// screens fill theirs (cell types set per column, then every cell written),
// then painted and scrolled from top to bottom a page at a time. Prints the
// figures; asserts nothing.
#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QScrollBar>

#include <chrono>
#include <cstdio>

namespace {

constexpr int kRows = 2000;
constexpr int kCols = 30;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    SpreadGrid grid;
    grid.resize(1280, 800);
    grid.show();
    QApplication::processEvents();

    ClaSpread spd;
    spd.StartObject(&grid);

    auto t0 = Clock::now();
    spd.setMaxCols(kCols);
    spd.setMaxRows(kRows);
    // Columns by kind: 1 label, 2-3 combo, 4 check box, 5-20 numbers, the rest text.
    spd.SetupCellTypeLabel(1, -1, QString(), false, 0, 2);
    for (int c = 2; c <= 3; ++c) {
        grid.setCol(c);
        grid.setRow(-1);
        grid.setCellType(spread::TypeComboBox);
        spd.setCellCboData(c, -1, QStringLiteral("0-なし\t1-所有権\t2-借地権\t3-地上権"));
    }
    spd.SetupCellTypeCheck(4, -1, true);
    for (int c = 5; c <= 20; ++c)
        spd.SetupCellTypeFloat(c, -1, 1, QStringLiteral("9999999999"), QStringLiteral("-9999999999"), 2, false, true);
    const double setupMs = msSince(t0);

    t0 = Clock::now();
    for (int r = 1; r <= kRows; ++r) {
        spd.setCellText(1, r, vb::Variant(QStringLiteral("行%1").arg(r)));
        spd.setCellCboSelIndex(2, r, static_cast<std::int16_t>(r % 4));
        spd.setCellCboSelCode(3, r, r % 4);
        spd.setCellValue(4, r, vb::Variant(r % 2 == 0));
        for (int c = 5; c <= 20; ++c)
            spd.setCellValue(c, r, vb::Variant(r * 1000.0 + c + 0.25));
        for (int c = 21; c <= kCols; ++c)
            spd.setCellText(c, r, vb::Variant(QStringLiteral("テキスト %1-%2").arg(c).arg(r)));
        spd.setCellTag(5, r, QStringLiteral("=A%1*B%1").arg(r));
        spd.setCellToolTipText(21, r, QStringLiteral("説明 %1").arg(r));
    }
    const double fillMs = msSince(t0);

    t0 = Clock::now();
    double sum = 0;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 5; c <= 20; ++c)
            sum += spd.CellValue(c, r);
    const double readMs = msSince(t0);

    t0 = Clock::now();
    grid.viewport()->repaint();
    const double paintMs = msSince(t0);

    t0 = Clock::now();
    QScrollBar* bar = grid.verticalScrollBar();
    int pages = 0;
    for (int v = 0; v <= bar->maximum(); v += std::max(1, bar->pageStep())) {
        bar->setValue(v);
        grid.viewport()->repaint();
        ++pages;
    }
    QScrollBar* hbar = grid.horizontalScrollBar();
    for (int v = 0; v <= hbar->maximum(); v += std::max(1, hbar->pageStep())) {
        hbar->setValue(v);
        grid.viewport()->repaint();
        ++pages;
    }
    const double scrollMs = msSince(t0);

    t0 = Clock::now();
    for (int r = 1; r <= kRows; ++r) {
        const double need = grid.maxTextRowHeight(r);
        spd.setRowHeight(r, static_cast<std::int32_t>(need > 0 ? need : 300));
    }
    const double heightsMs = msSince(t0);

    t0 = Clock::now();
    spd.InsertRow(1, 1);
    spd.DeleteRow(1, 1);
    const double insertDeleteMs = msSince(t0);

    std::printf("grid_fill_bench: %d rows x %d columns\n", kRows, kCols);
    std::printf("  set-up (counts, column types)  %8.1f ms\n", setupMs);
    std::printf("  fill through the wrapper       %8.1f ms (%.2f us per cell)\n", fillMs,
                fillMs * 1000.0 / (kRows * kCols));
    std::printf("  read 32,000 values             %8.1f ms (sum %.0f)\n", readMs, sum);
    std::printf("  first paint                    %8.1f ms\n", paintMs);
    std::printf("  scroll, %4d pages painted      %8.1f ms (%.2f ms per page)\n", pages, scrollMs,
                pages ? scrollMs / pages : 0.0);
    std::printf("  every row to its text's height %8.1f ms\n", heightsMs);
    std::printf("  insert and delete a row        %8.1f ms\n", insertDeleteMs);
    return 0;
}
