#include "records/ValuationTables.h"

std::vector<const schema::TableDef*> valuationTableDefs()
{
    return {};
}
