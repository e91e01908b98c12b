#include "db/ClsTMst.h"

namespace {

const schema::TableDef kTable = schema::makeTable("", ClsTMst::kColumns, {});

}  // namespace

ClsTMst::ClsTMst() : TableRecordOf(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTMst::tableDef()
{
    return kTable;
}

QString ClsTMst::TableName() const
{
    return tableName_;
}

void ClsTMst::TableName(const QString& name)
{
    tableName_ = name;
}
