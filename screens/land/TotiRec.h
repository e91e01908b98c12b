#pragma once

#include "screens/land/TotiState.h"

#include <cstdint>
#include <map>

namespace dao {
class Database;
}

// The node's T_TOTI row to and from the fields of a land screen, by the
// variant's column list. Without widgets; failures raise.

// Does nothing for report 0. A missing row gives the record's defaults. The
// standard price is always the linked standard lot's current one (0 without a
// lot), with the lot's number text; F_SENYU_RITU goes into whichever of its two
// fields is enabled; the copies of the land screen are filled.
void LoadTotiRec(dao::Database& db, std::int32_t report, std::int32_t node, TotiState& s);

// Writes the variant's columns into the row (added with the next free F_CODE
// when missing); every other column keeps its stored value. F_SENYU_RITU is
// written only from an enabled field. With valueStepPrices (the land is priced
// by its group's value step) the building-fit, site-range and site-right
// prices keep their stored values, which the screen shows. Nothing for
// report 0 or node 0. The caller holds the transaction.
void SaveTotiRec(dao::Database& db, std::int32_t report, std::int32_t node, const TotiState& s,
                 bool valueStepPrices = false);

// The variant's text fields by ImText1 index and their T_TOTI columns.
std::map<int, const char*> TotiTextColumns(TotiVariant variant);
