/*
 * Fills the annex grid from the engine's evaluated rows. Setup fixes the nine columns, their heads
 * and widths once and has to run first; Show can then be repeated after each calculation, setting
 * the number formats anew, matching the row count and writing every cell.
 */
#include "screens/building/FuzokuGridBinder.h"

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbRuntime.h"

namespace {

const char* const kFuzokuHeads[] = {"物件ID", "附属建物符号", "再調達原価(円)", "現況床面積(㎡)", "共有持分(分子)",
                                    "共有持分(分母)", "現価率", "市場性修正率", "建物の価格"};
constexpr int kFuzokuWidths[] = {700, 1300, 1500, 1450, 1400, 1400, 900, 1300, 1600};

}  // namespace

void FuzokuGridBinder::Setup()
{
    spread_.setMaxCols(9);
    spread_.setMaxRows(0);
    // Grid columns count from 1 and row 0 is the heading row, hence the c - 1 into the arrays.
    for (int c = 1; c <= 9; ++c) {
        spread_.setCellText(c, 0, vb::Variant(QString::fromUtf8(kFuzokuHeads[c - 1])));
        spread_.setColWidth(c, kFuzokuWidths[c - 1]);
    }
    spread_.setColWidth(0, 400);
    spread_.setRowHeight(0, 600);
    // The annex code stays in the grid as data of its row but is not shown.
    spread_.grid()->setColHidden(1, true);
}

void FuzokuGridBinder::Show(const BuildingEngine& e)
{
    // Row -1 addresses the whole column, so the format also covers rows added below.
    auto number = [&](int c, int decimals, double min, double max, bool separator) {
        spread_.SetupCellTypeFloat(c, -1, 1, vb::CStr(max), vb::CStr(min), static_cast<std::int16_t>(decimals),
                                   false, separator);
    };
    number(3, 0, -99999999999.0, 99999999999.0, true);
    number(4, 2, 0, 99999999.99, true);
    number(5, 0, 0, 99999999, false);
    number(6, 0, 0, 99999999, false);
    number(7, e.fuzokuRatioFormat.decimals, e.fuzokuRatioFormat.minValue, e.fuzokuRatioFormat.maxValue, false);
    number(8, e.fuzokuSijoFormat.decimals, e.fuzokuSijoFormat.minValue, e.fuzokuSijoFormat.maxValue, false);
    number(9, 0, -999999999999.0, 999999999999.0, true);
    spread_.grid()->setColHidden(5, !e.fuzokuShareShown);
    spread_.grid()->setColHidden(6, !e.fuzokuShareShown);
    spread_.setMaxRows(static_cast<std::int32_t>(e.fuzokuRows.size()));
    int r = 0;
    for (const FuzokuRow& a : e.fuzokuRows) {
        ++r;
        spread_.setCellText(1, r, vb::Variant(QString::number(a.code)));
        spread_.setCellText(2, r, vb::Variant(a.number));
        // The order has to follow columns 3 to 9: saichitatu goes to column 3, kakaku to column 9.
        const double values[] = {a.saichitatu, a.yukaMen, a.bunsi, a.bunbo, a.genkaRitu, a.sijoRitu, a.kakaku};
        for (int c = 3; c <= 9; ++c)
            spread_.setCellValue(c, r, vb::Variant(values[c - 3]));
    }
    spread_.setCellLock(-1, -1, true);
}
