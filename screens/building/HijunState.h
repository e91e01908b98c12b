#pragma once

#include "platform/vb/RowDefaults.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Everything the comparison-price screen (frmH90) computes on, without widgets:
// the case rows as the grid holds them, the result fields and the price date.
namespace hijun {

// Columns of the case grid vaSpread1(1).
enum Col {
    kKanriNo1 = 2,
    kKanriNo2,
    kJireiNo1,
    kJireiNo2,
    kJireiNo3,
    kJireiKigo,
    kJireiKakaku,  // 8
    kJijo,         // 9
    kNengo,        // 10
    kNen,
    kTuki,
    kHi,           // 13
    kTukisu,       // 14
    kJitenButton,  // 15, no data
    kHendoKbn,     // 16: list index "0" 月率, "1" 年率
    kHendoRitu,    // 17
    kJitenRitu,    // 18
    kHyojun,       // 19
    kTiiki,        // 20
    kHinto,        // 21
    kSisan,        // 22
};
inline constexpr int kLastCol = kSisan;

}  // namespace hijun

// One case row: each cell as text (numbers in their plain form, "" empty) and
// the formula texts of the computed cells.
struct HijunRow {
    std::array<QString, hijun::kLastCol + 1> cell{};
    std::array<QString, hijun::kLastCol + 1> tag{};

    QString& operator[](int col) { return cell[static_cast<std::size_t>(col)]; }
    const QString& operator[](int col) const { return cell[static_cast<std::size_t>(col)]; }
    double num(int col) const;
    void set(int col, double value);
    // Whether the row holds a case: a cell not empty and not its fresh value.
    bool hasData(const spread::RowDefaults& fresh) const;
};

// A fresh case row: 事情補正 100, today's era, 月率, and the four rates 100.
spread::RowDefaults HijunRowDefaults();

struct HijunState {
    std::vector<HijunRow> rows{HijunRow{}};  // grid row r is rows[r - 1]
    // What every fresh case row holds: the rows of a cleared grid, the one
    // after the loaded cases and every row the grid adds.
    spread::RowDefaults rowDefaults = HijunRowDefaults();

    int hyokiKbn = 1;          // Combo1(2): 0 標準, 1 基準, -1 none
    double kaisu = 0;          // ImNumber1(5)
    QString hijunBun;          // ImText1(8)
    QString tuikiBun;          // ImText1(0)
    double chuyo = 0;          // ImNumber1(3)
    double hijun = 0;          // ImNumber1(4)
    QString hijunTag;

    // The report's price date: lblKakakuKbn, ImText1(23), ImNumber1(14) to (16).
    QString kakakuLabel = QStringLiteral("評価日");
    QString era;
    double year = 0, month = 0, day = 0;

    // An era date to "yyyy/mm/dd" ("" when incomplete or unknown), through the
    // master's era table.
    std::function<QString(const QString& era, std::int32_t year, std::int32_t month, std::int32_t day)> toDate;

    HijunRow& row(int r) { return rows.at(static_cast<std::size_t>(r - 1)); }
    const HijunRow& row(int r) const { return rows.at(static_cast<std::size_t>(r - 1)); }
    int rowCount() const { return static_cast<int>(rows.size()); }
    // The row steps: fresh rows after the last, before `before`; a grid left
    // without rows gets one fresh row.
    void addRow() { spread::resizeRows(rows, rowCount() + 1, rowDefaults); }
    bool insertRow(int before) { return spread::insertRow(rows, before, rowDefaults); }
    bool deleteRow(int r) { return spread::deleteRow(rows, r, rowDefaults); }
    // The last row holding data; 0 when none.
    int lastDataRow() const;
};
