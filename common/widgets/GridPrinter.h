#pragma once

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class SpreadGrid;

// Printing a whole grid: every row and every shown column (headers, check and
// button columns included) on A4 portrait in black and white, margins 20 mm
// top and left and 10 mm bottom and right, the columns scaled to the page
// width, the column headers repeated on each page, under two heading lines.
struct GridPrintHeading {
    QString left;    // first line, left, 10 pt; the page number "<n> ページ" goes right in 8 pt
    QString second;  // second line, 10 pt
};

// Where grid printouts go. The program asks the user with the print dialog
// (a printer, or its PDF file choice); tests give a printer that writes a PDF
// file, or replace the dialog. The target sets up nothing of the page:
// PrintGrid does.
using GridPrintTarget = std::function<std::unique_ptr<QPrinter>()>;
// Replaces the target; an empty one restores the print dialog. Returns the previous one.
GridPrintTarget SetGridPrintTarget(GridPrintTarget target);
// The print dialog over the printer; false when the user cancels it.
using GridPrintChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
// Replaces the dialog; an empty one restores Qt's print dialog. Returns the previous one.
GridPrintChooser SetGridPrintChooser(GridPrintChooser chooser);

// The description of the error a printer that cannot start raises.
QString NoPrinterText();

// Prints the grid; the number of pages, 0 when the print dialog was cancelled.
// A printer that cannot start raises vb::VbError 482 with NoPrinterText().
int PrintGrid(const SpreadGrid& grid, const GridPrintHeading& heading);
