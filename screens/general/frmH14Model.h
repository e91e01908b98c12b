#pragma once

#include "screens/general/ScreenRow.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The reference materials of a valuation group without widgets: the group's
// columns the screen keeps in T_GROUP, and the fixed-asset list, whose three
// values live in each listed property's own detail record.
namespace frmH14Model {

// One property of the fixed-asset list.
struct KoteiRow {
    std::int32_t code = 0;  // the property's node
    QString kind;           // kind label
    QString number;         // property number
    std::int32_t type = 0;  // F_BUKKEN_TYPE
    double kakaku = 0;      // F_KOTEI_KAKAKU
    double tanka = 0;       // F_KOTEI_TANKA
    bool print = false;     // F_KOTEI_CHK
};

// The list's column headings, left to right.
QStringList KoteiHeadings();
// The group's lands (but those under another land), buildings, condominium
// units and sites in tree order, with what their records hold (a property
// without a record shows the defaults). Rows built before a failure stay in
// `rows`; the failure reaches the caller.
void KoteiList(dao::Database& db, std::int32_t report, std::int32_t group, std::vector<KoteiRow>& rows);
// Writes the three values of each row into its property's record; a property
// without a record gets one (the record's defaults and the three values), so
// values typed before its own screen was ever opened are kept. The caller
// holds the transaction.
void SaveKoteiList(dao::Database& db, std::int32_t report, const std::vector<KoteiRow>& rows);
// "印刷有" as it follows a newly typed amount.
bool PrintFollowsAmount(double amount);

// The T_GROUP columns of the screen.
QStringList Columns();
ScreenRow NewRow();

}  // namespace frmH14Model
