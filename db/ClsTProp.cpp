/*
 * Builds the T_PROPATY schema from kColumns, plus an F_KEY entry over that single column.
 */
#include "db/ClsTProp.h"

namespace {

const schema::TableDef kPropTable = schema::makeTable("T_PROPATY", ClsTProp::kColumns, {
    {"F_KEY", ClsTProp::names("F_KEY")},
});

}  // namespace

ClsTProp::ClsTProp() : TableRecordOf(kPropTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTProp::tableDef()
{
    return kPropTable;
}
