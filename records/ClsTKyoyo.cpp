#include "records/ClsTKyoyo.h"

namespace {

const schema::TableDef kTable = schema::makeTable("T_KYOYO", ClsTKyoyo::kColumns, {
    {schema::kLinkIndex, ClsTKyoyo::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTKyoyo::ClsTKyoyo() : TableRecordOf(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTKyoyo::tableDef()
{
    return kTable;
}
