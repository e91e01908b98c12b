/*
 * Builds the T_KYOYO schema once, with a link index on report and property, and binds each record
 * to it.
 */
#include "records/ClsTKyoyo.h"

namespace {

const schema::TableDef kKyoyoTable = schema::makeTable("T_KYOYO", ClsTKyoyo::kColumns, {
    {schema::kLinkIndex, ClsTKyoyo::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTKyoyo::ClsTKyoyo() : TableRecordOf(kKyoyoTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTKyoyo::tableDef()
{
    return kKyoyoTable;
}
