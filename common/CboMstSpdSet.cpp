/*
 * Fills the combo box list of one grid cell with the era names, oldest first, adding them one by
 * one; without a grid it returns at once and adds nothing.
 */
#include "common/CboMstSpdSet.h"

#include "common/ClaSpread.h"
#include "common/EraDates.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/vb/VbError.h"

void Cbo_Mst_SpdSet(ClaSpread& spread, std::int32_t col, std::int32_t row)
{
    try {
        for (const QString& era : EraNameList()) {
            SpreadGrid* grid = spread.Spd;
            if (!grid)
                return;
            grid->setTypeComboBoxIndex(-1);
            grid->setCol(col);
            grid->setRow(row);
            grid->setTypeComboBoxString(era);
        }
    } catch (const vb::VbError&) {
        // The list keeps the names added before the failure.
    }
}
