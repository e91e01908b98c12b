#pragma once

#include <vector>

namespace schema {
struct TableDef;
enum class DbKind;
}  // namespace schema

// The table definitions of the valuation and income records of the report
// database, for the schema registry.
std::vector<const schema::TableDef*> valuationTableDefs();

// The same per database kind: the report database holds every table above;
// the standard-lot master database holds T_HYOJUN and T_KOBETU with the same
// columns and indexes; the master database holds none of them.
std::vector<const schema::TableDef*> valuationTableDefs(schema::DbKind kind);
