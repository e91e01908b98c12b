/*
 * Builds the T_RYUBOKU schema and binds records to it; the link index adds sheet and row number to
 * report and property.
 */
#include "records/ClsTRyuboku.h"

namespace {

const schema::TableDef kRyubokuTable = schema::makeTable("T_RYUBOKU", ClsTRyuboku::kColumns, {
    {schema::kLinkIndex, ClsTRyuboku::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_INDEX", "F_ROW")},
});

}  // namespace

ClsTRyuboku::ClsTRyuboku() : TableRecordOf(kRyubokuTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTRyuboku::tableDef()
{
    return kRyubokuTable;
}
