#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// The group's report format without widgets: the outline drawn for each of
// the 21 formats and the format code kept in the group node's T_TREE row.
namespace frmH01Model {

// One row of an outline: the mix of properties and its chain of steps.
struct OutlineRow {
    QString label;
    QStringList steps;
};
struct Outline {
    QString title;
    std::vector<OutlineRow> rows;
};

constexpr int kOutlineCount = 13;
constexpr int kFormatCount = 21;

// The 13 outlines, by picture number.
const std::vector<Outline>& Outlines();
// The picture a format code shows; -1 for a code outside 0 to 20.
int OutlineOf(std::int32_t code);

// F_SHOSIKI_TYPE of the group node's row (an empty value reads 0); nothing
// when the row is missing. Database failures raise.
std::optional<std::int32_t> LoadShosiki(dao::Database& db, std::int32_t group);

enum class SaveResult {
    Unchanged,  // the selection is the stored code, or there is no selection
    Saved,
    Refused,    // the group holds shared-use property: the stored code stays
    Missing,    // the node's row is gone: nothing written
};
// Writes the selected code (-1: none) into F_SHOSIKI_TYPE of the group node's
// row and nothing else. The caller holds the transaction; failures raise.
SaveResult SaveShosiki(dao::Database& db, std::int32_t report, std::int32_t group, std::int32_t selected);

// The refusal shown for SaveResult::Refused.
QString RefusalText();

}  // namespace frmH01Model
