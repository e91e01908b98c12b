/*
 * Defines the T_HYOJUN table from the column list and its index on report and node.
 */
#include "records/ClsTHyojun.h"

namespace {

const schema::TableDef kHyojunTable = schema::makeTable("T_HYOJUN", ClsTHyojun::kColumns, {
    {schema::kLinkIndex, ClsTHyojun::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTHyojun::ClsTHyojun() : TableRecordOf(kHyojunTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTHyojun::tableDef()
{
    return kHyojunTable;
}
