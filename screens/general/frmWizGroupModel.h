#pragma once

#include "screens/general/WizardRefusal.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The group-creation wizard without widgets: the counts each report format
// offers, the property list they produce, its sorting, the checks before
// starting and the creation of the group with its property nodes.
namespace frmWizGroupModel {

// One count field of step 2: its control index, the kind it produces and its caption.
struct CountLine {
    int field;
    std::int16_t kind;
    const char* caption;
};
// The eleven count fields in the order the list is built.
const std::array<CountLine, 11>& CountLines();

// The count fields a format enables, each with the value it is set to.
std::map<int, std::int32_t> FormatCounts(std::int32_t format);
// The kind texts the list offers for a format; `kengaiLabel` stands for kind 10.
QStringList OfferedKinds(std::int32_t format, const QString& kengaiLabel);

// One row of the property list.
struct ListRow {
    QString kind;    // "物件種類"
    QString number;  // "物件番号土地符号名称等"
    QString eda;     // "枝番"
    bool HasData() const { return !kind.isEmpty() || !number.isEmpty() || !eda.isEmpty(); }
};

// Whole number in full-width digits ("１", "１０").
QString WideNumber(std::int32_t n);
// A standard lot's name in the list: the group name, "-" and k, or k alone
// without a name.
QString StandardLotName(const QString& groupName, std::int32_t k);
// The standard lots (rows of `label`) named as the list was built under
// `builtName` take `groupName`; a name typed over stays.
void RenameStandardLots(std::vector<ListRow>& rows, const QString& label, const QString& builtName,
                        const QString& groupName);
// The list the counts produce (by field index; missing fields count 0).
// `kindLabel` gives a kind's label (kind 10 follows the report heading).
std::vector<ListRow> BuildList(const std::map<int, std::int32_t>& counts, const QString& groupName,
                               const std::function<QString(std::int16_t)>& kindLabel);
// "物件番号で並べ替え": rows that hold data by the number's value read in
// half-width digits (none for 0 or text), then by the number text; empty
// rows stay below them.
void SortByNumber(std::vector<ListRow>& rows);
// The 0-based index of the last row that holds data; -1 when none does.
int LastDataRow(const std::vector<ListRow>& rows);
// The kind a kind text stands for; "ﾏﾝｼｮﾝ敷地" is kind 12. 0 for none.
std::int16_t KindOfText(const QString& text);

using Refusal = WizardRefusal;
// The checks of "開始(&G)" in order; nothing when the inputs may be used.
std::optional<Refusal> Check(const QString& groupName, std::int32_t format, const std::vector<ListRow>& rows);

// T_GROUP.F_TOTI_KBN of a report format.
std::int16_t TotiKbnOf(std::int32_t format);

// Applies a format's default options to a node (report root kind 0, group
// kind 1); false when they could not be stored (the failure was shown).
using OptionDefaults = std::function<bool(std::int32_t node, std::int32_t kind, std::int32_t format)>;

// Adds the group node, its property nodes (rows up to the last that holds
// data), the group's T_GROUP land kind and the default options (the root's
// for the report's first group, the group's own when the report's groups now
// use more than one format) in one transaction; gives the group's code.
// Defaults that could not be stored (their failure shown) give 0, a database
// failure raises (vb::VbError); either way nothing stays written.
std::int32_t CreateGroup(dao::Database& db, std::int32_t report, const QString& groupName, std::int32_t format,
                         const std::vector<ListRow>& rows, const OptionDefaults& defaults);

}  // namespace frmWizGroupModel
