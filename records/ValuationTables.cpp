/*
 * Collects pointers to the table definitions that the record classes supply, as one full list or
 * as the selection for one database kind. The report kind takes the full list unchanged, so a
 * table added there reaches report databases without touching the switch. The vectors own nothing:
 * the definitions have to outlive them.
 */
#include "records/ValuationTables.h"

#include "db/TableSchema.h"
#include "records/ClsTChintai.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTChinryoNo2.h"
#include "records/ClsTDList.h"
#include "records/ClsTDRate.h"
#include "records/ClsTDRateT.h"
#include "records/ClsTHijun.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTJirei.h"
#include "records/ClsTJiten.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTRate.h"
#include "records/ClsTSHyodai.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTShuekiUtiNo2.h"
#include "records/ClsTSonotaKojo.h"

std::vector<const schema::TableDef*> valuationTableDefs()
{
    return {
        &ClsTHyojun::tableDef(),
        &ClsTJirei::tableDef(),
        &ClsTHijun::tableDef(),
        &ClsTJiten::tableDef(),
        &ClsTKobetu::tableDef(),
        &ClsTSonotaKojo::tableDef(),
        &ClsTShueki::tableDef(),
        &ClsTShuekiUti::tableDef(),
        &ClsTShuekiUtiNo2::tableDef(),
        &ClsTChinryo::tableDef(),
        &ClsTChinryoNo2::tableDef(),
        &ClsTChintai::tableDef(),
        &ClsTRate::tableDef(),
        &ClsTDRate::tableDef(),
        &ClsTDRateT::tableDef(),
        &ClsTSHyodai::tableDef(),
        &ClsTDList::tableDef(),
    };
}

std::vector<const schema::TableDef*> valuationTableDefs(schema::DbKind kind)
{
    switch (kind) {
    case schema::DbKind::Report:
        return valuationTableDefs();
    case schema::DbKind::StandardLot:
        // These are the same definition objects as in the full list, so a column changed in either
        // record class changes both database kinds.
        return {&ClsTHyojun::tableDef(), &ClsTKobetu::tableDef()};
    case schema::DbKind::Master:
        // Leaves the switch for the empty list below, so a caller can loop over the result without
        // a special case.
        break;
    }
    return {};
}
