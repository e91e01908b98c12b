/*
 * Builds the T_SETUMEN schema and binds records to it in Raw mode; F_ROW in the index separates a
 * group's roads.
 */
#include "records/ClsTSetumen.h"

namespace {

const schema::TableDef kSetumenTable = schema::makeTable("T_SETUMEN", ClsTSetumen::kColumns, {
    {schema::kLinkIndex, ClsTSetumen::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW")},
});

}  // namespace

ClsTSetumen::ClsTSetumen() : TableRecordOf(kSetumenTable, GetKind::Raw)
{
}

const schema::TableDef& ClsTSetumen::tableDef()
{
    return kSetumenTable;
}
