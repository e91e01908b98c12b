#include "records/ClsTTate.h"

namespace {

const schema::TableDef kTable = schema::makeTable("T_TATE", ClsTTate::kColumns, {
    {schema::kLinkIndex, ClsTTate::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTTate::ClsTTate() : TableRecordOf(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTTate::tableDef()
{
    return kTable;
}
