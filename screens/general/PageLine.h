#pragma once

#include <Qt>
#include <initializer_list>
#include <vector>

class QGridLayout;
class QWidget;

// One line of a report page's form grid: the caption (none when null) in
// column 0, the widgets side by side in column 1 packed to the left, and the
// row counter moved on.
void AddPageLine(QGridLayout* grid, int& row, QWidget* caption, const std::vector<QWidget*>& widgets,
                 Qt::Alignment captionAlign = Qt::AlignRight | Qt::AlignVCenter);

// The widgets side by side in one widget without margins, packed to the left;
// null entries are skipped. A negative spacing keeps the style's own.
QWidget* PackedRow(std::initializer_list<QWidget*> widgets, int spacing = -1);
// The widgets one under the other in one widget without margins, centred
// (a heading of two lines over a column); null entries are skipped.
QWidget* StackedLines(std::initializer_list<QWidget*> widgets);
// The parent of the first part that has one: a box for the parts is made
// there, since moving a part into a box of another window walks the whole
// focus chain of its own.
QWidget* PartsParent(std::initializer_list<QWidget*> parts);
