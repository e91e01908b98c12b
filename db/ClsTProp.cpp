#include "db/ClsTProp.h"

namespace {

const schema::TableDef kTable = schema::makeTable("T_PROPATY", ClsTProp::kColumns, {
    {"F_KEY", ClsTProp::names("F_KEY")},
});

}  // namespace

ClsTProp::ClsTProp() : TableRecordOf(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTProp::tableDef()
{
    return kTable;
}
