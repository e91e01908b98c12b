#pragma once

#include "platform/controls/SpreadDelegate.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "support/GridKeys.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QAbstractItemView>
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

// A drag with the left button from one cell to another, over the cells
// between, as the user marks a block.
inline bool dragCells(SpreadGrid* g, int col, int row, int col2, int row2)
{
    const QPoint to = cellPoint(g, col2, row2);
    const QPoint from = cellPoint(g, col, row);
    if (from.isNull() || to.isNull())
        return false;
    keys::showActive(g->window());
    QWidget* vp = g->viewport();
    pressTarget(vp, from);
    QMouseEvent press(QEvent::MouseButtonPress, from, vp->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    const QPoint mid = (from + to) / 2;
    for (const QPoint& at : {mid, to}) {
        QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, vp->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vp, &release);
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

// The point of a list cell's arrow in the grid's viewport (the cell made
// active first); a null point when the cell is hidden.
inline QPoint arrowPoint(SpreadGrid* g, int col, int row)
{
    if (cellPoint(g, col, row).isNull())
        return QPoint();
    const QRect r = g->cellRect(col, row).translated(-g->viewport()->pos());
    return QPoint(r.right() - SpreadDelegate::comboArrowWidth() / 2, r.center().y());
}

// A click on a list cell's arrow, which drops its list.
inline bool clickCellArrow(SpreadGrid* g, int col, int row)
{
    const QPoint at = arrowPoint(g, col, row);
    if (at.isNull())
        return false;
    keys::showActive(g->window());
    clickInto(g->viewport(), at);
    return true;
}

// An item of a list cell picked with the mouse: a click on its arrow drops
// the cell's list, the pointer goes to the item and clicks it.
inline bool pickCellItem(SpreadGrid* g, int col, int row, const QString& item)
{
    if (!clickCellArrow(g, col, row))
        return false;
    QAbstractItemView* list = keys::shownCellList(g);
    if (!list)
        return false;
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, item, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->scrollTo(found.front());
    // Where the item shows: a list as narrow as its cell cuts long items off.
    const QPoint at = list->visualRect(found.front()).intersected(list->viewport()->rect()).center();
    QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    click(list->viewport(), at);
    return true;
}

}  // namespace mouse
