/*
 * Ties the T_CHINRYO column list to its link index and stores a node's rent roll through the
 * shared LineTable base, which takes the data rows and the totals row as separate arguments.
 */
#include "records/ClsTChinryo.h"

namespace {

const schema::TableDef kChinryoTable = schema::makeTable("T_CHINRYO", ClsTChinryo::kColumns, {
    {schema::kLinkIndex, ClsTChinryo::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW")},
});

}  // namespace

ClsTChinryo::ClsTChinryo() : LineTable(kChinryoTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTChinryo::tableDef()
{
    return kChinryoTable;
}

void ClsTChinryo::SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node,
                               std::vector<ClsTChinryo> dataRows, ClsTChinryo totals)
{
    SaveLinesAndTotals(db, report, node, std::move(dataRows), std::move(totals));
}
