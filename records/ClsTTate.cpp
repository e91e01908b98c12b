/*
 * Describes T_TATE with a link index over report and property, and binds each record to that
 * definition.
 */
#include "records/ClsTTate.h"

namespace {

const schema::TableDef kTateTable = schema::makeTable("T_TATE", ClsTTate::kColumns, {
    {schema::kLinkIndex, ClsTTate::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTTate::ClsTTate() : TableRecordOf(kTateTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTTate::tableDef()
{
    return kTateTable;
}
