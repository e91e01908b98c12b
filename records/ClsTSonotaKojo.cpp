/*
 * Describes T_SONOTA_KOJO with a link index over report, node, row and grid kind, and binds
 * records to it with raw fetching.
 */
#include "records/ClsTSonotaKojo.h"

namespace {

const schema::TableDef kSonotaKojoTable = schema::makeTable("T_SONOTA_KOJO", ClsTSonotaKojo::kColumns, {
    {schema::kLinkIndex, ClsTSonotaKojo::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW", "F_KBN")},
});

}  // namespace

ClsTSonotaKojo::ClsTSonotaKojo() : LineTable(kSonotaKojoTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTSonotaKojo::tableDef()
{
    return kSonotaKojoTable;
}
