/*
 * Keeps the single T_RATE row of a node: Load fetches it by the link index, Save replaces it under
 * the same two keys, and NenShokyaku turns a life in years into a yearly percentage.
 */
#include "records/ClsTDRate.h"

#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"

namespace {

const schema::TableDef kDRateTable = schema::makeTable("T_RATE", ClsTDRate::kColumns, {
    {schema::kLinkIndex, ClsTDRate::names("F_LINK_CODE", "F_BUKKEN_CODE")},
}, /*hasDefaults=*/false);

}  // namespace

ClsTDRate::ClsTDRate() : TableRecordOf(kDRateTable, GetKind::Converting)
{
}

const schema::TableDef& ClsTDRate::tableDef()
{
    return kDRateTable;
}

bool ClsTDRate::Load(dao::Database& db, std::int32_t report, std::int32_t node)
{
    return ReadLinkRow(db, {vb::Variant(report), vb::Variant(node)});
}

void ClsTDRate::Save(dao::Database& db, std::int32_t report, std::int32_t node)
{
    replaceOwnerRow(db, ownerKey(report, node));
}

double ClsTDRate::NenShokyaku(double structureLife)
{
    // A life of 50 gives 2, that is 2 percent a year.
    return structureLife == 0 ? 0 : 1.0 / structureLife * 100.0;
}
