#pragma once

#include <QStringList>

#include "screens/land/HyojunCalc.h"
#include "screens/land/HyojunState.h"

#include <QString>
#include <cstdint>
#include <map>

class clsOption;
namespace dao {
class Database;
}

// The standard lot's T_HYOJUN row to and from the state, the report's price
// date and the texts the derivation text reads. Without widgets; failures raise.

// Flag 0: every field, the five result columns (time-point rate,
// standardisation, regional difference, standard price, derivation text)
// included; flag -1 (the standard-lot master): those five are left as they are.
// Report 0 reads nothing; a missing row gives the record's defaults.
void LoadHyojunRec(dao::Database& db, std::int32_t link, std::int32_t node, HyojunState& s, int flag);
// Writes the fields (the result columns only with flag 0) into the row of
// (link, node), added with the next free F_CODE when missing; the row's other
// columns keep their values. The caller holds the transaction.
void SaveHyojunRec(dao::Database& db, std::int32_t link, std::int32_t node, const HyojunState& s, int flag);
// What SaveHyojunRec would write with the flag, one entry a column: two
// states give the same list exactly when saving either writes the same row.
QStringList HyojunStoredValues(const HyojunState& s, int flag);

// The text fields by ImText1 index and their T_HYOJUN columns.
std::map<int, const char*> HyojunTextColumns();

// The report's price date from its heading into the page-3 date fields and
// the label: "現調" with the field-survey date when F_KAKAKU_JITEN_KBN is 1,
// else "評価" with the appraisal date.
void LoadHyokaDate(dao::Database& db, std::int32_t report, HyojunState& s);

// The case's reference date and the page-3 price date as "yyyy/mm/dd" through
// the era table of the master database; "" where a date is missing.
QString HyojunCaseDate(dao::Database& mdb, const HyojunState& s);
QString HyojunPriceDate(dao::Database& mdb, const HyojunState& s);

// The breakdown texts and the equality mark the derivation text needs: the
// report's (master false) with the node's option set, or the standard-lot
// master's (item, 1) with the option defaults.
HyojunBunParts ReadHyojunBunParts(dao::Database& db, std::int32_t link, std::int32_t node, const HyojunState& s,
                                  const clsOption& option, bool master);

// A new item of the standard-lot master database named `name` holding the
// state's record (without the result columns), stamped; one transaction.
// The item's code; 0 when the item could not be made (nothing is left behind).
std::int32_t WriteHyojunMstItem(dao::Database& kdb, const QString& name, const HyojunState& s);
