/*
 * Defines the T_KENTIKU table; its index ends in F_ROW, so several lines can belong to one
 * property.
 */
#include "records/ClsTKentiku.h"

namespace {

const schema::TableDef kKentikuTable = schema::makeTable("T_KENTIKU", ClsTKentiku::kColumns, {
    {schema::kLinkIndex, ClsTKentiku::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW")},
});

}  // namespace

ClsTKentiku::ClsTKentiku() : TableRecordOf(kKentikuTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTKentiku::tableDef()
{
    return kKentikuTable;
}
