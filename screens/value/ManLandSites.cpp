/*
 * Turns the loaded site-right prices of a cost table's land rows into deductions, reading each
 * land's record to tell vacant land apart.
 */
#include "screens/value/ManLandSites.h"

#include "common/Rounding.h"
#include "platform/vb/VbRuntime.h"
#include "records/ClsTToti.h"
#include "screens/value/ValueGrid.h"

void ManLandSites::SignLandRows(dao::Database& db, std::int32_t report, ValueGrid& t, int siteCol)
{
    for (int r = 1; r <= t.rowCount(); ++r) {
        if (t.row(r).kind != 2)
            continue;
        ClsTToti land;
        land.Clear();
        // When ReadLinkRow returns false the land counts as not vacant.
        const bool vacant = land.ReadLinkRow(db, {vb::Variant(report), vb::Variant(t.row(r).node)}) &&
                            CnvLngVal(land.COLDATA(QStringLiteral("F_RUIKEI"))) == 1;
        ValueGrid::Cell& c = t.cell(siteCol, r);
        if (vacant) {
            c.blank = true;
            c.value = 0;
        } else {
            // Negates in place, so a second run over the same rows would turn -500 back into 500.
            t.setValue(siteCol, r, -t.value(siteCol, r));
        }
    }
}
