#pragma once

#include "platform/vb/RowDefaults.h"

class SpreadGrid;

// A grid's row defaults, kept by its sheet (SpreadModel::setRowDefaults):
// every row the grid adds takes them. A screen model keeping its own rows
// names its defaults on the grid that shows them as well, so that what the
// grid holds and what the model holds start alike.
namespace spread {

void setRowDefaults(SpreadGrid* grid, const RowDefaults& defaults);
const RowDefaults& rowDefaults(const SpreadGrid* grid);

}  // namespace spread
