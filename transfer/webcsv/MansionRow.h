#pragma once

#include "platform/dao/Database.h"
#include "transfer/webcsv/clsWebFmt2013.h"

#include <cstdint>

// The line of one condominium report in mansion.csv. The writer comes cleared;
// the steps run in a fixed order, later ones replacing what earlier ones
// stored. The group node stands for the whole building; sums cover every unit
// and site code of the report that has its row, whatever its group; first-of-
// group values come from the chosen group.
namespace webcsv {

// Fills the line of the report for its chosen group (the group node's F_CODE).
void FillMansionRow(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);

// The whole building from the group's row: address, name, units, floor area,
// use, grade, structure and the group's market correction rate.
void FillManGroupCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
// Areas and prices of every unit; the group's first unit gives its own values,
// its market correction rate replacing the group's whatever either is.
void FillManCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
// Areas of every site code; the group's first site code gives the site right,
// its share, address, rates, factors and standard lot.
void FillShikiCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t group);
// The arrears from the unit's quick-input row.
void FillManKaniCols(clsWebFmt2013& w, dao::Database& db, std::int32_t report, std::int32_t unit);

}  // namespace webcsv
