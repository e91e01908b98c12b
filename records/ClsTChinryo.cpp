#include "records/ClsTChinryo.h"

namespace {

const schema::TableDef kTable = schema::makeTable("T_CHINRYO", ClsTChinryo::kColumns, {
    {schema::kLinkIndex, ClsTChinryo::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW")},
});

}  // namespace

ClsTChinryo::ClsTChinryo() : LineTable(kTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTChinryo::tableDef()
{
    return kTable;
}

void ClsTChinryo::SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node,
                               std::vector<ClsTChinryo> dataRows, ClsTChinryo totals)
{
    SaveLinesAndTotals(db, report, node, std::move(dataRows), std::move(totals));
}
