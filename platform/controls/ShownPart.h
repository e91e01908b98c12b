#pragma once

#include <QRect>

class QWidget;

namespace ctl {

// A control (for a grid its active cell) and the part of it the grid's cell
// area and the scroll areas it lies in show, both in `upTo`'s coordinates
// (or its window's). Containers that are not scroll areas cut nothing.
struct ShownPart {
    QRect full;
    QRect shown;
};
ShownPart shownPart(QWidget* control, const QWidget* upTo);

}  // namespace ctl
