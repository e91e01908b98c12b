/*
 * Fills the item list of a grid's combo cells with the era names, by addressing the cell once and
 * then writing item after item.
 */
#include "common/widgets/CboMstSpdSet.h"

#include "common/widgets/ClaSpread.h"
#include "common/EraDates.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/vb/VbError.h"

void Cbo_Mst_SpdSet(ClaSpread& spread, std::int32_t col, std::int32_t row)
{
    SpreadGrid* grid = spread.grid();
    if (!grid)
        return;
    try {
        grid->setCol(col);
        grid->setRow(row);
        for (const QString& era : EraNameList()) {
            // Index -1 makes the next string a new item at the end.
            grid->setTypeComboBoxIndex(-1);
            grid->setTypeComboBoxString(era);
        }
    } catch (const vb::VbError&) {
        // The list keeps the names added before the failure.
    }
}
