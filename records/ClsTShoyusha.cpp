/*
 * Builds the T_SHOYUSHA schema and binds records to it; F_KBN closes the index because both owner
 * kinds share the table.
 */
#include "records/ClsTShoyusha.h"

namespace {

const schema::TableDef kShoyushaTable = schema::makeTable("T_SHOYUSHA", ClsTShoyusha::kColumns, {
    {schema::kLinkIndex, ClsTShoyusha::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW", "F_KBN")},
});

}  // namespace

ClsTShoyusha::ClsTShoyusha() : TableRecordOf(kShoyushaTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTShoyusha::tableDef()
{
    return kShoyushaTable;
}
