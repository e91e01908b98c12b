#pragma once

#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QApplication>
#include <QMouseEvent>

// A grid's cell clicked, double-clicked or pressed by Space as a user does:
// the cell is first brought into the grid's view, as the scroll bars would,
// and the press gives the grid the focus, as the window system's does.
namespace mouse {

// The cell's middle in the grid's viewport; a null point when the cell is hidden.
inline QPoint cellPoint(SpreadGrid* g, int col, int row)
{
    g->setCol(col);
    g->setRow(row);
    g->setAction(spread::ActionGotoCell);
    const QRect r = g->cellRect(col, row);
    if (r.isEmpty() || !g->isCellVisible(col, row))
        return QPoint();
    return r.center() - g->viewport()->pos();
}

inline bool clickCell(SpreadGrid* g, int col, int row)
{
    const QPoint at = cellPoint(g, col, row);
    if (at.isNull())
        return false;
    keys::showActive(g->window());
    clickInto(g->viewport(), at);
    return true;
}

inline bool doubleClickCell(SpreadGrid* g, int col, int row)
{
    const QPoint at = cellPoint(g, col, row);
    if (at.isNull())
        return false;
    keys::showActive(g->window());
    pressTarget(g->viewport(), at);
    doubleClick(g->viewport(), at);
    return true;
}

// Space on the cell once it is the grid's active cell, the grid focused.
inline bool spaceOnCell(SpreadGrid* g, int col, int row)
{
    if (cellPoint(g, col, row).isNull())
        return false;
    keys::showActive(g->window());
    g->setFocus(Qt::TabFocusReason);
    g->setActiveCell(col, row);
    keys::press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), g);
    return true;
}

}  // namespace mouse
