#pragma once

#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"

// A grid cell a person types into or ticks: shown, open, of a kind that takes
// input, in a grid that lets the user at its cells.
inline bool isTypedCell(const SpreadGrid* g, int col, int row)
{
    using namespace spread;
    if (g->operationMode() != OperationNormal && g->operationMode() != OperationRowMode)
        return false;
    if (g->isColHidden(col) || g->isRowHidden(row) || (g->protect() && g->isCellLocked(col, row)))
        return false;
    switch (g->cellType(col, row)) {
    case TypeEdit:
    case TypeFloat:
    case TypeInteger:
    case TypeDate:
    case TypeComboBox:
    case TypeCheckBox:
        return true;
    default:
        return false;
    }
}
