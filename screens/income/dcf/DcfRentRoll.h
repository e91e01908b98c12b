#pragma once

#include "screens/income/RentRollStore.h"

#include <QStringList>
#include <vector>

class DcfSheet;

// The DCF screen's rent roll (sheet 1) without widgets: its 23 columns and
// their cells, the node's T_CHINRYO rows into and out of the sheet (each row
// beside the whole record it came from, kept through the screen's row steps
// so the breakdown screen's columns survive a save), and the first-year
// computation of the rows and "計".
class DcfRentRoll {
public:
    // Columns; the three bases (可能, 実際, 自用) run 5 columns apart.
    enum Column {
        kMark = 1, kKubun, kMeisho, kBai, kTokiMen, kTinMen,
        kTan = 7, kKin, kKyoTan, kKyoKin, kTotal,
        kKusitu = 22, kKusitu2 = 23,
    };
    static constexpr int kColumnCount = 23;
    static constexpr int kSetStep = 5;
    static constexpr int kBases = 3;
    // The stored record of a row (every column), empty for a row never stored.
    using Record = std::vector<vb::Variant>;

    // Captions by column (0 unused).
    static QStringList Headings();
    static const std::vector<RentRollBinding>& Bindings();
    // Always computed: locked and red in every row.
    static bool Computed(int col);

    // Gives a row its cells' kinds, formats, ranges and locks: a unit row,
    // or "計" (every cell locked and red, no list in 区分).
    static void StyleRow(DcfSheet& sheet, int row, bool totals);
    // A unit row of a cleared sheet: 階数倍 1, the rest empty.
    static void EmptyRow(DcfSheet& sheet, int row);
    // The unit rows and "計" (last) into the sheet; the records in row order.
    static void Put(DcfSheet& sheet, std::vector<Record>& records, const RentRollRows& roll);
    // The sheet as the store writes it; `records` by row, "計" last.
    static RentRollRows Rows(const DcfSheet& sheet, const std::vector<Record>& records);

    // How many times a row counts: 階数倍 as a whole number, empty, 0 or
    // unreadable once.
    static double Times(double bai);

    // What the computation gives the other pages.
    struct Sums {
        double floorArea = 0;       // rentable area of every row, parking included
        double parkingMonthly = 0;  // parking rent less owner-occupied, multipliers included
    };
    // Each unit row's amounts, totals and vacancy ratios, then "計" (rows
    // other than parking; a sum of 0 leaves the cell empty). `actual`: the
    // rent basis is the actual rent. A step that fails is skipped.
    static Sums Calc(DcfSheet& sheet, bool actual);
};
