/*
 * Builds the T_OPTION schema without defaults and binds records to it; its link index ends with
 * the content column F_NAIYO, not F_ROW.
 */
#include "records/ClsTOption.h"

namespace {

const schema::TableDef kOptionTable = schema::makeTable("T_OPTION", ClsTOption::kColumns, {
    {schema::kLinkIndex, ClsTOption::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_NAIYO")},
}, /*hasDefaults=*/false);

}  // namespace

ClsTOption::ClsTOption() : TableRecordOf(kOptionTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTOption::tableDef()
{
    return kOptionTable;
}
