#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The lease rows (賃貸借内訳) of a node without widgets: the grid's rows as the
// cells hold them, the totals, the node's T_CHINRYO rows and the import from
// an income node's rent roll.
namespace frmH41Model {

enum Column {
    kMark = 1,   // not stored
    kKubun,      // 区分; "駐車場" marks a parking row
    kMeisho,     // 内容
    kBai,        // 階数倍
    kKuChk,      // 空室
    kTinKin,     // 月額賃料
    kYatin,      // 月額家賃（文字）
    kSikiTuki,   // 敷金月数
    kSikiKin,    // 敷金等
    kJiki,       // 賃貸借の期間
    kTokki,      // 主な特約事項
};
inline constexpr int kColumnCount = kTokki;

// One grid row as its cells hold data, by column 1 to kColumnCount (numbers
// as their plain text, "" for an empty cell).
struct Line {
    std::array<QString, kColumnCount + 1> cell;
    QString& operator[](int col) { return cell[static_cast<std::size_t>(col)]; }
    const QString& operator[](int col) const { return cell[static_cast<std::size_t>(col)]; }
};

struct Totals {
    double rent = 0;
    double deposit = 0;
};

// Column headings 1 to kColumnCount.
QStringList Headings();
// Whether the grid's column holds numbers.
bool IsNumberColumn(int col);
// The longest text a text column stores, in characters; 0 for other columns.
int TextLimit(int col);

// The totals of the data rows (every row above the totals row). A row whose
// months are not 0 gets its deposit set to rent × months first. Rent and
// deposit count 階数倍 times (a whole number, 0 counting once); parking rows
// add nothing. A non-numeric cell counts 0.
Totals CalcChinryoTotals(std::vector<Line>& rows);
// The totals row's cells: rent and deposit, each empty when 0, the rest empty.
Line TotalsLine(const Totals& totals);
// A new data row: 階数倍 1, the rest empty.
Line EmptyLine();

// The node's data rows by F_ROW (a gap becomes an empty row), at least one;
// the stored totals row (F_ROW 0) is left out, as it is recomputed. A failing
// read raises.
std::vector<Line> LoadRentRoll(dao::Database& db, std::int32_t report, std::int32_t node);
// Replaces the node's rows by the data rows (F_ROW 1, 2, ...) and the totals
// row (F_ROW 0) in one transaction and stamps the report's update time; on
// failure the old rows stay and the error reaches the caller.
void SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node, const std::vector<Line>& rows,
                  const Line& totals);

// The node's valuation group: the node itself when it is a group, else its
// group; 0 when the node is not in the report.
std::int32_t GroupOf(dao::Database& db, std::int32_t report, std::int32_t node);
// Whether the node's group holds an income node (kind 6).
bool HasIncomeNode(dao::Database& db, std::int32_t report, std::int32_t node);
// The data rows taken from the income node's rent roll: 内容, 区分 and 階数倍
// as stored, 月額賃料 the actual rent (F_RINRYO_KBN 1) or else the potential
// rent, less the owner-use rent; everything else empty. A failing read raises.
std::vector<Line> ImportRentRoll(dao::Database& db, std::int32_t report, std::int32_t incomeNode);

}  // namespace frmH41Model
