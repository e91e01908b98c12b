/*
 * Defines the T_GROUP table and gives a new record its starting values.
 */
#include "records/ClsTGroup.h"

namespace {

const schema::TableDef kGroupTable = schema::makeTable("T_GROUP", ClsTGroup::kColumns, {
    {schema::kLinkIndex, ClsTGroup::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTGroup::ClsTGroup() : TableRecordOf(kGroupTable, GetKind::Converting)
{
    // A call from the base constructor would not reach this override, so the title and land kind
    // are set from here.
    Clear();
}

void ClsTGroup::Clear()
{
    TableRecord::Clear();
    COLDATA(col("F_MANSION_TITLE"), QStringLiteral("マンション名"));
    COLDATA(col("F_TOTI_KBN"), std::int16_t{3});
}

const schema::TableDef& ClsTGroup::tableDef()
{
    return kGroupTable;
}
