#pragma once

#include "platform/dao/Connection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class clsOption;
namespace dao {
class Database;
}

// One row of a building's site-use-right grid, numbered by the grid's
// columns: 3 物件ID, 4 物件番号 (text), 5 標準価格, 6 個別格差, 7 建付減価,
// 8 敷地利用権割合, 9 手入力 (manual), 10 地積, 11/12 共有持分, 13 市場性修正率,
// 14 the land's site-use-right price, 15 範囲割合, 16 the building's price.
// Empty cells read 0.
//
// A condominium unit's rows keep 3 to 7 and then: 8/9 共有持分, 10/11 権利割合,
// 12 借地権割合, 13 地積, 14 the land's price, 15 準共有割合, 16 手入力
// (manual: the unit's price is typed), 17 the unit's price.
struct SikitiRow {
    enum Column {
        Sansho = 3, BukkenNo = 4, Hyojun = 5, Kobetu = 6, TateRitu = 7, SikitiRitu = 8, Manual = 9, Tiseki = 10,
        Bunsi = 11, Bunbo = 12, Sijo = 13, TotiKakaku = 14, Hani = 15, Kakaku = 16
    };
    enum UnitColumn {
        UnitBunsi = 8, UnitBunbo = 9, UnitRitu = 10, UnitRitu2 = 11, UnitShakuti = 12, UnitTiseki = 13,
        UnitTotiKakaku = 14, UnitShare = 15, UnitManual = 16, UnitKakaku = 17
    };
    static constexpr int kColumns = 17;

    std::array<std::optional<double>, kColumns + 1> cell{};
    QString bukkenNo;
    bool manual = false;

    double num(int column) const { return cell[static_cast<std::size_t>(column)].value_or(0.0); }
    bool has(int column) const { return cell[static_cast<std::size_t>(column)].has_value(); }
    void set(int column, double v) { cell[static_cast<std::size_t>(column)] = v; }
    void clear(int column) { cell[static_cast<std::size_t>(column)].reset(); }
    std::int32_t code() const;
    bool holdsData() const;
};

// The site-use-right rows of a building: filled from the lands it stands on,
// each priced from its land (or from a typed area) and reduced by the share
// the right covers. Rows are numbered from 1 as in the grid.
class SikitiRows {
public:
    enum class Layout { Building, Unit };
    explicit SikitiRows(const clsOption& option, Layout layout = Layout::Building);

    Layout layout() const { return layout_; }
    bool unit() const { return layout_ == Layout::Unit; }
    // The column of the row's own price (16, or 17 for a unit).
    int priceColumn() const { return unit() ? int(SikitiRow::UnitKakaku) : int(SikitiRow::Kakaku); }

    std::vector<SikitiRow> rows;

    int rowCount() const { return static_cast<int>(rows.size()); }
    SikitiRow& row(int r) { return rows.at(static_cast<std::size_t>(r - 1)); }
    const SikitiRow& row(int r) const { return rows.at(static_cast<std::size_t>(r - 1)); }
    // Rows 1 .. the last that holds data.
    int filledRows() const;

    // Option switches: the co-ownership share columns shown, the building's
    // price typed by hand.
    bool shareShown() const;
    bool priceTyped() const;

    // Columns 3 to 8 and 10 to 14 from the land's T_TOTI row; a land without
    // a row gives zeros. Database failures reach the caller.
    void SetSikitiRowFromToti(dao::Database& db, std::int32_t report, std::int32_t land, int r);
    // The row's land price (when its area is typed) and its own price; a
    // step that cannot be computed is skipped. A unit's row: the land's price
    // times 準共有割合 (0 counts 1), unless the price is typed.
    void CalcSikitiRow(int r);
    // The land codes of the filled rows that are not 0, joined by ",".
    QString GetSanshoCodes() const;
    // The building's prices of the filled rows that hold one, in row order.
    std::vector<double> prices() const;

    // 土地参照: the rows become the picked lands (codes joined by ","), each
    // filled and priced; typed areas, marks and range shares go. An empty
    // pick does nothing (false).
    bool pickLands(dao::Database& db, std::int32_t report, const QString& codes);
    // The cell button 土地参照 of row r: its first code fills the row (a
    // last row gets an empty row below). 0 or empty does nothing (false).
    bool pickIntoRow(dao::Database& db, std::int32_t report, int r, const QString& codes);
    // 手入力 of row r marked or cleared; cleared refills the row from its land.
    void setManual(dao::Database& db, std::int32_t report, int r, bool on);
    // 参照解除 / 行削除: the row goes; a grid left without rows keeps one empty row.
    void removeRow(int r);
    // 行挿入: an empty row before r when r lies above the last row.
    bool insertRow(int r);

private:
    const clsOption* option_;
    Layout layout_;
};

// The agreement check of the lands the rows refer to: for each land, its own
// site-use-right price against the row's price plus the prices the other
// buildings' stored rows give it. The two sums are prepared once and reused
// for every check of the screen.
class SikitiCheck {
public:
    // "" when every land agrees, else "物件" + the lands' numbers joined by ","
    // + "の敷地利用権価格と一致しません！". Database failures reach the caller.
    QString Check(dao::Database& db, std::int32_t report, std::int32_t node, const SikitiRows& rows);

private:
    double sum(dao::Database& db, const QString& sql, dao::Connection::StmtRef& ref,
               const std::vector<std::int32_t>& keys);
    dao::Connection::StmtRef landRef_;
    dao::Connection::StmtRef othersRef_;
};

// The node's T_SIKITI rows into `rows` (each refreshed from its land and
// priced) and back. Without both codes they do nothing (true). Load shows a
// failure once and gives false; WriteSikitiRows raises (for a caller that
// holds the transaction), SaveSikitiRows shows it once and gives false with
// the old rows kept.
bool LoadSikitiRows(dao::Database& db, std::int32_t report, std::int32_t node, SikitiRows& rows);
void WriteSikitiRows(dao::Database& db, std::int32_t report, std::int32_t node, const SikitiRows& rows);
bool SaveSikitiRows(dao::Database& db, std::int32_t report, std::int32_t node, const SikitiRows& rows);
