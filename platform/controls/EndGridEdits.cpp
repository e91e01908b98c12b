/*
 * Finds the SpreadGrids beneath the scope and switches off edit mode where it is on.
 */
#include "platform/controls/EndGridEdits.h"

#include "platform/controls/SpreadGrid.h"

namespace ctl {

void endGridEdits(QWidget* scope)
{
    if (!scope)
        return;
    for (SpreadGrid* grid : scope->findChildren<SpreadGrid*>())
        if (grid->editMode())
            grid->setEditMode(false);
}

}  // namespace ctl
