/*
 * Gives the master record its columns but no fixed table: kMstTable's name is empty, and
 * TableName() returns the caller's.
 */
#include "db/ClsTMst.h"

namespace {

const schema::TableDef kMstTable = schema::makeTable("", ClsTMst::kColumns, {});

}  // namespace

ClsTMst::ClsTMst() : TableRecordOf(kMstTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTMst::tableDef()
{
    return kMstTable;
}

QString ClsTMst::TableName() const
{
    return tableName_;
}

void ClsTMst::TableName(const QString& name)
{
    tableName_ = name;
}
