#pragma once

#include "print/ValuationConventions.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class TableRecord;
class clsPrintRpt;

// What a property row shows in a column, right-aligned at `right`.
using UtiwakeCell = std::function<void(clsPrintRpt&, const ValuedNode&, const TableRecord&, double right)>;

// One value column of a breakdown table: its box (and the thin rule at its
// left edge), the caption lines ending with its sign, and what a property
// row shows in it.
struct UtiwakeColumn {
    double x = 0, width = 0;
    // The cell's right edge.
    double right = 0;
    QStringList caption;
    // False where the column's left edge carries no thin rule.
    bool rule = true;
    UtiwakeCell cell;
};

// The columns of one value-breakdown table as data: every breakdown table
// draws its caption block, rules, property rows, lump-sum rows and closing
// line from this.
class UtiwakeLayout {
public:
    // The table's left edge; its right edge is always 188.
    double Left = 33;
    double Height = 20;
    // The property-number column 33 to 44, its cell `NumberDy` below the row's top.
    bool Numbered = false;
    double NumberDy = 1;
    std::vector<UtiwakeColumn> Columns;
    // The bold-framed result column from `ResultLeft` to 188; its caption
    // centred in the box from `ResultBoxX`, `ResultBoxWidth` wide.
    double ResultLeft = 157;
    double ResultBoxX = 157, ResultBoxWidth = 31;
    QStringList ResultCaption;
    // Thin rules besides the columns' own.
    std::vector<double> ExtraRules;
    // The lump-sum row's text, centred in its box, and the room it wants.
    QString LumpText = QStringLiteral("一括価格（合計）");
    double LumpX = 0, LumpWidth = 151;
    double LumpRoom = 9;
    // Lot by lot, a group of one lot still shows its stored price rather
    // than the sum of its rows.
    bool StoredPriceForOneLot = false;

    // The result column from `left` to 188 with its caption box.
    void SetResult(double left, const QStringList& caption);
    // The caption block at the current height, on a new page unless it and
    // one row fit; 10 pt; the current height moves below it.
    void PrintHead(clsPrintRpt& run) const;
    // The rules of a row at the current height; `inner` adds the column lines.
    void DrawRow(clsPrintRpt& run, double height, bool inner) const;
    // A property row's number and cells (its rules drawn first).
    void DrawCells(clsPrintRpt& run, const ValuedNode& node, const TableRecord& rec) const;
    // The bold foot of the result column at the current height.
    void Close(clsPrintRpt& run) const;
};

// The breakdown table over the group's valued rows (`select`, by lot when
// F_IKKATU_CHK is 2; ListValuedNodes when unset): 10 pt, the caption block
// (first, also without rows, when `headFirst`, else with the first row),
// the rows with page breaks, a lump-sum row after the last row or each
// lot's last by F_IKKATU_CHK (the group's stored F_IKKATU_KAKAKU, or lot by
// lot the sum of the lot's values, see StoredPriceForOneLot), the closing
// line and 6 mm; then 12 pt.
// False when there were no rows.
bool PrintUtiwakeTable(clsPrintRpt& run, std::int32_t group, const UtiwakeLayout& layout, bool headFirst,
                       const std::function<std::vector<ValuedNode>(bool byLot)>& select = {});

UtiwakeColumn MakeUtiwakeColumn(double x, double width, double right, const QStringList& caption, UtiwakeCell cell);
// Cells the breakdown tables share, 2 mm below the row's top: an amount
// "#,##0", a rate in its option item's format, an occupancy rate with `dash`
// in place of 0, the other deduction.
UtiwakeCell AmountCell(const char* column);
UtiwakeCell RateCell(const char* column, const QString& item);
UtiwakeCell SenyuRateCell(const QString& dash);
UtiwakeCell KojoCell();
