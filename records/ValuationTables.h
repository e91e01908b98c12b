#pragma once

#include <vector>

namespace schema { struct TableDef; }

// The table definitions of the valuation and income records, for the schema registry.
std::vector<const schema::TableDef*> valuationTableDefs();
