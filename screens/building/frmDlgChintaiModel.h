#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The lease-status rows (賃貸借状況) without widgets: the grid's rows as the
// cells hold them, the sentence composed from them and the property's
// T_CHINTAI rows.
namespace frmDlgChintaiModel {

enum Column {
    kMark = 1,                                             // 印, not stored
    kSenyuEra, kSenyuNen, kSenyuTuki, kSenyuHi,            // 占有開始
    kKeiyakuEra, kKeiyakuNen, kKeiyakuTuki, kKeiyakuHi,    // 契約日
    kKengen,                                               // 占有権原
    kNensu,                                                // 契約期間 (years)
    kStartEra, kStartNen, kStartTuki, kStartHi,            // 最新契約開始
    kEndEra, kEndNen, kEndTuki, kEndHi,                    // 最新契約終了
    kKosin,                                                // 更新の種別
    kKasi, kKari, kSenyuName,                              // 貸主, 借主, 占有者
    kTinryo,                                               // 月額賃料
    kItiji,                                                // 一時金
    kHenkan,                                               // 返還義務
    kToku, kBiko,                                          // 特約, 備考
};
inline constexpr int kColumnCount = kBiko;
// The era columns, preset to today's era.
inline constexpr std::array<int, 4> kEraColumns{kSenyuEra, kKeiyakuEra, kStartEra, kEndEra};

// One grid row: the cells' data by column 1 to kColumnCount (numbers as their
// plain text, "" for an empty cell), and the rent and lump sum as their cells
// show them.
struct Line {
    std::array<QString, kColumnCount + 1> cell;
    QString rentShown;
    QString lumpShown;
    QString& operator[](int col) { return cell[static_cast<std::size_t>(col)]; }
    const QString& operator[](int col) const { return cell[static_cast<std::size_t>(col)]; }
};

// Column headings 1 to kColumnCount.
QStringList Headings();
// Whether the column holds numbers (years, months, days, term, amounts).
bool IsNumberColumn(int col);
// The longest text a text or combo column stores, in characters; 0 for none.
int TextLimit(int col);
// The head of grid row `row`: "賃貸借", then "転貸1", "転貸2", ...
QString RowHead(int row);

// The sentence of the rows given (grid rows 1 to the last holding data): per
// row its head in parentheses when there are two rows or more, then one line
// per item given, CR LF between lines, the whole through ConvTouten.
QString MakeChintaiBun(const std::vector<Line>& rows);

// The property's rows by F_ROW (row r at index r - 1, gaps empty). A failing
// read raises.
std::vector<Line> LoadChintaiRows(dao::Database& db, std::int32_t report, std::int32_t node);
// Replaces the property's rows by `rows` (F_ROW 1, 2, ...) and stamps the
// report's update time in one transaction; on failure the old rows stay and
// the error reaches the caller.
void SaveChintaiRows(dao::Database& db, std::int32_t report, std::int32_t node, const std::vector<Line>& rows);

}  // namespace frmDlgChintaiModel
