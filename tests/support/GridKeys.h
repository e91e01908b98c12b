#pragma once

#include "platform/controls/SpreadGrid.h"
#include "support/EventWait.h"
#include "support/KeySend.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QItemSelectionModel>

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

// The shown list of the grid's open list cell, once the window system has
// shown it; null when none shows.
inline QAbstractItemView* shownCellList(SpreadGrid* grid)
{
    for (QDeadlineTimer bound(15000); !bound.hasExpired();) {
        for (QComboBox* combo : grid->viewport()->findChildren<QComboBox*>())
            if (combo->view()->isVisible())
                return combo->view();
        waitForEvents();
    }
    return nullptr;
}

// Down or Up in a shown list until the item is the one it highlights, then
// Enter, as a person picks by keys.
inline bool takeFromShownList(QAbstractItemView* list, const QString& item)
{
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, item, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    QItemSelectionModel* selection = list->selectionModel();
    const auto highlighted = [&] { return selection->isSelected(found.front()); };
    for (int i = 0; i <= list->model()->rowCount() + 1 && !highlighted(); ++i) {
        const QModelIndexList now = selection->selectedIndexes();
        press(now.isEmpty() || now.front().row() < found.front().row() ? Qt::Key_Down : Qt::Key_Up);
    }
    if (!highlighted())
        return false;
    enter();
    return true;
}

// An item of a list cell picked by keys: the cell made active, F4 drops its
// list, Down or Up to the item and Enter.
inline bool pickGridCell(QWidget* window, SpreadGrid* grid, int col, int row, const QString& item)
{
    showActive(window);
    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    grid->setActiveCell(col, row);
    press(Qt::Key_F4);
    QAbstractItemView* list = shownCellList(grid);
    return list && takeFromShownList(list, item);
}

}  // namespace keys
