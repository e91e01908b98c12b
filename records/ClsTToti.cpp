/*
 * Describes T_TOTI with a link index over report and property, and publishes the base's index-seek
 * forms of the primary read, the link read and the update as the class's own methods.
 */
#include "records/ClsTToti.h"

namespace {

const schema::TableDef kTotiTable = schema::makeTable("T_TOTI", ClsTToti::kColumns, {
    {schema::kLinkIndex, ClsTToti::names("F_LINK_CODE", "F_BUKKEN_CODE")},
});

}  // namespace

ClsTToti::ClsTToti() : TableRecordOf(kTotiTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTToti::tableDef()
{
    return kTotiTable;
}

bool ClsTToti::ReadPrimary(dao::Database& db)
{
    return readPrimarySeek(db);
}

bool ClsTToti::ReadSecond(dao::Database& db)
{
    return readSecondSeek(db);
}

bool ClsTToti::UpdatePrimary(dao::Database& db)
{
    return updatePrimarySeek(db);
}
