/*
 * Defines the T_KAKUTI table; its index finds a lot by F_KAKUTI_NO, a text column, not by F_ROW.
 */
#include "records/ClsTKakuti.h"

namespace {

const schema::TableDef kKakutiTable = schema::makeTable("T_KAKUTI", ClsTKakuti::kColumns, {
    {schema::kLinkIndex, ClsTKakuti::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_KAKUTI_NO")},
});

}  // namespace

ClsTKakuti::ClsTKakuti() : TableRecordOf(kKakutiTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTKakuti::tableDef()
{
    return kKakutiTable;
}
