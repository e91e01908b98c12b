/*
 * Binds the columns of T_CHINRYONO2 to a three-column link index and leaves the writing of a rent
 * roll to LineTable.
 */
#include "records/ClsTChinryoNo2.h"

namespace {

const schema::TableDef kChinryoNo2Table = schema::makeTable("T_CHINRYONO2", ClsTChinryoNo2::kColumns, {
    {schema::kLinkIndex, ClsTChinryoNo2::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW")},
});

}  // namespace

ClsTChinryoNo2::ClsTChinryoNo2() : LineTable(kChinryoNo2Table, GetKind::Raw)
{
}

const schema::TableDef& ClsTChinryoNo2::tableDef()
{
    return kChinryoNo2Table;
}

void ClsTChinryoNo2::SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node,
                                  std::vector<ClsTChinryoNo2> dataRows, ClsTChinryoNo2 totals)
{
    // Both parameters are this function's own objects, so they can be moved on without another
    // copy.
    SaveLinesAndTotals(db, report, node, std::move(dataRows), std::move(totals));
}
