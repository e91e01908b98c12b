/*
 * Describes T_YUKAMEN with a link index over report, property, row and area kind, and binds
 * records to it with raw fetching.
 */
#include "records/ClsTYukaMen.h"

namespace {

const schema::TableDef kYukaMenTable = schema::makeTable("T_YUKAMEN", ClsTYukaMen::kColumns, {
    {schema::kLinkIndex, ClsTYukaMen::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW", "F_MEN_KBN")},
});

}  // namespace

ClsTYukaMen::ClsTYukaMen() : TableRecordOf(kYukaMenTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTYukaMen::tableDef()
{
    return kYukaMenTable;
}
