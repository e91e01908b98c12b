/*
 * Fills the forecast table from results already held in other sheets. Layout sizes sheet 20 to the
 * holding period and the rent roll, writes the fixed captions and sets colours and lines. Make
 * then writes the period dates, the tenants' labels, the yearly rents of sheet 2 and the
 * expenditure of sheet 16 into that frame. Make takes its year and block counts from the sheet's
 * own size, so Layout has to come first, and again after the period or the rent roll has changed.
 */
#include "screens/income/dcf/DcfForecast.h"

#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "platform/vb/VbRuntime.h"
#include "screens/income/dcf/DcfRentRoll.h"
#include "screens/income/dcf/DcfYearGrid.h"
#include "screens/income/dcf/frmH74Model.h"

#include <QDate>

namespace {

using DM = frmH74Model;
using YG = DcfYearGrid;

constexpr int kBlockRows = 4;
constexpr int kAlignCentre = 2;

struct ForecastLabel {
    const char* caption;
    const char* hint;
};

constexpr ForecastLabel kForecastLabels[kBlockRows] = {
    {"賃料", "【賃料】収入の1可能総賃料(千円)"},
    {"一時金(保)", "【一時金(保)】収入の4一時金(千円)"},
    {"一時金(更)", "【一時金(更)】収入の5権利・更新(千円)"},
    {"特別支出", "【特別支出】支出の8資本／解体費(千円)"},
};

// An empty rent roll still gives one block, so the table has at least six rows.
int forecastBlocks(const DM& m)
{
    return std::max(1, m.sheets[DM::kRentGrid].Rows());
}

// Thousands of yen to tens of thousands of yen, 0 an empty cell.
QString thousands(double yen)
{
    double v = yen / 1000;
    std::int16_t position = 1;
    return FmtPrint(vb::Variant(HasuShori(v, 0, position)), QStringLiteral("#,###.#"));
}

void putForecast(DcfSheet& s, int col, int row, const QString& text, const QString& tag)
{
    // A cell outside the laid-out frame is passed over, so Make can write without checking each
    // position itself.
    if (!s.Contains(col, row))
        return;
    s.SetText(col, row, text);
    // The tag carries the formula behind the shown text; an empty one clears what an earlier run
    // left.
    s.At(col, row).tag = tag;
}

}  // namespace

void DcfForecast::Layout(frmH74Model& m)
{
    const int n = m.Years();
    const int blocks = forecastBlocks(m);
    DcfSheet& s = m.sheets[kGrid];
    // Two header rows and four per block, two label columns and one per year: three rent-roll rows
    // over ten years give 14 rows and 12 columns.
    s.Resize(2 + kBlockRows * blocks, n + 2, DcfSheet::Kind::Edit);
    YG::Column(s, 1, QStringLiteral(" "), QString(), 15);
    YG::Column(s, 2, QStringLiteral(" "), QString(), 9);
    for (int y = 1; y <= n; ++y)
        YG::Column(s, y + 2, YG::YearRow(y), QString(), 12);
    s.SetText(1, 1, QStringLiteral("階"));
    s.SetText(1, 2, QStringLiteral("テナント"));
    s.SetText(2, 1, QStringLiteral("期間(開始)"));
    s.SetText(2, 2, QStringLiteral("期間(終了)"));
    s.RowLine(2).rule = true;
    // The two header rows read as one, as do a block's four rows.
    s.RowLine(2).seam = true;
    for (int r = 1; r <= s.Rows(); ++r) {
        // Rows 1 and 2 give -1; rows 3 to 6 give 0 to 3, and row 7 starts the next block at 0.
        const int inBlock = r >= 3 ? (r - 3) % kBlockRows : -1;
        if (inBlock >= 0) {
            s.SetText(2, r, QString::fromUtf8(kForecastLabels[inBlock].caption));
            s.RowLine(r).hint = QString::fromUtf8(kForecastLabels[inBlock].hint);
            s.RowLine(r).rule = inBlock == kBlockRows - 1;
            s.RowLine(r).seam = inBlock > 0;
        }
        // The last block belongs to the rent roll's totals row and is shown in red.
        const bool totals = r > s.Rows() - kBlockRows;
        for (int c = 1; c <= s.Cols(); ++c) {
            DcfSheet::Cell& cell = s.At(c, r);
            YG::Text(cell, c >= 3 ? 12 : DcfSheet::kMaxText);
            // The label column's two headings centred.
            cell.hAlign = c >= 3 && r >= 3 ? DcfSheet::kAlignRight : c == 1 && r <= 2 ? kAlignCentre : -1;
            YG::Look(cell, true, totals && r >= 3 ? DcfSheet::kRed : (c >= 3 && r >= 3 ? DcfSheet::kBlue : 0));
        }
    }
}

void DcfForecast::Make(frmH74Model& m)
{
    DcfSheet& s = m.sheets[kGrid];
    const int n = s.Cols() - 2;
    // Period y begins the day after period y − 1 ends; period 1 on the price date.
    const QString dateText = DM::DateText(m.texts[DM::kPriceDate], false);
    const QDate priceDate = QDate::fromString(dateText, QStringLiteral("yyyy/MM/dd"));
    // Without a valid price date the date rows keep what they held.
    if (priceDate.isValid()) {
        // One day back, because the loop steps a day forward before each period: a price date of 1
        // April gives 1 April to 31 March, then 1 April again.
        QDate d = priceDate.addDays(-1);
        for (int y = 1; y <= n; ++y) {
            d = d.addDays(1);
            putForecast(s, y + 2, 1, d.toString(QStringLiteral("yyyy/MM/dd")), QString());
            d = d.addYears(1).addDays(-1);
            putForecast(s, y + 2, 2, d.toString(QStringLiteral("yyyy/MM/dd")), QString());
        }
    }
    const DcfSheet& rent = m.sheets[DM::kRentGrid];
    const DcfSheet& potential = m.sheets[2];
    const DcfSheet& capital = m.sheets[16];
    // Block k takes rows 4k - 1 to 4k + 2, so block 1 is rows 3 to 6; a block that would not fit
    // whole ends the loop.
    for (int k = 1; 4 * k + 2 <= s.Rows(); ++k) {
        const int top = 4 * k - 1;
        if (rent.Contains(DcfRentRoll::kMeisho, k)) {
            putForecast(s, 1, top, rent.Text(DcfRentRoll::kKubun, k), QString());
            putForecast(s, 1, top + 1, rent.Text(DcfRentRoll::kMeisho, k), QString());
        }
        for (int y = 1; y <= n; ++y) {
            if (k <= potential.Rows()) {
                // Sheet 2 holds year y's monthly rent in column 2y + 3, so 5, 7, 9 and on.
                const double monthly = YG::Read(potential, 2 * y + 3, k);
                putForecast(s, y + 2, top, thousands(monthly * 12), YG::Num(monthly) + QStringLiteral(" * 12 / 1000"));
            }
            // Sheet 16 pairs an item (column 2y + 3) with its amount (2y + 4); its last row is not
            // copied.
            if (k <= capital.Rows() - 1) {
                const double amount = YG::Read(capital, 2 * y + 4, k);
                const QString item = capital.Contains(2 * y + 3, k) ? capital.Text(2 * y + 3, k) : QString();
                const QString shown = thousands(amount);
                // With neither item nor amount the cell is left empty, not holding a lone space.
                putForecast(s, y + 2, top + 3, shown.isEmpty() && item.isEmpty() ? QString() : item + QStringLiteral(" ") + shown,
                            YG::Num(amount) + QStringLiteral(" / 1000"));
            }
        }
    }
}
