/*
 * Describes T_TREE with a link index over report, title and title branch, and binds records to
 * that definition.
 */
#include "records/ClsTTree.h"

namespace {

const schema::TableDef kTreeTable = schema::makeTable("T_TREE", ClsTTree::kColumns, {
    {schema::kLinkIndex, ClsTTree::names("F_LINK_CODE", "F_TITLE", "F_TITLE_EDA")},
});

}  // namespace

ClsTTree::ClsTTree() : TableRecordOf(kTreeTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTTree::tableDef()
{
    return kTreeTable;
}
