/*
 * Fills a combo box with era names, one item each.
 */
#include "common/widgets/CboMstSet.h"

#include "common/EraDates.h"
#include "platform/controls/ComboBox.h"

void Cbo_Mst_Set(ctl::ComboBox& combo)
{
    for (const QString& era : EraNameList())
        combo.addItem(era);
}
