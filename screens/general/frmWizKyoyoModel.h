#pragma once

#include "screens/general/WizardItem.h"
#include "screens/general/WizardRefusal.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The shared-use wizard without widgets: the report's shared-use properties,
// the remembered price and text, the check before starting and the writing
// of the directly appraised price into the chosen properties.
namespace frmWizKyoyoModel {

// The report's shared-use properties (kind 14) by F_SORT_NO, then F_ROW.
std::vector<WizardItem> Items(dao::Database& db, std::int32_t report);

std::optional<WizardRefusal> Check(std::size_t checkedCount);

// What the wizard remembers in the INI file (DefStyle.ini), section "frmWizKyoyo".
struct Remembered {
    double price = 0;
    QString text;
};
QString DefaultText();
// The price (0 when missing) and the text (DefaultText() when empty); line
// breaks come back as CR LF.
Remembered LoadRemembered(const QString& iniPath);
// Writes both; line breaks are kept escaped so the file stays one line per key.
void SaveRemembered(const QString& iniPath, const Remembered& values);

// Gives each node's T_KYOYO row (added when missing) the direct price and the
// text with the fixed columns of a directly appraised item, and stamps the
// report; other columns stay. One transaction: on a failure nothing stays
// written and the error reaches the caller.
void Apply(dao::Database& db, std::int32_t report, const std::vector<std::int32_t>& nodes, double price,
           const QString& text);

}  // namespace frmWizKyoyoModel
