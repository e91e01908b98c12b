// The grid against a bare QTableView: a 30-column sheet set up (counts and
// column types) and filled through the wrapper as the screens fill theirs,
// beside a QTableView over a QStandardItemModel and over a minimal table
// model doing the same work (the same counts, cell sizes and column
// alignments; one setData per cell value, tag and tool tip). Runs of the
// three alternate in one process at 2,000 rows and at 4x and 16x the rows;
// each figure is the median. Ratio = bare time / our time (1: as fast as the
// bare view). The views are shown; the timed work ends once the notices the
// grid posts for itself are delivered, and painting is timed apart. Prints
// the figures; asserts nothing.
#include "BenchTiming.h"

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/Variant.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kBaseRows = 2000;
constexpr int kCols = 30;
constexpr int kFirstNumber = 5;  // columns 5-20 hold numbers
constexpr int kLastNumber = 20;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// What the grid queues for itself is part of the work; painting is not.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

const QStringList kComboItems = {QStringLiteral("0-なし"), QStringLiteral("1-所有権"), QStringLiteral("2-借地権"),
                                 QStringLiteral("3-地上権")};

// The texts of a fill, made before the clock starts so both sides time only
// the grid's work.
struct Inputs {
    int rows = 0;
    std::vector<QString> labels, texts, tags, tips;

    explicit Inputs(int n) : rows(n)
    {
        for (int r = 1; r <= n; ++r) {
            labels.push_back(QStringLiteral("行%1").arg(r));
            for (int c = kLastNumber + 1; c <= kCols; ++c)
                texts.push_back(QStringLiteral("テキスト %1-%2").arg(c).arg(r));
            tags.push_back(QStringLiteral("=A%1*B%1").arg(r));
            tips.push_back(QStringLiteral("説明 %1").arg(r));
        }
    }
    const QString& text(int col, int row) const
    {
        return texts[static_cast<size_t>(row - 1) * (kCols - kLastNumber) + (col - kLastNumber - 1)];
    }
};

double number(int col, int row)
{
    return row * 1000.0 + col + 0.25;
}

struct Times {
    double setup = 0;
    double fill = 0;
};

// The bare views take the grid's default column width and row height, so
// that a page shows as many cells on either side.
void sameSections(QTableView& view)
{
    for (QHeaderView* h : {view.horizontalHeader(), view.verticalHeader()})
        h->setMinimumSectionSize(0);
    view.horizontalHeader()->setDefaultSectionSize(64);
    view.verticalHeader()->setDefaultSectionSize(20);
}

// ---------------------------------------------------------------- ours

Times runOurs(const Inputs& in, double* paintMs = nullptr, double* scrollMs = nullptr)
{
    SpreadGrid grid;
    grid.resize(1280, 800);
    grid.show();
    QApplication::processEvents();
    ClaSpread spd;
    spd.StartObject(&grid);

    Times t;
    auto t0 = Clock::now();
    spd.setMaxCols(kCols);
    spd.setMaxRows(in.rows);
    // Columns by kind: 1 label, 2-3 combo, 4 check box, 5-20 numbers, the rest text.
    spd.SetupCellTypeLabel(1, -1, QString(), false, 0, 2);
    for (int c = 2; c <= 3; ++c) {
        grid.setCol(c);
        grid.setRow(-1);
        grid.setCellType(spread::TypeComboBox);
        spd.setCellCboData(c, -1, kComboItems.join(QLatin1Char('\t')));
    }
    spd.SetupCellTypeCheck(4, -1, true);
    for (int c = kFirstNumber; c <= kLastNumber; ++c)
        spd.SetupCellTypeFloat(c, -1, 1, QStringLiteral("9999999999"), QStringLiteral("-9999999999"), 2, false, true);
    settle();
    t.setup = msSince(t0);

    t0 = Clock::now();
    for (int r = 1; r <= in.rows; ++r) {
        spd.setCellText(1, r, vb::Variant(in.labels[r - 1]));
        spd.setCellCboSelIndex(2, r, static_cast<std::int16_t>(r % 4));
        spd.setCellCboSelCode(3, r, r % 4);
        spd.setCellValue(4, r, vb::Variant(r % 2 == 0));
        for (int c = kFirstNumber; c <= kLastNumber; ++c)
            spd.setCellValue(c, r, vb::Variant(number(c, r)));
        for (int c = kLastNumber + 1; c <= kCols; ++c)
            spd.setCellText(c, r, vb::Variant(in.text(c, r)));
        spd.setCellTag(kFirstNumber, r, in.tags[r - 1]);
        spd.setCellToolTipText(kLastNumber + 1, r, in.tips[r - 1]);
    }
    settle();
    t.fill = msSince(t0);

    if (paintMs) {
        t0 = Clock::now();
        grid.viewport()->repaint();
        *paintMs = msSince(t0);
        QScrollBar* bar = grid.verticalScrollBar();
        const int step = std::max(1, bar->pageStep());
        int pages = 0;
        t0 = Clock::now();
        for (int v = 0; v <= bar->maximum() && pages < 50; v += step, ++pages) {
            bar->setValue(v);
            grid.viewport()->repaint();
        }
        *scrollMs = pages ? msSince(t0) / pages : 0;
    }
    return t;
}

// ---------------------------------------------------------------- bare

// The least a table model does for the same work: one value, check state,
// tool tip and tag per cell, and a dataChanged per setData.
class TableModel : public QAbstractTableModel {
public:
    struct Cell {
        QVariant value, check, tip, tag;
    };
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols_; }
    void setShape(int rows, int cols)
    {
        beginResetModel();
        rows_ = rows;
        cols_ = cols;
        cells_.assign(static_cast<size_t>(rows) * cols, Cell{});
        align_.assign(static_cast<size_t>(cols), QVariant());
        endResetModel();
    }
    void setAlignment(int col, Qt::Alignment a) { align_[col] = QVariant::fromValue(a); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        const Cell& c = cells_[static_cast<size_t>(i.row()) * cols_ + i.column()];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return c.value;
        case Qt::CheckStateRole:
            return c.check;
        case Qt::ToolTipRole:
            return c.tip;
        case Qt::UserRole:
            return c.tag;
        case Qt::TextAlignmentRole:
            return align_[i.column()];
        default:
            return QVariant();
        }
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        Cell& c = cells_[static_cast<size_t>(i.row()) * cols_ + i.column()];
        switch (role) {
        case Qt::EditRole:
            c.value = v;
            break;
        case Qt::CheckStateRole:
            c.check = v;
            break;
        case Qt::ToolTipRole:
            c.tip = v;
            break;
        case Qt::UserRole:
            c.tag = v;
            break;
        default:
            return false;
        }
        emit dataChanged(i, i, {role});
        return true;
    }

private:
    int rows_ = 0, cols_ = 0;
    std::vector<Cell> cells_;
    std::vector<QVariant> align_;
};

Times runTable(const Inputs& in)
{
    QTableView view;
    TableModel model;
    view.setModel(&model);
    sameSections(view);
    view.resize(1280, 800);
    view.show();
    QApplication::processEvents();

    Times t;
    auto t0 = Clock::now();
    model.setShape(in.rows, kCols);
    for (int c = 1; c <= kCols; ++c)
        model.setAlignment(c - 1, c >= kFirstNumber && c <= kLastNumber ? Qt::AlignRight : Qt::AlignLeft);
    settle();
    t.setup = msSince(t0);

    t0 = Clock::now();
    for (int r = 1; r <= in.rows; ++r) {
        const int row = r - 1;
        model.setData(model.index(row, 0), in.labels[r - 1], Qt::EditRole);
        model.setData(model.index(row, 1), kComboItems[r % 4], Qt::EditRole);
        model.setData(model.index(row, 2), kComboItems[r % 4], Qt::EditRole);
        model.setData(model.index(row, 3), r % 2 == 0 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        for (int c = kFirstNumber; c <= kLastNumber; ++c)
            model.setData(model.index(row, c - 1), number(c, r), Qt::EditRole);
        for (int c = kLastNumber + 1; c <= kCols; ++c)
            model.setData(model.index(row, c - 1), in.text(c, r), Qt::EditRole);
        model.setData(model.index(row, kFirstNumber - 1), in.tags[r - 1], Qt::UserRole);
        model.setData(model.index(row, kLastNumber), in.tips[r - 1], Qt::ToolTipRole);
    }
    settle();
    t.fill = msSince(t0);
    return t;
}

Times runBare(const Inputs& in, double* paintMs = nullptr, double* scrollMs = nullptr)
{
    QTableView view;
    QStandardItemModel model;
    view.setModel(&model);
    sameSections(view);
    view.resize(1280, 800);
    view.show();
    QApplication::processEvents();

    Times t;
    auto t0 = Clock::now();
    model.setColumnCount(kCols);
    model.setRowCount(in.rows);
    // The same column settings: alignment of the label and number columns.
    for (int c = 1; c <= kCols; ++c) {
        const bool numbers = c >= kFirstNumber && c <= kLastNumber;
        model.setHeaderData(c - 1, Qt::Horizontal,
                            QVariant::fromValue(Qt::Alignment(numbers ? Qt::AlignRight : Qt::AlignLeft)),
                            Qt::TextAlignmentRole);
    }
    settle();
    t.setup = msSince(t0);

    t0 = Clock::now();
    for (int r = 1; r <= in.rows; ++r) {
        const int row = r - 1;
        model.setData(model.index(row, 0), in.labels[r - 1]);
        model.setData(model.index(row, 1), kComboItems[r % 4]);
        model.setData(model.index(row, 2), kComboItems[r % 4]);
        model.setData(model.index(row, 3), r % 2 == 0 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        for (int c = kFirstNumber; c <= kLastNumber; ++c)
            model.setData(model.index(row, c - 1), number(c, r));
        for (int c = kLastNumber + 1; c <= kCols; ++c)
            model.setData(model.index(row, c - 1), in.text(c, r));
        model.setData(model.index(row, kFirstNumber - 1), in.tags[r - 1], Qt::UserRole);
        model.setData(model.index(row, kLastNumber), in.tips[r - 1], Qt::ToolTipRole);
    }
    settle();
    t.fill = msSince(t0);

    if (paintMs) {
        t0 = Clock::now();
        view.viewport()->repaint();
        *paintMs = msSince(t0);
        QScrollBar* bar = view.verticalScrollBar();
        const int step = std::max(1, bar->pageStep());
        int pages = 0;
        t0 = Clock::now();
        for (int v = 0; v <= bar->maximum() && pages < 50; v += step, ++pages) {
            bar->setValue(v);
            view.viewport()->repaint();
        }
        *scrollMs = pages ? msSince(t0) / pages : 0;
    }
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("grid_fill_bench: %d columns; medians of interleaved runs; ratio = bare / ours\n", kCols);
    std::printf("  bare: a QTableView over a QStandardItemModel (item model) or a minimal table model\n");
    std::printf("  %-24s %6s %9s %11s %6s %11s %6s\n", "work", "rows", "ours ms", "item model", "ratio",
                "table model", "ratio");
    for (const int factor : {1, 4, 16}) {
        if (factor > 1 && bench::isShort())
            break;
        const int rows = kBaseRows * factor;
        const Inputs in(rows);
        const int runs = factor == 1 ? bench::pick(7, 3) : (factor == 4 ? 5 : 3);
        std::vector<Times> ours, item, table;
        for (int i = 0; i < runs; ++i) {
            // The order rotates so that no side always meets a warm cache.
            for (int k = 0; k < 3; ++k) {
                switch ((i + k) % 3) {
                case 0:
                    ours.push_back(runOurs(in));
                    break;
                case 1:
                    item.push_back(runBare(in));
                    break;
                default:
                    table.push_back(runTable(in));
                    break;
                }
            }
        }
        auto med = [](const std::vector<Times>& v, double Times::*field) {
            std::vector<double> x;
            for (const Times& t : v)
                x.push_back(t.*field);
            return median(x);
        };
        for (double Times::*field : {&Times::setup, &Times::fill}) {
            const double o = med(ours, field), b = med(item, field), t = med(table, field);
            std::printf("  %-24s %6d %9.2f %11.2f %6.2f %11.2f %6.2f\n",
                        field == &Times::setup ? "set-up (MaxRows, types)" : "fill", rows, o, b, b / o, t, t / o);
        }
    }

    // Painting, where number cells make their texts; the first runs also
    // warm the font caches, which the median leaves out.
    const Inputs in(kBaseRows);
    std::vector<double> oursPaint, oursScroll, barePaint, bareScroll;
    for (int i = 0; i < 5; ++i) {
        double op = 0, os = 0, bp = 0, bs = 0;
        if (i % 2 == 0) {
            runOurs(in, &op, &os);
            runBare(in, &bp, &bs);
        } else {
            runBare(in, &bp, &bs);
            runOurs(in, &op, &os);
        }
        oursPaint.push_back(op);
        oursScroll.push_back(os);
        barePaint.push_back(bp);
        bareScroll.push_back(bs);
    }
    const double op = median(oursPaint), bp = median(barePaint);
    const double osc = median(oursScroll), bsc = median(bareScroll);
    std::printf("  %-24s %6d %9.2f %11.2f %6.2f\n", "first paint", kBaseRows, op, bp, bp / op);
    std::printf("  %-24s %6d %9.2f %11.2f %6.2f\n", "paint per page scrolled", kBaseRows, osc, bsc, bsc / osc);
    return 0;
}
