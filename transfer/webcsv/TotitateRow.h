#pragma once

#include "platform/dao/Database.h"
#include "transfer/webcsv/clsWebFmt2013.h"

#include <cstdint>

// The line of one land-and-building report in totitate.csv. The writer comes
// cleared; the steps run in a fixed order, later ones reading or replacing what
// earlier ones stored. Sums cover every land and building of the report that
// has its row, whatever its group; first-of-group values come from the chosen
// group; the address comes from the report's last land.
namespace webcsv {

// Fills the line of the report for its chosen group (the group node's F_CODE).
void FillTotitateRow(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);

// shurui01 by the group's format and its counts of lands and buildings, and
// kikai_hyoka from its shared-use items.
void FillShuruiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
// Areas and prices of every land; the address of the last land (a member lot
// takes its unified lot's); rates, factors and standard lot of the group's
// first land.
void FillTochiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
// Floor areas and prices of every building; the group's first building gives
// its own values, and the address and rates the land step left empty or 0.
void FillTateCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
// Use, grade and storeys from the building's quick-input row.
void FillTateKaniCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t building);

}  // namespace webcsv
