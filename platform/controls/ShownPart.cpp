/*
 * Finds how much of a control its scroll areas let through by carrying two rectangles up the
 * parent chain, from each widget's coordinates to its parent's. full is only moved; shown is also
 * cut, and comes out empty when nothing is left.
 */
#include "platform/controls/ShownPart.h"

#include "platform/controls/SpreadGrid.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace ctl {

ShownPart shownPart(QWidget* control, const QWidget* upTo)
{
    QRect full = control->rect();
    QRect shown = full;
    if (auto* grid = qobject_cast<SpreadGrid*>(control)) {
        const QRect cell = grid->cellRect(grid->activeCol(), grid->activeRow());
        // With an empty cell rectangle the grid counts as a whole, like other controls.
        if (!cell.isEmpty()) {
            full = cell;
            shown = cell & grid->viewport()->geometry();
        }
    }
    for (QWidget* w = control; w && w != upTo && !w->isWindow(); w = w->parentWidget()) {
        full.translate(w->pos());
        shown.translate(w->pos());
        QWidget* p = w->parentWidget();
        const auto* area = p ? qobject_cast<QAbstractScrollArea*>(p->parentWidget()) : nullptr;
        // shown is already in the viewport's coordinates here: a control 100 wide at x 250 in a
        // viewport 300 wide keeps 50.
        if (area && area->viewport() == p)
            shown &= p->rect();
    }
    return {full, shown};
}

}  // namespace ctl
