#include "records/ClsTChintai.h"

namespace {

const schema::TableDef kTable = schema::makeTable("T_CHINTAI", ClsTChintai::kColumns, {
    {schema::kLinkIndex, ClsTChintai::names("F_LINK_CODE", "F_BUKKEN_CODE", "F_ROW")},
});

}  // namespace

ClsTChintai::ClsTChintai() : LineTable(kTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTChintai::tableDef()
{
    return kTable;
}
