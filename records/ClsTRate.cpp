/*
 * Builds the T_RATE_ROW schema for the line-table base, with a link index reaching down to row and
 * kind.
 */
#include "records/ClsTRate.h"

namespace {

const schema::TableDef kRateTable = schema::makeTable("T_RATE_ROW", ClsTRate::kColumns, {
    {schema::kLinkIndex, ClsTRate::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW", "F_KBN")},
});

}  // namespace

ClsTRate::ClsTRate() : LineTable(kRateTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTRate::tableDef()
{
    return kRateTable;
}
