#pragma once

#include "screens/value/ValueGrid.h"
#include "screens/value/ValueLayout.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <vector>

// What the income-approach value screens (the cost price reconciled with the
// income price of the group's income nodes) have of their own, as data: the
// tables of frmH22 (format 1), the group's texts and number boxes, the
// captions, tool tips, title number, jump captions and address text. The
// other members of the family (frmH221, frmH292, frmH297, frmH216) add their
// rows here.
namespace value {

bool isIncome(ValueScreenKind kind);

// Grid indices of the income screens: the cost-price table takes grid 1, the
// site-use right table grid 5.
enum IncomeGrid { kCost = 1, kIncomeSikiti = 5 };
constexpr int kIncomeGrids[] = {kCost, kHyoka, kToti, kTate, kIncomeSikiti, kHosei, kKakutiBun};

// Columns of the cost-price table vaSpread1(1).
enum CostColumn { kCoKiso = 4, kCoSikiti = 5, kCoSeki = 6, kCoShare = 7 };
// Columns of the valuation table vaSpread1(2) beyond HyokaColumns: the start
// value, the share and the assumed debt.
enum IncomeHyokaColumn { kIhChosei = 4, kIhShare = 5, kIhHikiuke = 16 };
// The land table's and the building table's price columns, the site-use right table's.
constexpr int kTotiPrice = 10, kTatePrice = 10, kSikitiPrice = 7;

// Number boxes ImNumber1(n) of the reconciliation (the lump sum is kIkkatuBox).
enum IncomeBox {
    kSekisanCopyBox = 0,  // copy of the cost total on page 2
    kSekisanBox = 17,     // F_SEKISAN_TOTAL
    kShuekiBox = 18,      // F_SHUEKI_TOTAL
    kSekisanKajuBox = 28, // F_SEKISAN_KAJU
    kShuekiKajuBox = 31,  // F_SHUEKI_KAJU
    kChoseiBox = 32,      // F_CHOSEI_SISAN_KAKAKU
    kHyokaBox = 33,       // F_CHOSEI_KAKAKU
};
struct IncomeNumber {
    int index;
    const char* column;  // T_GROUP column ("" none)
    const char* tip;
};
const std::vector<IncomeNumber>& incomeNumbers();

// A column of the family's tables: a number column's decimals, bounds and
// grouping, or a text or button column.
struct IncomeColumn {
    const char* caption;
    ValueGrid::CellKind kind;
    int decimals;
    double limit;
    bool separator;
    int width;
    bool typed;
    bool hidden;
};
// The table made of the columns, numbered from 1, without rows.
void fillIncomeColumns(ValueGrid& t, const IncomeColumn* cols, std::size_t n);

HyokaColumns incomeHyokaColumns(ValueScreenKind kind = ValueScreenKind::H22);
// The empty table `grid` of the screen with its captions, kinds and formats.
void setupIncomeGrid(ValueScreenKind kind, int grid, ValueGrid& table);
// The group record's texts: ImText1 index, column, the master kind the box's
// pick list and menu offer.
const std::vector<GroupText>& incomeGroupTexts();

// What differs between the members of the family.
struct IncomeTexts {
    QString form;
    QString label;      // Label1(32), the format number
    QString address;
    QStringList jumps;  // captions of the jump panels that lead to a page
    // Captions of pages 1 and 2 and the phrase buttons of ImText1(5) and (1).
    QString sikitiLabel = QStringLiteral("①　敷地利用権価格");   // Label1(5)
    QString sikitiTextLabel = QStringLiteral("敷地利用権価格追記文章");  // Label1(7)
    QString sekisanHead = QStringLiteral("２　積算価格の査定");   // Label1(82)
    QString totiLabel = QStringLiteral("①土地");                 // Label1(0)
    QString tateLabel = QStringLiteral("②建物");                 // Label1(36)
    int tuikiRep = 2;
    int sekiTuikiRep = 5;
    QString hyokaHeading;  // above the valuation table ("" none)
};
IncomeTexts incomeTexts(ValueScreenKind kind);

}  // namespace value
