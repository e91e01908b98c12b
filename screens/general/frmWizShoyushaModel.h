#pragma once

#include "screens/general/WizardItem.h"
#include "screens/general/WizardRefusal.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The owner wizard without widgets: the properties that carry owners, the
// checks before starting and the writing of the names as registered owners.
namespace frmWizShoyushaModel {

// Lands not under another land, buildings and condominium units (F_TOTI_TYPE
// 0 or 1; the kind is checked too, since a new report's root also reads 0),
// in tree order.
std::vector<WizardItem> Items(dao::Database& db, std::int32_t report);

// `names`: the owner list, row 1 first.
std::optional<WizardRefusal> Check(std::size_t checkedCount, const QStringList& names);

// For each node and each non-empty name of row r (1-based) up to the last row
// that holds one, the node's registered owner row r (F_KBN 0) gets the name,
// added when missing; shares, other rows and the owners as found stay. One
// transaction: on a failure nothing stays written and the error reaches the
// caller.
void Apply(dao::Database& db, std::int32_t report, const std::vector<std::int32_t>& nodes, const QStringList& names);

}  // namespace frmWizShoyushaModel
