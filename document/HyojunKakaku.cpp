/*
 * Finds the price by reading the row linked to the report and lot and converting its field to a
 * number.
 */
#include "document/HyojunKakaku.h"

#include "common/Rounding.h"
#include "records/ClsTHyojun.h"

double GetHyojunKakaku(dao::Database& db, std::int32_t report, std::int32_t lot)
{
    if (report == 0 || lot == 0)
        return 0;
    ClsTHyojun rec;
    if (!rec.ReadLinkRow(db, {vb::Variant(report), vb::Variant(lot)}))
        return 0;
    return CnvNumVal(rec.COLDATA(ClsTHyojun::col("F_HYOJUN_KAKAKU")));
}
