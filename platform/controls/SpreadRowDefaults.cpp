#include "platform/controls/SpreadRowDefaults.h"

#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadModel.h"

namespace spread {

void setRowDefaults(SpreadGrid* grid, const RowDefaults& defaults)
{
    // The sheet is the grid's own child, made with it.
    if (auto* sheet = grid ? grid->findChild<SpreadModel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr)
        sheet->setRowDefaults(defaults);
}

const RowDefaults& rowDefaults(const SpreadGrid* grid)
{
    static const RowDefaults none;
    return grid && grid->sheet() ? grid->sheet()->rowDefaults() : none;
}

}  // namespace spread
