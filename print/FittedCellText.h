#pragma once

#include <QString>

class clsPrintRpt;

// A cell text of several lines drawn from 2 mm below its row's top: the
// largest size from 10 pt down to 6 pt whose lines end inside the row, and
// the row's height, taller than asked only when 6 pt cannot hold the lines.
struct FittedCellText {
    QString text;
    double size = 10;
    double height = 9;
};

// Measures in the run's Mincho and leaves the font at 10 pt.
FittedCellText FitCellText(clsPrintRpt& run, const QString& text, double rowHeight);
