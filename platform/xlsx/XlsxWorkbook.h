#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace xlsx {

// A text cell with its own look, from 0 at the top left; with a last row or
// column past its own the cell is merged over that range.
struct Cell {
    enum class Align { General, Left, Right, Centre, Distributed };
    enum class VAlign { Bottom, Top, Centre };
    int row = 0;
    int column = 0;
    int lastRow = -1;     // -1: the cell's own
    int lastColumn = -1;  // -1: the cell's own
    QString text;         // "\n" breaks lines
    Align align = Align::General;
    VAlign valign = VAlign::Bottom;
    QString fontName;     // empty: the workbook's
    double fontSize = 0;  // points; 0: the workbook's
    bool bold = false;
    bool wrap = false;
};

// One sheet of a workbook: its name and its cells row by row from the top
// left; a number (int, double, ...) is written as a number, anything else as
// its text, and an invalid value leaves the cell empty. `cells` are written
// after `rows`; merged ranges must not overlap. Column widths and row heights
// in pixels (0 keeps the default), from the first column and row.
struct Sheet {
    QString name;
    QList<QVariantList> rows;
    QList<Cell> cells = {};
    QList<double> columnPixels = {};
    QList<double> rowPixels = {};
    // Printing: Excel's paper code (0: the printer's), the orientation, the
    // margins in inches (below 0: Excel's), and the pages the sheet is
    // scaled to fit across and down (0 and 0: not scaled; 0 for one of them:
    // as many as it takes).
    int paper = 0;
    bool landscape = false;
    double marginLeft = -1, marginRight = -1, marginTop = -1, marginBottom = -1;
    int fitPagesWide = 0;
    int fitPagesTall = 0;
};

// Writes the sheets as an Excel workbook (.xlsx) at `path`. The workbook is
// written beside the target under a temporary name and then renamed over it,
// so a failure leaves any earlier file as it was. Raises vb::VbError 75 (with
// the cause) when the workbook cannot be written.
void WriteWorkbook(const QString& path, const QList<Sheet>& sheets);

// The same, told before each sheet (from 0) of the count; false from
// `progress` cancels: nothing is left behind and an earlier file stays.
// False when cancelled.
bool WriteWorkbook(const QString& path, const QList<Sheet>& sheets,
                   const std::function<bool(int sheet, int count)>& progress);

}  // namespace xlsx
