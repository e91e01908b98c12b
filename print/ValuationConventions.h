#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TableRecord;
class clsPrintRpt;

// What every calculation table of the valuation chapter shares: caption
// blocks, value cells, share and not-applicable cells, the row-sign lists,
// the option-driven columns and the lot's correction text. Positions are
// millimetres; "row" is the row whose top is the run's current height.

// One row of a lot's table: the node and its land type (F_RUIKEI; 0 without a
// T_TOTI row).
struct LotLand {
    std::int32_t node = 0;
    std::int32_t ruikei = 0;
};
// The group's evaluated nodes of the two kinds in the lot (unified lots left
// out), in tree order.
// A caption block of the height starts a new page unless it and one 9 mm row
// fit above the lower limit; the font is then 10 pt.
void BeginCaptionBlock(clsPrintRpt& run, double height);
// False when a row of the height would pass the lower limit.
bool RowFits(const clsPrintRpt& run, double height);
// A caption of CR LF separated lines centred in the column, 2 mm below the
// row's top; a line wider than the column breaks before a "×" or "(", and one
// that cannot is drawn smaller, the font restored after.
void DrawColumnCaption(clsPrintRpt& run, double x, double width, const QStringList& lines);
// A value right-aligned ending at `right`, `dy` below the row's top.
void DrawRightValue(clsPrintRpt& run, double right, double dy, const QString& text);
void DrawCentredValue(clsPrintRpt& run, double x, double width, double dy, const QString& text);
void DrawLeftValue(clsPrintRpt& run, double x, double width, double dy, const QString& text);
// A note centred in the column in a smaller size; 10 pt again afterwards.
void DrawCentredNote(clsPrintRpt& run, double x, double width, double dy, double size, const QString& text);
// A cell that does not apply: a thin diagonal from its lower left to its upper right.
void DrawNotApplicable(clsPrintRpt& run, double x1, double x2, double height);
// The co-ownership share: numerator over denominator centred in x..x+width
// with a bar from barFrom to barTo, in 6 pt while a part is longer than
// `maxBytes`; sole ownership (equal parts) a diagonal from x to diagonalTo.
// The parts are read from the two named columns.
void DrawShareCell(clsPrintRpt& run, const TableRecord& land, double x, double width, double barFrom, double barTo,
                   double diagonalTo, double height, int maxBytes, const char* numerator = "F_KYOYU_BUNSI",
                   const char* denominator = "F_KYOYU_BUNBO");
// The property number cell of a node at x 34.
void PrintBukkenNoCell(clsPrintRpt& run, std::int32_t node);

// Row-sign lists. The base-price list takes a sign once (not again after a
// page break, nor twice running); the site-right list takes every caption's.
void AddKisoSign(clsPrintRpt& run, const QString& sign, bool repeated);
void AddSikitiSign(clsPrintRpt& run, const QString& sign);
// An item reference ("1①") after a comma when the list is not empty.
void AddSignListItem(QString& list, const QString& item);

// Option-driven columns of the group being printed.
bool HasShareColumn(const clsPrintRpt& run);   // "共有持分割合" 1, not format 1
bool HasMarketColumn(const clsPrintRpt& run);  // "市場性修正率" 1 or 2
// "土地" for the formats whose site-use right is 土地利用権等, else "敷地".
QString SiteWord(const clsPrintRpt& run);

// Cell texts: an amount "#,##0", a rate in its option item's display format.
QString TableAmount(const TableRecord& rec, const char* column);
QString TableRate(const clsPrintRpt& run, const TableRecord& rec, const char* column, const QString& item);
// The node's land record; a missing row reads as a cleared record.
std::unique_ptr<TableRecord> ReadLandRec(clsPrintRpt& run, std::int32_t node);
// The node's record of the kind; a missing row reads as a cleared record.
std::unique_ptr<TableRecord> ReadNodeRec(clsPrintRpt& run, std::int32_t kind, std::int32_t node);
// A circled item heading of the base-price section at x 35 (10 pt from 75
// bytes, else 12): the item goes to the base-price list and the counter
// advances; `numbered` false leaves the number off the printed text.
void PrintKisoItemHeading(clsPrintRpt& run, const QString& words, bool numbered = true);
// The same heading whose item goes to `list` (the machinery heading's to the third list).
void PrintItemHeading(clsPrintRpt& run, const QString& words, QString& list, bool numbered = true);

// The distinct lot numbers of the group's evaluated nodes of the two kinds
// (the same kind twice for one), other than unified lots, in text order; an
// absent number is the empty text. Lots come from the tree, not from T_KAKUTI.
QStringList ListGroupLots(clsPrintRpt& run, std::int32_t group, int kindA, int kindB);
// The rows of a table, `height` mm each: the caption block before the first
// row and, after `beforeBreak`, on a new page before a row that does not fit
// (`repeated` true); `row` draws one row's rules and cells at 10 pt.
void PrintTableRows(clsPrintRpt& run, const std::vector<LotLand>& rows, double height,
                    const std::function<void(bool repeated)>& head, const std::function<void(const LotLand&)>& row,
                    const std::function<void()>& beforeBreak = {});
// The end of a lot's table: the bold line under the result column from
// `from` to `to` (when `closeLine`), 6 mm, the lot's correction text, 12 pt, 6 mm.
void EndLotTable(clsPrintRpt& run, std::int32_t group, const QString& lot, double from, double to, bool closeLine);
// The lot's correction text at x 35 in the correction size, 86 or 90 units a
// line; nothing without a T_KAKUTI row.
void PrintKakutiHoseiBun(clsPrintRpt& run, std::int32_t group, const QString& lot);
// A text column of the lot's T_KAKUTI row as a paragraph at x, 5 mm pitch, an
// empty line after it; nothing without the row.
void PrintKakutiBun(clsPrintRpt& run, std::int32_t group, const QString& lot, const char* column, double size,
                    int width, double x);
// A group's text closing a table, at x 33 in the correction size, 5 mm pitch
// and an empty line after it (nothing for an empty text); then 12 pt.
void PrintGroupHoseiText(clsPrintRpt& run, const QString& text);
// Units a line of the correction-size texts: 86 at 10.5 pt, else 90.
int HoseiBunWidth(const clsPrintRpt& run);
// What every chapter-5 sequence prints first: a new page and the bold
// "第５　評価額算出の過程" at x 23.
void OpenValuationChapter(clsPrintRpt& run);

// The group's valued properties of the value tables (F_TOTI_TYPE 0 or 2,
// evaluated) with kind and lot number, by F_ROW or, `byLot`, by lot as text
// and F_ROW.
struct ValuedNode {
    std::int32_t node = 0;
    std::int32_t kind = 0;
    QString lot;
};
std::vector<ValuedNode> ListValuedNodes(clsPrintRpt& run, std::int32_t group, bool byLot);
// The valued condominium units standing directly under the group, ordered the same way.
std::vector<ValuedNode> ListGroupUnits(clsPrintRpt& run, std::int32_t group, bool byLot);
// The evaluated children of the kind directly under `parent`, in tree order.
std::vector<std::int32_t> ListEvaluatedChildren(clsPrintRpt& run, std::int32_t parent, int kind);
// What a value table over those rows draws: its caption rows; the bold foot
// of its value column (`atBreak` at a page's foot, else under the table);
// one property row at the current height; a lump-sum row of the sum; and,
// when set, what follows a row that no lump-sum row follows.
struct ValueTableSteps {
    std::function<void()> head;
    std::function<void(bool atBreak)> close;
    std::function<void(const ValuedNode&, const TableRecord&)> row;
    std::function<void(std::int64_t sum)> lumpRow;
    std::function<void(bool last)> withoutLump;
    // What the row just drawn counts in the lump sum, when not F_HYOKAGAKU.
    std::function<double(const TableRecord&)> counted;
    // Room a lump-sum row wants below the current height.
    double lumpRoom = 9;
    // The caption rows were drawn before the rows (a table that shows them
    // also without rows).
    bool headDrawn = false;
};
// The rows, 9 mm each, with the caption rows first and again on a new page
// before a row that does not fit. With `lumpSums` a lump-sum row follows the
// last row or, lot by lot (F_IKKATU_CHK 2), the last of each lot, none with
// F_IKKATU_CHK 1: the sum of F_HYOKAGAKU in whole yen in 64 bits, each value
// as printed, again from 0 with each lot. After the last row the bold foot
// and 6 mm.
void PrintValueTableRows(clsPrintRpt& run, const std::vector<ValuedNode>& nodes, std::int32_t ikkatu,
                         bool lumpSums, const ValueTableSteps& steps);
// A number column of the record; 0 when the record has no such column.
double RecordNumber(const TableRecord& rec, const char* column);
// An amount "#,##0" of whole yen.
QString FormatYen(std::int64_t value);

std::vector<LotLand> ListLotLands(clsPrintRpt& run, std::int32_t group, const QString& lot, int kindA, int kindB);
// The land kind of a table over those rows: 0 建付地, 1 更地, 2 mixed (or none), 3 底地等.
int LandKindOf(const std::vector<LotLand>& lands);
