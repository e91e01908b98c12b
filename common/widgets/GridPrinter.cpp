/*
 * Prints a grid on fixed A4 portrait pages, scaled so that its shown columns fill the page width.
 * The printer comes from an installed target, or else from a chooser or the print dialog. The
 * shown columns and rows are then collected, fonts and heights are worked out in device pixels,
 * and the rows are laid out page by page, each page repeating the heading and the column headers.
 * Printing raises the printer error when no usable printer is there.
 */
#include "common/widgets/GridPrinter.h"

#include "platform/controls/SpreadCellFormat.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadModel.h"
#include "platform/vb/VbError.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Empty until a target is set, and empty means that the user is asked for the printer.
GridPrintTarget& gridPrintTarget()
{
    static GridPrintTarget target;
    return target;
}

constexpr int kGridPrintErr = 482;  // the run time's printer error

GridPrintChooser& gridPrintChooser()
{
    static GridPrintChooser chooser;
    return chooser;
}

bool askGridPrinter(QPrinter& printer, QWidget* parent)
{
    // An installed chooser takes the place of the dialog; its false counts as a cancel.
    if (gridPrintChooser())
        return gridPrintChooser()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

[[noreturn]] void raiseNoPrinter()
{
    throw vb::VbError(kGridPrintErr, NoPrinterText());
}

// The shown lines of the grid (0 the header), each with its size in twips.
struct GridPrintLine {
    int no;
    double twips;
};

// Draws the frame and the text, with a margin left and right of 8% of the shorter side: a cell of
// 200 by 50 gets 4 on each side.
void drawGridPrintCell(QPainter& p, const QRectF& r, const QString& text, int flags)
{
    p.drawRect(r);
    const double pad = std::min(r.width(), r.height()) * 0.08;
    p.drawText(r.adjusted(pad, 0, -pad, 0), flags, text);
}

void drawGridPrintCheck(QPainter& p, const QRectF& r, bool checked)
{
    p.drawRect(r);
    // Half the shorter side, centred: a cell of 200 by 50 gets a square of 25.
    const double side = std::min(r.width(), r.height()) * 0.5;
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.drawRect(box);
    if (checked) {
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
    }
}

}  // namespace

GridPrintTarget SetGridPrintTarget(GridPrintTarget target)
{
    // Handed back so that the caller can put the earlier target in place again.
    GridPrintTarget previous = std::move(gridPrintTarget());
    gridPrintTarget() = std::move(target);
    return previous;
}

GridPrintChooser SetGridPrintChooser(GridPrintChooser chooser)
{
    GridPrintChooser previous = std::move(gridPrintChooser());
    gridPrintChooser() = std::move(chooser);
    return previous;
}

QString NoPrinterText()
{
    return QStringLiteral("プリンタを使用できません。\r\n"
                          "プリンタの設定を確かめるか、印刷画面でPDFファイルへの出力を選んでください。");
}

// Gives the number of pages printed, or 0 when the user cancels. A grid without shown rows still
// prints one page with the heading and the column headers.
int PrintGrid(const SpreadGrid& grid, const GridPrintHeading& heading)
{
    const bool ask = !gridPrintTarget();
    std::unique_ptr<QPrinter> printer =
        ask ? std::make_unique<QPrinter>(QPrinter::HighResolution) : gridPrintTarget()();
    if (!printer)
        raiseNoPrinter();
    const auto setUpPage = [&printer] {
        // The origin lies at the margins' corner, not at the paper's edge, so drawing can start at
        // (0, 0).
        printer->setFullPage(false);
        printer->setColorMode(QPrinter::GrayScale);
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(20, 20, 10, 10), QPageLayout::Millimeter));
    };
    // Set before the dialog as well, so that it opens with this page.
    setUpPage();
    if (ask) {
        if (!askGridPrinter(*printer, grid.window()))
            return 0;
        // The dialog may have chosen another printer or paper: the printout's page stays fixed.
        setUpPage();
    }

    const SpreadModel& sheet = *grid.sheet();
    std::vector<GridPrintLine> cols, rows;
    double totalWidth = 0;
    // Column 0, the row headers, is printed as a column of its own and shares the page width.
    for (int c = 0; c <= sheet.maxCols(); ++c) {
        if (!sheet.colLine(c).hidden) {
            cols.push_back({c, grid.colWidth(c)});
            totalWidth += grid.colWidth(c);
        }
    }
    // Row 0 is left out, because the column headers are drawn separately on each page.
    for (int r = 1; r <= sheet.maxRows(); ++r)
        if (!sheet.rowLine(r).hidden)
            rows.push_back({r, grid.rowHeight(r)});

    // Declared after the printer, so that the painter is destroyed first, also when an exception
    // leaves the method.
    QPainter p;
    if (!printer->isValid() || !p.begin(printer.get()))
        raiseNoPrinter();
    // Width 0 gives a line one device pixel wide at any resolution.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);

    const QRectF page(QPointF(0, 0), QSizeF(printer->width(), printer->height()));
    const double dpi = printer->logicalDpiY();
    auto pointFont = [&](double points) {
        QFont f = grid.font();
        // A point is 1/72 inch: 10 points at 600 dpi give 83 pixels.
        f.setPixelSize(std::max(1, int(std::lround(points * dpi / 72.0))));
        return f;
    };
    const QFont leftFont = pointFont(10), pageFont = pointFont(8), titleFont = pointFont(10);
    const double lineHeight = QFontMetricsF(leftFont, printer.get()).height();
    // Two lines of text and half a line of space above the grid.
    const double headingHeight = lineHeight * 2.5;

    // Twips to device pixels, so that the columns fill the page width.
    const double scale = totalWidth > 0 ? page.width() / totalWidth : 1.0;
    // A font whose size was set in pixels has no positive point size, so 9 points are assumed.
    const double gridPoints = grid.font().pointSizeF() > 0 ? grid.font().pointSizeF() : 9.0;
    QFont cellFont = grid.font();
    // A point is 20 twips, so the text shrinks or grows with the cells: 9 points at a scale of 0.5
    // give 90 pixels.
    cellFont.setPixelSize(std::max(1, int(std::lround(gridPoints * 20.0 * scale))));
    const double headerHeight = grid.rowHeight(0) * scale;
    const double bodyHeight = std::max(1.0, page.height() - headingHeight - headerHeight);

    int pageNo = 0;
    std::size_t next = 0;
    // next runs on over the pages, while y and used start again on each page.
    do {
        if (pageNo > 0)
            printer->newPage();
        ++pageNo;
        p.setFont(leftFont);
        p.drawText(QRectF(0, 0, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, heading.left);
        p.setFont(pageFont);
        p.drawText(QRectF(0, 0, page.width(), lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(pageNo) + QStringLiteral(" ページ"));
        p.setFont(titleFont);
        p.drawText(QRectF(0, lineHeight, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   heading.second);

        p.setFont(cellFont);
        double y = headingHeight;
        double x = 0;
        for (const GridPrintLine& c : cols) {
            const QRectF r(x, y, c.twips * scale, headerHeight);
            // headerData counts from 0, so column 3 asks for section 2; the corner cell stays
            // empty.
            const QString text = c.no == 0 ? QString()
                                           : sheet.headerData(c.no - 1, Qt::Horizontal).toString();
            drawGridPrintCell(p, r, text, Qt::AlignCenter | Qt::TextWordWrap);
            x += r.width();
        }
        y += headerHeight;
        double used = 0;
        while (next < rows.size()) {
            const GridPrintLine& row = rows[next];
            const double h = row.twips * scale;
            // With 1000 pixels of room and rows of 400, two rows fit and the third starts the next
            // page. Testing used first lets at least one row through per page; otherwise a row
            // that is too tall would repeat the loop forever.
            if (used > 0 && used + h > bodyHeight)
                break;  // a row taller than the page gets a page of its own
            x = 0;
            for (const GridPrintLine& c : cols) {
                const QRectF r(x, y, c.twips * scale, h);
                // Advanced before the cell is drawn, since the branches below leave with continue.
                x += r.width();
                if (c.no == 0) {
                    drawGridPrintCell(p, r, sheet.headerData(row.no - 1, Qt::Vertical).toString(), Qt::AlignCenter);
                    continue;
                }
                const SpreadCellFormat& f = sheet.format(c.no, row.no);
                if (f.cellType == spread::TypeCheckBox) {
                    drawGridPrintCheck(p, r, sheet.value(c.no, row.no) == QLatin1String("1"));
                    continue;
                }
                if (f.cellType == spread::TypeButton) {
                    drawGridPrintCell(p, r, f.buttonText, Qt::AlignCenter);
                    continue;
                }
                const bool right = f.hAlign == spread::HAlignRight;
                const bool centre = f.hAlign == spread::HAlignCenter;
                const int align = (right ? Qt::AlignRight : centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                                  Qt::AlignVCenter | Qt::TextWordWrap;
                // The replacement works on a copy, so the sheet's text keeps its line ends.
                drawGridPrintCell(p, r, QString(sheet.text(c.no, row.no)).replace(QLatin1String("\r\n"), QLatin1String("\n")), align);
            }
            y += h;
            used += h;
            ++next;
        }
    } while (next < rows.size());
    // Finishes the print job before the page count is returned.
    p.end();
    return pageNo;
}
