#pragma once

#include "platform/controls/SpreadGrid.h"
#include "support/KeySend.h"

namespace keys {

// Keys typed into a grid's cell as the user would: the window made active,
// the grid given the focus, the cell made active, the keys, then Enter.
inline void typeGridCell(QWidget* window, SpreadGrid* grid, int col, int row, const QString& text)
{
    showActive(window);
    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    grid->setActiveCell(col, row);
    type(text);
    enter();
}

}  // namespace keys
