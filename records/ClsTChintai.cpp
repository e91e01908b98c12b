/*
 * Supplies the table definition and constructor for lease rows; saving and loading run in the
 * LineTable base.
 */
#include "records/ClsTChintai.h"

namespace {

const schema::TableDef kChintaiTable = schema::makeTable("T_CHINTAI", ClsTChintai::kColumns, {
    {schema::kLinkIndex, ClsTChintai::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW")},
});

}  // namespace

ClsTChintai::ClsTChintai() : LineTable(kChintaiTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTChintai::tableDef()
{
    return kChintaiTable;
}
