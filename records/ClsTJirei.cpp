/*
 * Defines the T_JIREI table; its index ends in F_ROW, which keeps a node's cases in grid order.
 */
#include "records/ClsTJirei.h"

namespace {

const schema::TableDef kJireiTable = schema::makeTable("T_JIREI", ClsTJirei::kColumns, {
    {schema::kLinkIndex, ClsTJirei::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW")},
});

}  // namespace

ClsTJirei::ClsTJirei() : LineTable(kJireiTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTJirei::tableDef()
{
    return kJireiTable;
}
