#pragma once

#include "screens/general/WizardRefusal.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The land-rate wizard without widgets: the report's groups, a group's lands
// with their current rates, the check before starting and the writing of the
// entered rates and the group's breakdowns into the chosen lands.
namespace frmWizKobetuModel {

struct Group {
    std::int32_t code = 0;
    QString title;
};
// The report's groups in tree order.
std::vector<Group> Groups(dao::Database& db, std::int32_t report);

struct Land {
    std::int32_t node = 0;
    std::int16_t kind = 0;
    QString kindLabel;
    QString number;
    // F_KOBETU_RITU, F_TATE_RITU, F_TOTI_SIJO_RITU, F_QUELBO_RITU of the land
    // (the columns' defaults for a land without a record).
    double kobetu = 0, tate = 0, sijo = 0, quelbo = 0;
};
// The group's lands without lands under them, sites outside the case or the
// petition and condominium-site codes, in tree order.
std::vector<Land> Lands(dao::Database& db, std::int32_t report, std::int32_t group);

// The four rates of step 3; 0 leaves a column as it is.
struct Rates {
    double kobetu = 0;  // 個性率
    double tate = 0;    // 建付減価
    double sijo = 0;    // 市場性修正率
    double quelbo = 0;  // 競売市場性修正率
};
std::optional<WizardRefusal> Check(const Rates& rates, std::size_t checkedCount);

// Writes the rates that are not 0 into each node's T_TOTI row (adding the row
// when missing) and copies the group's breakdowns: kind 0 when 個性率 is
// entered and `copyKobetu` is set, kind 3 when 市場性修正率 is entered. One
// transaction: on a failure nothing stays written and the error reaches the
// caller.
void Apply(dao::Database& db, std::int32_t report, std::int32_t group, const std::vector<std::int32_t>& nodes,
           const Rates& rates, bool copyKobetu);

// Replaces the node's breakdown of the kind by the group's (T_KOBETU).
void CopyBreakdown(dao::Database& db, std::int32_t report, std::int32_t group, std::int32_t node,
                   std::int16_t kind);

}  // namespace frmWizKobetuModel
