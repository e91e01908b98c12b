/*
 * Moves site-use-right rows between the row model and a spreadsheet grid, in a building or a unit
 * column layout fixed at construction. Setup comes first, since it sets the columns and headings;
 * Show then sizes the rows, applies the column formats and locks and fills the cells. Read goes
 * the other way for a single cell and leaves recalculation to the caller. Grid column numbers are
 * the SikitiRow column values themselves, so heading tables, formats and row model have to keep
 * the same order.
 */
#include "screens/building/SikitiGridBinder.h"

#include "common/Rounding.h"
#include "common/widgets/ClaSpread.h"
#include "document/clsOption.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/controls/SpreadTypes.h"
#include "platform/vb/VbRuntime.h"
#include "screens/building/core/BuildingField.h"

namespace {

using C = SikitiRow::Column;
using U = SikitiRow::UnitColumn;

// One column heading and its width. Entry n of a table belongs to grid column n + 1: 建付減価 is entry
// 6 and heads column 7.
struct SikitiHead {
    const char* caption;
    int width;
};

// Setup reads entries up to the last price column with no other bound, so a column added to the
// row model needs its entry here at the same position.
const SikitiHead kBuildingHeads[] = {
    {"土地参照", 900},       {"参照解除", 900},          {"物件ID", 700},          {"物件番号", 900},
    {"標準価格\n(円／㎡)", 1200}, {"個別格差", 900},      {"建付減価", 900},        {"敷地利用権割合", 1450},
    {"手入力", 600},         {"地積\n(㎡)", 1100},       {"共有持分\n(分子)", 900}, {"共有持分\n(分母)", 900},
    {"市場性修正率", 1100},  {"敷地利用権価格\n(土地)", 1600}, {"敷地利用権の\n及ぶ範囲割合", 1300},
    {"敷地利用権価格", 1600},
};
// The first seven headings are those of the building table, which is why the unit code still uses
// C::Hyojun, C::Kobetu and C::TateRitu; the layouts part from column 8 on.
const SikitiHead kUnitHeads[] = {
    {"土地参照", 900},          {"参照解除", 900},          {"物件ID", 700},           {"物件番号", 900},
    {"標準価格\n(円／㎡)", 1200}, {"個別格差", 900},         {"建付減価", 900},         {"共有持分\n(分子)", 900},
    {"共有持分\n(分母)", 900},  {"権利割合\n(分子)", 900}, {"権利割合\n(分母)", 900}, {"借地権割合", 1000},
    {"地積(㎡)", 1100},        {"敷地利用権価格", 1600},   {"敷地利用権の\n準共有割合", 1300}, {"手入力", 600},
    {"敷地利用権価格", 1600},
};

// Kept as text because the cell type takes its limits as text; a minus sign in front gives the
// lower limit.
const QString kSikitiMax = QStringLiteral("999999999999");

}  // namespace

void SikitiGridBinder::Setup()
{
    SpreadGrid* g = spread_.grid();
    const SikitiHead* heads = unit() ? kUnitHeads : kBuildingHeads;
    const int cols = unit() ? int(U::UnitKakaku) : int(C::Kakaku);
    spread_.setMaxCols(cols);
    spread_.setMaxRows(1);
    for (int c = 1; c <= cols; ++c) {
        spread_.setCellText(c, 0, vb::Variant(QString::fromUtf8(heads[c - 1].caption)));
        spread_.setColWidth(c, heads[c - 1].width);
    }
    spread_.setColWidth(0, 400);
    spread_.setRowHeight(0, 700);
    // Hidden rather than left out, so the columns after it keep the numbers of the row model.
    g->setColHidden(C::Sansho, true);
}

// Formats a whole column (row -1). With an option item, limits and decimals come from the option
// set and `decimals` and `separator` have no effect; without one, the range is -999999999999 to
// 999999999999.
void SikitiGridBinder::number(int col, const clsOption& o, const QString& item, int decimals, bool separator)
{
    if (item.isEmpty())
        spread_.SetupCellTypeFloat(col, -1, 1, kSikitiMax, QStringLiteral("-") + kSikitiMax,
                                   static_cast<std::int16_t>(decimals), false, separator);
    else
        spread_.SetupCellTypeFloat(col, -1, 1, vb::CStr(o.MaxValue(item)), vb::CStr(o.MinValue(item)),
                                   static_cast<std::int16_t>(o.Keta(item)), false, false);
}

void SikitiGridBinder::Show(const SikitiRows& rows, const clsOption& o)
{
    SpreadGrid* g = spread_.grid();
    spread_.setMaxRows(rows.rowCount());
    for (int c : {1, 2}) {
        g->setCol(c);
        g->setRow(spread::All);
        g->setCellType(spread::TypeButton);
        g->setTypeButtonText(c == 1 ? QStringLiteral("土地参照") : QStringLiteral("参照解除"));
    }
    const bool share = rows.shareShown();
    if (unit()) {
        g->setColHidden(U::UnitBunsi, !share);
        g->setColHidden(U::UnitBunbo, !share);
        showUnit(rows, o);
    } else {
        g->setColHidden(C::Bunsi, !share);
        g->setColHidden(C::Bunbo, !share);
        showBuilding(rows, o);
    }
    const int manualCol = unit() ? int(U::UnitManual) : int(C::Manual);
    for (int r = 1; r <= rows.rowCount(); ++r) {
        const SikitiRow& x = rows.row(r);
        // The loop starts after the button columns, which hold no row data. A value the row does
        // not have is shown as empty text, not 0, and Read turns empty text back into a cleared
        // value.
        for (int c = C::Sansho; c <= rows.priceColumn(); ++c) {
            if (c == C::BukkenNo)
                spread_.setCellText(c, r, vb::Variant(x.bukkenNo));
            else if (c == manualCol)
                spread_.setCellValue(c, r, vb::Variant(x.manual ? 1 : 0));
            else
                spread_.setCellText(c, r, x.has(c) ? vb::Variant(x.num(c)) : vb::Variant(QString()));
        }
        // What 手入力 opens for typing: a building's area, a unit's price.
        const int typedCol = unit() ? int(U::UnitKakaku) : int(C::Tiseki);
        // The lock and colour are set per row, since 手入力 belongs to the row: black for a value
        // open to typing, blue for one that is filled in.
        spread_.setCellLock(typedCol, r, !x.manual);
        spread_.setCellForeColor(typedCol, r, x.manual ? BuildingField::kBlack : BuildingField::kBlue);
    }
}

void SikitiGridBinder::showBuilding(const SikitiRows& rows, const clsOption& o)
{
    for (int c : {int(C::Tiseki), int(C::Bunsi), int(C::Bunbo), int(C::Hani)})
        number(c, o, QString());
    // Prices have 0 as their lower limit, unlike the general columns above, which also take
    // negative numbers.
    for (int c : {int(C::Hyojun), int(C::TotiKakaku), int(C::Kakaku)})
        spread_.SetupCellTypeFloat(c, -1, 1, kSikitiMax, QStringLiteral("0"), 0, false, true);
    number(C::Sijo, o, QStringLiteral("市場性修正率"));
    number(C::Kobetu, o, QStringLiteral("個別格差"));
    number(C::TateRitu, o, QStringLiteral("建付減価"));
    number(C::SikitiRitu, o, QStringLiteral("敷地利用権割合"));
    spread_.SetupCellTypeCheck(C::Manual, -1, true);
    for (int c : {int(C::Sansho), int(C::BukkenNo), int(C::Hyojun), int(C::TotiKakaku)})
        spread_.setCellLock(c, -1, true);
    // This choice holds for the whole column, as it comes from the option and not from a row's
    // 手入力.
    const bool typed = rows.priceTyped();
    spread_.setCellLock(C::Kakaku, -1, !typed);
    spread_.setCellForeColor(C::Kakaku, -1, typed ? BuildingField::kBlack : BuildingField::kRed);
}

void SikitiGridBinder::showUnit(const SikitiRows&, const clsOption& o)
{
    number(U::UnitBunsi, o, QString(), 0, false);
    number(U::UnitBunbo, o, QString(), 0, false);
    number(U::UnitShakuti, o, QString(), 2, false);
    number(U::UnitTiseki, o, QString(), 2, true);
    number(U::UnitShare, o, QString(), 4, false);
    for (int c : {int(C::Hyojun), int(U::UnitTotiKakaku), int(U::UnitKakaku)})
        spread_.SetupCellTypeFloat(c, -1, 1, kSikitiMax, QStringLiteral("0"), 0, false, true);
    number(C::Kobetu, o, QStringLiteral("個別格差"));
    number(C::TateRitu, o, QStringLiteral("建付減価"));
    number(U::UnitRitu, o, QStringLiteral("敷地利用権割合"));
    number(U::UnitRitu2, o, QStringLiteral("敷地利用権割合"));
    spread_.SetupCellTypeCheck(U::UnitManual, -1, true);
    // The price column is left out here because Show opens or locks it row by row.
    for (int c = C::Sansho; c <= U::UnitTotiKakaku; ++c)
        spread_.setCellLock(c, -1, true);
}

// Takes one cell into the row. Rows outside the model are ignored, and so are columns before the
// standard price other than 手入力, so buttons and land references are never read back from the grid.
void SikitiGridBinder::Read(SikitiRows& rows, int col, int row) const
{
    if (row < 1 || row > rows.rowCount())
        return;
    SikitiRow& x = rows.row(row);
    if (col == (unit() ? int(U::UnitManual) : int(C::Manual))) {
        x.manual = spread_.CellValue(col, row) != 0;
        return;
    }
    if (col < C::Hyojun || col > rows.priceColumn())
        return;
    // Columns with a separator can hand over text such as 1,200,000; without the commas it
    // converts to 1200000.
    const QString t = spread_.CellText(col, row).remove(QLatin1Char(',')).trimmed();
    if (t.isEmpty())
        x.clear(col);
    else
        x.set(col, CnvNumVal(vb::Variant(t)));
}
