#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

namespace dao {
class Database;
}

// The owners dialog without widgets: one property's owner rows of one kind
// (F_KBN 0 registered, 1 as found) in T_SHOYUSHA, and the print choice and
// owner label that both kinds share on the property's T_TREE node.
namespace frmDlgShoyushaModel {

struct Owner {
    QString name;
    double bunsi = 0;  // share numerator; an empty cell is 0
    double bunbo = 0;  // share denominator
    bool HasData() const { return !name.isEmpty() || bunsi != 0 || bunbo != 0; }
};

struct NodeSettings {
    bool found = false;  // the node exists
    std::int32_t printChoice = 0;
    QString label;
};

// The items of the print choice, code first.
QStringList PrintChoices();
// The first column's heading for a label: the label, "所有者" while empty.
QString HeaderOf(const QString& label);

// The rows of (report, node, kind) by F_ROW: element r - 1 is row r, rows
// missing in between come empty. Nothing for a code of 0. Failures raise.
std::vector<Owner> Load(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind);
// Only the names, by F_ROW (what the owner wizard writes).
std::map<std::int32_t, QString> LoadNames(dao::Database& db, std::int32_t report, std::int32_t node,
                                          std::int16_t kind);
NodeSettings LoadSettings(dao::Database& db, std::int32_t report, std::int32_t node);

// Replaces the kind's rows by rows 1 to the last that holds data (empty rows
// in between kept, empty shares 0), writes the print choice and label onto
// the node when it exists and stamps the report: one transaction, so a
// failure leaves the stored rows as they were and reaches the caller.
// Nothing when a code is 0.
void Save(dao::Database& db, std::int32_t report, std::int32_t node, std::int16_t kind,
          const std::vector<Owner>& owners, std::int32_t printChoice, const QString& label);

}  // namespace frmDlgShoyushaModel
