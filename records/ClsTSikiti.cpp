/*
 * Describes T_SIKITI with a link index over report and property, and binds each record to that one
 * definition.
 */
#include "records/ClsTSikiti.h"

namespace {

const schema::TableDef kSikitiTable = schema::makeTable("T_SIKITI", ClsTSikiti::kColumns, {
    {schema::kLinkIndex, ClsTSikiti::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTSikiti::ClsTSikiti() : TableRecordOf(kSikitiTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTSikiti::tableDef()
{
    return kSikitiTable;
}
