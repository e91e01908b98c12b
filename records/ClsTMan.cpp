/*
 * Builds the T_MAN schema, with a link index on report and property, and hands it to records.
 */
#include "records/ClsTMan.h"

namespace {

const schema::TableDef kManTable = schema::makeTable("T_MAN", ClsTMan::kColumns, {
    {schema::kLinkIndex, ClsTMan::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTMan::ClsTMan() : TableRecordOf(kManTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTMan::tableDef()
{
    return kManTable;
}
