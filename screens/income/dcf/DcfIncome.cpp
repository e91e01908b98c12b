/*
 * Lays out, styles and computes the yearly income sheets 2 to 8: rents, vacancy losses, common
 * charges, bad debts, two typed sheets and parking. Layout sizes the sheets and Style sets
 * captions, locks and colours, while Calc first brings the computed sheets back to size and then
 * fills them. Rents come first in Calc because the losses on sheets 3 and 5 are read from sheet 2,
 * and sheet 4 takes its vacant months from sheet 3. In per-floor mode the last row of sheets 2 to
 * 5 receives sums weighted by 階数倍; per year it is the row of entry. A sheet's manual-input check
 * keeps the formulas from overwriting the typed results.
 */
#include "screens/income/dcf/DcfIncome.h"

#include "screens/income/BreakdownCalc.h"
#include "screens/income/dcf/DcfManualInput.h"
#include "screens/income/dcf/DcfRentRoll.h"
#include "screens/income/dcf/DcfYearGrid.h"
#include "screens/income/dcf/frmH74Model.h"

#include <QStringList>

namespace {

using DM = frmH74Model;
using YG = DcfYearGrid;
using DR = DcfRentRoll;

// A rent-roll row of this 区分 gets a rent of 0 on sheet 2; parking has its own computation on sheet
// 8. The text has to equal the rent roll's exactly.
const QString kIncomeParking = QStringLiteral("駐車場");

// The manual-input box of each sheet.
int incomeBox(int grid)
{
    // The numbers index m.checks. The calc functions below use the same indices directly, so a
    // change here has to be made there too. The -1 is no valid index; Style lets no sheet through
    // that would get it.
    switch (grid) {
    case 2: return 11;
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    case 8: return 6;
    default: return -1;
    }
}

int incomeCols(int grid, int n)
{
    // Sheet 2 has four copied columns, one for year 1 and two for each later year: 4 + 1 + 2(n -
    // 1). Sheet 4 has five per year after the four, the default three. For ten years that makes
    // 23, 54 and 34 columns.
    switch (grid) {
    case 2: return 2 * n + 3;
    case 4: return 5 * n + 4;
    case 7: return 3 * n + 2;
    default: return 3 * n + 4;
    }
}

// Rows follow the rent roll above the totals row (the last).
void incomeRows(DcfSheet& s, int rows, int cols)
{
    // Rows are added and removed just above the last one, so the totals row keeps its entries.
    // Going from 5 rows to 3 deletes row 4, then row 3, and the old row 5 ends as row 3.
    if (s.Rows() > 0 && s.Cols() > 0) {
        while (s.Rows() < rows)
            s.InsertRow(s.Rows());
        while (s.Rows() > rows && s.Rows() >= 2)
            s.DeleteRow(s.Rows() - 1);
    }
    // Sets the column count, and for a sheet that was still empty the rows as well.
    s.Resize(rows, cols);
}

// The parking page's bases and rates take wider ranges: a rate of 100 % and more.
enum class IncomeKind { Text, Amount, Rate1, Rate2, Small, ParkBase, ParkRate };

// One column's caption and look. The defaults describe a computed column, locked and blue;
// incomeTyped turns them into one the user fills in.
struct YearIncomeColumn {
    QString header;
    QString hint;
    IncomeKind kind = IncomeKind::Amount;
    double width = 12;
    bool locked = true;
    int color = DcfSheet::kBlue;
    bool rule = false;
    bool hidden = false;
};

YearIncomeColumn incomeTyped(const QString& header, const QString& hint, IncomeKind kind, double width)
{
    YearIncomeColumn c{header, hint, kind, width};
    c.locked = false;
    c.color = 0;
    return c;
}

const QString kIncomeRateHint = QStringLiteral("【変動率】変動率を％入力（例：１％上昇＝１を入力）");

// Columns 1 to 4, the rent roll's copies.
YearIncomeColumn incomeCopyColumn(int grid, int col)
{
    const bool first = grid == 2;
    switch (col) {
    case 1:
        return {QStringLiteral("区分"), first ? QStringLiteral("【区分】初年度設定で入力") : QStringLiteral("【区分】設定で入力"),
                IncomeKind::Text, 5.88};
    case 2:
        return {QStringLiteral("名称"),
                first ? QStringLiteral("【テナント名】初年度設定で入力") : QStringLiteral("【名称】設定で入力"),
                IncomeKind::Text, 11.25};
    case 3: {
        YearIncomeColumn c{QStringLiteral("上階"),
                       first ? QStringLiteral("【上階】初年度設定で入力") : QStringLiteral("【上階】設定で入力"),
                       IncomeKind::Small, 2.5};
        // Hidden but still counted, so 階数倍 stays in column 4, where the totals look for it.
        c.hidden = true;
        return c;
    }
    default:
        return {QStringLiteral("階数倍"),
                first    ? QStringLiteral("【階数倍】初年度設定で入力")
                : grid == 4 ? QStringLiteral("【階数倍】区分が一括＝1 駐車＝0 それ以外:上階と下階の階数倍")
                            : QStringLiteral("【階数倍】設定で入力"),
                IncomeKind::Small, 2.5};
    }
}

QString incomeYear(int y, const char* text)
{
    return QStringLiteral("%1年 ").arg(y) + QString::fromUtf8(text);
}

YearIncomeColumn incomeColumn(int grid, int col)
{
    // The year arithmetic below therefore sees columns from 5 on.
    if (col <= 4)
        return incomeCopyColumn(grid, col);
    YearIncomeColumn c;
    switch (grid) {
    case 2: {
        // After column 5 the columns alternate between rate and rent: column 6 is year 2's rate (6
        // / 2 - 1) and column 7 its rent ((7 - 3) / 2).
        if (col == 5)
            c = {incomeYear(1, "月額賃料"), QStringLiteral("【月額賃料】初年度設定で入力")};
        else if (col % 2 == 0)
            c = incomeTyped(incomeYear(col / 2 - 1, "変動率 (％)"), kIncomeRateHint, IncomeKind::Rate1, 6);
        else
            c = {incomeYear((col - 3) / 2, "月額賃料"), QStringLiteral("【月額賃料】前年月額賃料×（１＋変動率）")};
        // The line is drawn on the left of a column, so it stands where each year begins.
        c.rule = col == 5 || col % 2 == 0;
        return c;
    }
    case 3:
    case 5: {
        // Three columns a year: 5, 6 and 7 give year 1 with remainders 0, 1 and 2, and column 8
        // starts year 2.
        const int y = (col - 2) / 3;
        switch ((col - 2) % 3) {
        case 0:
            c = {incomeYear(y, "月額賃料"), QStringLiteral("【月額賃料】収入の1可能設定で入力")};
            c.rule = true;
            break;
        case 1:
            c = grid == 3 ? incomeTyped(incomeYear(y, "空室期間 (ヵ月)"), QStringLiteral("【空室期間】空室期間の月数を入力"),
                                        IncomeKind::Rate1, 8)
                          : incomeTyped(incomeYear(y, "貸倒れ率(%)"), QStringLiteral("【貸倒れ率】貸倒れ率を％入力"),
                                        IncomeKind::Rate2, 8);
            break;
        default:
            c = {incomeYear(y, "損失額"),
                 grid == 3 ? QStringLiteral("【損失額】－（月額賃料×空室期間）") : QString()};
            c.color = DcfSheet::kRed;
            break;
        }
        return c;
    }
    case 4: {
        // Five columns a year: 5 to 9 are year 1 with remainders 0 to 4, and column 10 starts year
        // 2.
        const int y = col / 5;
        switch (col % 5) {
        case 0:
            c = {incomeYear(y, "月額共益費"),
                 QStringLiteral("【月額共益費】１年目：設定で入力 以降：前年月額共益費×（１+変動率）")};
            c.rule = true;
            break;
        case 1:
            c = incomeTyped(incomeYear(y, "変動率(％)"), kIncomeRateHint, IncomeKind::Rate1, 6);
            break;
        case 2:
            c = {incomeYear(y, "月額可能共益費"), QStringLiteral("【月額可能共益費】月額共益費×（１+変動率）")};
            break;
        case 3:
            // Locked, since calcCharges copies the months of each floor from sheet 3; on the
            // totals row styleSheet opens it again per year.
            c = {incomeYear(y, "空室期間 (ヵ月)"), QString(), IncomeKind::Rate1, 8};
            break;
        default:
            c = {incomeYear(y, "年間共益費"), QString()};
            break;
        }
        return c;
    }
    default: {
        // 権利・更新 and 保証金運用益: typed; their boxes lock what they govern.
        const int first = grid == 6 ? 5 : 2;
        QString header;
        // Three neighbouring columns carry the same year: on sheet 6 columns 5 to 7 are year 1 and
        // column 8 starts year 2.
        if (col >= first)
            header = QStringLiteral("%1年").arg((col - first) / 3 + 1);
        c = incomeTyped(header, QString(), IncomeKind::Amount, 12);
        c.rule = col >= first && (col - first) % 3 == 0;
        return c;
    }
    }
}

// Grid 8's nine columns.
YearIncomeColumn parkingColumn(int col)
{
    // Columns 1 to 4 and 5 to 8 hold the same sequence of base, change rate, occupancy and income.
    // parkingYear relies on it to compute both with one offset.
    const IncomeKind rate = IncomeKind::ParkRate;
    switch (col) {
    case 1: return {QStringLiteral("駐車場年額"), QStringLiteral("【駐車場年額】設定で入力"), IncomeKind::ParkBase};
    case 2: return incomeTyped(QStringLiteral("変動率 (％)"), kIncomeRateHint, rate, 6);
    case 3: return incomeTyped(QStringLiteral("稼働率 (％)"), QStringLiteral("【稼働率】％入力"), rate, 6);
    case 4:
        return {QStringLiteral("年間駐車場収入"), QStringLiteral("【年間駐車場収入】駐車場年額×(１＋変動率)×稼働率")};
    case 5: {
        YearIncomeColumn c{QStringLiteral("その他年額"), QStringLiteral("【その他月額】金額を入力"), IncomeKind::ParkBase};
        c.rule = true;
        return c;
    }
    case 6: return incomeTyped(QStringLiteral("変動率 (％)"), kIncomeRateHint, rate, 6);
    case 7: return incomeTyped(QStringLiteral("稼働率 (％)"), QStringLiteral("【稼働率】％入力"), rate, 6);
    case 8:
        return {QStringLiteral("年間その他収入"),
                QStringLiteral("【年間その他収入】その他月額×(１＋変動率)×稼働率")};
    default: {
        YearIncomeColumn c{QStringLiteral("その他収入計"), QStringLiteral("【その他収入計】年間駐車場収入＋年間その他収入")};
        c.color = DcfSheet::kRed;
        c.rule = true;
        return c;
    }
    }
}

void incomeKind(DcfSheet::Cell& cell, IncomeKind kind)
{
    switch (kind) {
    case IncomeKind::Text: YG::Text(cell); break;
    case IncomeKind::Amount: YG::Amount(cell); break;
    case IncomeKind::Rate1: YG::Rate(cell, 1, 99.9); break;
    case IncomeKind::Rate2: YG::Rate(cell, 2, 99.99); break;
    case IncomeKind::Small: YG::Amount(cell, 999); break;
    case IncomeKind::ParkBase: YG::Amount(cell, 999999999); break;
    case IncomeKind::ParkRate: YG::Rate(cell, 1, 999.9); break;
    }
}

void styleSheet(DM& m, int grid)
{
    DcfSheet& s = m.sheets[static_cast<std::size_t>(grid)];
    const bool years = grid == 8;
    const bool perYear = grid <= 5 && m.PerYear(grid);
    // Sheet 8 has a row per year and no totals row; 0 matches no row in the loops below.
    const int totals = years ? 0 : s.Rows();
    for (int c = 1; c <= s.Cols(); ++c) {
        const YearIncomeColumn col = years ? parkingColumn(c) : incomeColumn(grid, c);
        YG::Column(s, c, col.header, col.hint, col.width);
        s.ColLine(c).rule = col.rule;
        s.ColLine(c).hidden = col.hidden;
        for (int r = 1; r <= s.Rows(); ++r) {
            DcfSheet::Cell& cell = s.At(c, r);
            incomeKind(cell, col.kind);
            // In per-floor mode the totals row sums the floors; per year the
            // building is typed on it (its common-charge vacancy months too),
            // but for what a manual-input box governs.
            const bool sums = r == totals && grid <= 5 && !perYear;
            const bool entry = r == totals && perYear;
            // Entry is tested first: on the per-year totals row even a column that is otherwise
            // computed is unlocked and loses its colour.
            YG::Look(cell, !entry && (sums || col.locked), entry ? 0 : sums ? DcfSheet::kRed : col.color);
        }
    }
    // 保証金運用益 ends in a column of no year.
    if (grid == 7 && s.Cols() > 0)
        s.ColLine(s.Cols()).header = QStringLiteral("計");
    for (int r = 1; r <= s.Rows(); ++r) {
        DcfSheet::Line& line = s.RowLine(r);
        line.header = years ? YG::YearRow(r) : r == totals ? QStringLiteral("計") : QString::number(r);
        // Per year, the whole building is entered once on the totals row.
        line.hidden = perYear && r != totals;
        line.height = perYear && r == totals ? DcfSheet::kEntryRowHeight : 0;
    }
    const int box = incomeBox(grid);
    // Has to follow the loop above, which sets the lock of each cell anew and would undo what the
    // box governs. The totals row is passed on only where the program sums it, otherwise 0.
    DcfManualInput::Apply(box, m.checks[static_cast<std::size_t>(box)] != 0, s,
                          grid <= 5 && !perYear ? totals : 0);
}

// A computation goes on past a value it cannot compute.
void yearIncomeStep(const std::function<void()>& step)
{
    BreakdownStep(step);
}

// Columns 1, 2 and 4 from the rent roll; an empty 階数倍 stays empty.
void incomeCopy(DcfSheet& g, const DcfSheet& rent, int i)
{
    // Without a matching rent-roll row the copies stay as they are.
    if (!rent.Contains(DR::kBai, i))
        return;
    g.SetText(1, i, rent.Text(DR::kKubun, i));
    g.SetText(2, i, rent.Text(DR::kMeisho, i));
    const DcfSheet::Cell& bai = rent.At(DR::kBai, i);
    // Cleared by hand because a number cell with no text and a value of 0 is shown blank, while
    // one that has a text shows its 0.
    if (bai.text.isEmpty() && bai.value == 0) {
        g.At(4, i).value = 0;
        g.At(4, i).text.clear();
    } else {
        g.SetNumber(4, i, rent.Number(DR::kBai, i));
    }
}

// Per floor: each column's totals row is the sum over the floors of amount × 階数倍.
void incomeTotals(DcfSheet& g, int first, int step)
{
    // Works through every step-th column from first. The totals row itself is left out of the sum;
    // a sheet with that row alone gets 0.
    const int t = g.Rows();
    for (int c = first; c <= g.Cols(); c += step) {
        // Each column is its own step, so one that fails does not keep the following ones from
        // being summed.
        yearIncomeStep([&] {
            double sum = 0;
            QStringList parts;
            for (int i = 1; i < t; ++i) {
                const double a = g.Number(c, i);
                const double times = DR::Times(g.Number(4, i));
                // Amounts of 100,000 and 80,000 with multipliers of 1 and 3 add up to 340,000; the
                // tag lists the same products.
                sum += a * times;
                parts << QLatin1Char('(') + YG::Num(a) + QStringLiteral(" * ") + YG::Num(times) + QLatin1Char(')');
            }
            YG::Put(g, c, t, sum, parts.join(QStringLiteral(" + ")));
        });
    }
}

QString incomeChange(double a, double b)
{
    return YG::Num(a) + QStringLiteral(" * (1 + (") + YG::Num(b) + QStringLiteral(" / 100))");
}

void calcRent(DM& m, const DcfSheet& rent, int n)
{
    DcfSheet& g = m.sheets[2];
    const bool manual = m.checks[11] != 0;
    // The rent roll repeats its amount columns in sets kSetStep apart. The first or, for actual
    // rent, the second set is the source, and the third is subtracted from it.
    const int rentCol = m.ActualRent() ? DR::kKin + DR::kSetStep : DR::kKin;
    const int ownCol = DR::kKin + 2 * DR::kSetStep;
    // Runs over the totals row as well; in per-floor mode incomeTotals replaces that row's rents
    // afterwards, so it has to come last.
    for (int i = 1; i <= g.Rows(); ++i) {
        incomeCopy(g, rent, i);
        yearIncomeStep([&] {
            const double r = g.Text(1, i) == kIncomeParking ? 0.0 : YG::Read(rent, rentCol, i) - YG::Read(rent, ownCol, i);
            YG::Put(g, 5, i, r, QString());
        });
        for (int y = 2; y <= n; ++y) {
            const int c = 2 * y + 2;
            yearIncomeStep([&] {
                // Each year builds on the one before: for year 2, column 5 holding 200,000 and a
                // rate of 2 in column 6 put 204,000 into column 7, from which year 3 starts.
                const double a = g.Number(c - 1, i);
                const double b = g.Number(c, i);
                const double v = YG::Yen(a * (1 + b / 100));
                // Under manual input the typed rents stay, and the loss sheets read those.
                if (!manual)
                    YG::Put(g, c + 1, i, v, incomeChange(a, b));
            });
        }
    }
    if (!m.PerYear(2))
        incomeTotals(g, 5, 2);
}

// Vacancy (grid 3) and bad-debt (grid 5) losses of grid 2's rents.
void calcLoss(DM& m, const DcfSheet& rent, int grid, int n)
{
    DcfSheet& g = m.sheets[static_cast<std::size_t>(grid)];
    const DcfSheet& g2 = m.sheets[2];
    const bool manual = m.checks[grid == 3 ? 1 : 3] != 0;
    for (int i = 1; i <= g.Rows(); ++i) {
        incomeCopy(g, rent, i);
        for (int y = 1; y <= n; ++y) {
            const int c = 3 * y + 2;
            yearIncomeStep([&] {
                // Year y's rent is in column 2y + 3 on sheet 2 and goes to column 3y + 2 here:
                // year 2 moves from 7 to 8.
                const double a = YG::Read(g2, y == 1 ? 5 : 2 * y + 3, i);
                YG::Put(g, c, i, a, QString());
                const double b = g.Number(c + 1, i);
                double loss = 0;
                QString tag;
                if (grid == 3) {
                    // Losses are kept negative: 300,000 a month with 2 vacant months gives
                    // -600,000.
                    loss = YG::Yen(-(a * b));
                    tag = QStringLiteral("-(") + YG::Num(a) + QStringLiteral(" * ") + YG::Num(b) + QLatin1Char(')');
                } else {
                    // A rate of 0 gives a plain 0, where negating the product would give a
                    // negative zero.
                    loss = b == 0 ? 0.0 : YG::Yen(-(a * b / 100));
                    tag = QStringLiteral("-(") + YG::Num(a) + QStringLiteral(" * (") + YG::Num(b) +
                          QStringLiteral(" / 100))");
                }
                if (!manual)
                    YG::Put(g, c + 2, i, loss, tag);
            });
        }
    }
    // Only the loss columns (7, 10, 13 and on) are summed. The totals row's rents were copied from
    // sheet 2's totals row, which calcRent has already summed.
    if (!m.PerYear(grid))
        incomeTotals(g, 7, 3);
}

void calcCharges(DM& m, const DcfSheet& rent, int n)
{
    DcfSheet& g = m.sheets[4];
    const DcfSheet& g3 = m.sheets[3];
    const bool manual = m.checks[2] != 0;
    // The same choice of column sets as in calcRent, for the common charge.
    const int chargeCol = m.ActualRent() ? DR::kKyoKin + DR::kSetStep : DR::kKyoKin;
    const int ownCol = DR::kKyoKin + 2 * DR::kSetStep;
    const int t = g.Rows();
    for (int i = 1; i <= t; ++i) {
        incomeCopy(g, rent, i);
        yearIncomeStep([&] { YG::Put(g, 5, i, YG::Read(rent, chargeCol, i) - YG::Read(rent, ownCol, i), QString()); });
        for (int y = 1; y <= n; ++y) {
            const int c = 5 * y;
            yearIncomeStep([&] {
                // Column c - 3 is the previous year's charge after its change rate: year 2 copies
                // column 7 into column 10. The years therefore have to run in ascending order.
                if (y >= 2)
                    YG::Put(g, c, i, g.Number(c - 3, i), QString());
                const double a = g.Number(c, i);
                const double b = g.Number(c + 1, i);
                double v = YG::Yen(a * (1 + b / 100));
                // Under manual input the typed charge is kept and taken into v, so the year's
                // income below follows it.
                if (!manual)
                    YG::Put(g, c + 2, i, v, incomeChange(a, b));
                else
                    v = g.Number(c + 2, i);
                // Floors take their vacant months from sheet 3, column 6 for year 1 and 9 for year
                // 2. The totals row is left out, so months entered there per year survive.
                if (i < t)
                    YG::Put(g, c + 3, i, YG::Read(g3, 3 * y + 3, i), QString());
                const double d = g.Number(c + 3, i);
                // Income counts the let months: 50,000 with 2 vacant months gives 500,000.
                YG::Put(g, c + 4, i, YG::Yen(v * (12 - d)),
                        YG::Num(v) + QStringLiteral(" * (12 - ") + YG::Num(d) + QLatin1Char(')'));
            });
        }
    }
    // The year's income is added up from the floors, not worked out on the totals row, because the
    // vacant months can differ from floor to floor. Both calls replace what the loop above put on
    // that row.
    if (!m.PerYear(4)) {
        incomeTotals(g, 7, 5);
        incomeTotals(g, 9, 5);
    }
}

// One year of parking (columns 1 to 4) or other income (5 to 8): the base
// grown by the change rate, times the occupancy; the grown base is next
// year's. Typed under the manual box.
double parkingYear(DcfSheet& g, int y, int n, int base, bool manual, bool tagged)
{
    // The row is the year; base is 1 or 5, followed by change rate, occupancy and income.
    const double a = g.Number(base, y), b = g.Number(base + 1, y), c = g.Number(base + 2, y);
    const double grown = YG::Yen(a * (1 + b / 100));
    // Returns before anything is written, so the typed income stays and next year's base is not
    // touched.
    if (manual)
        return g.Number(base + 3, y);
    // A base of 1,200,000 with a change of 5 and an occupancy of 90 grows to 1,260,000 and brings
    // in 1,134,000.
    const double income = YG::Yen(grown * c / 100);
    YG::Put(g, base + 3, y, income,
            tagged ? YG::Num(grown) + QStringLiteral(" * (") + YG::Num(c) + QStringLiteral(" / 100)") : QString());
    // Passes on the grown base without the occupancy, 1,260,000 in that example, so a poorly let
    // year does not lower the later ones. The last year has no row to pass it to.
    if (y < n)
        YG::Put(g, base, y + 1, grown, incomeChange(a, b));
    return income;
}

void calcParking(DM& m, int n)
{
    DcfSheet& g = m.sheets[8];
    // Income starts in the year after construction: with k = 2 the first row computed is 3.
    const int k = m.ConstructionYears();
    const bool manual = m.checks[6] != 0;
    auto yearly = [&m](int monthly, int yearlyField) {
        yearIncomeStep([&] {
            // The yearly field is overwritten from the monthly one at each run, and its tag shows
            // the monthly text times 12.
            m.SetNum(yearlyField, m.Num(monthly) * 12);
            m.numbers[static_cast<std::size_t>(yearlyField)].tag =
                m.numbers[static_cast<std::size_t>(monthly)].text() + QStringLiteral(" * 12");
        });
    };
    yearly(DM::kParkingMonthly, DM::kParkingYearly);
    const QString parkingText = m.numbers[DM::kParkingYearly].text();
    // Every year starts with the same base. The loop below then replaces it from the second
    // computed year on, except under manual input, where it stays.
    for (int r = 1; r <= g.Rows(); ++r)
        YG::Put(g, 1, r, m.Num(DM::kParkingYearly), parkingText);
    yearly(DM::kSonotaMonthly, DM::kSonotaYearly);
    // The other income's base goes into the first year after construction; the later rows receive
    // theirs from parkingYear.
    YG::Put(g, 5, k + 1, m.Num(DM::kSonotaYearly), m.numbers[DM::kSonotaYearly].text());
    for (int y = k + 1; y <= std::min(n, g.Rows()); ++y) {
        // Both start at 0, so a part that fails counts as nothing and the year's total is still
        // written.
        double parking = 0;
        double other = 0;
        yearIncomeStep([&] { parking = parkingYear(g, y, n, 1, manual, false); });
        yearIncomeStep([&] { other = parkingYear(g, y, n, 5, manual, true); });
        yearIncomeStep([&] {
            YG::Put(g, 9, y, parking + other, YG::Num(parking) + QStringLiteral(" + ") + YG::Num(other));
        });
    }
}

}  // namespace

void DcfIncome::Layout(DM& m)
{
    const int n = m.Years();
    // An empty rent roll still gives one row, which then serves as the totals row.
    const int units = std::max(1, m.sheets[DM::kRentGrid].Rows());
    for (int g = 2; g <= 7; ++g)
        incomeRows(m.sheets[static_cast<std::size_t>(g)], units, incomeCols(g, n));
    m.sheets[8].Resize(n, 9);
    // Styling follows the sizing because it goes through the cells of the final size and takes the
    // last row as the totals row.
    for (int g = 2; g <= 8; ++g)
        Style(m, g);
}

void DcfIncome::Style(DM& m, int grid)
{
    // Other sheet numbers are ignored: they have no manual-input box, and styleSheet would index
    // the checks with -1.
    if (grid >= 2 && grid <= 8)
        styleSheet(m, grid);
}

void DcfIncome::Calc(DM& m)
{
    const int n = m.Years();
    const DcfSheet& rent = m.sheets[DM::kRentGrid];
    // The rows follow the rent roll's, as a row step or a grown row left it.
    for (int g = 2; g <= 5; ++g) {
        // Sheets 6 and 7 are not computed here, so their size is left to Layout. Restyling is done
        // only after a change of size, since new cells have no kind, lock or colour of this sheet
        // yet.
        DcfSheet& s = m.sheets[static_cast<std::size_t>(g)];
        if (s.Rows() != std::max(1, rent.Rows()) || s.Cols() != incomeCols(g, n)) {
            incomeRows(s, std::max(1, rent.Rows()), incomeCols(g, n));
            Style(m, g);
        }
    }
    // Sheet 8 follows the holding period, not the rent roll, and is checked by itself.
    if (m.sheets[8].Rows() != n || m.sheets[8].Cols() != 9) {
        m.sheets[8].Resize(n, 9);
        Style(m, 8);
    }
    // Each sheet is a step of its own, so a failure in one still lets the following sheets be
    // computed.
    yearIncomeStep([&] { calcRent(m, rent, n); });
    yearIncomeStep([&] { calcLoss(m, rent, 3, n); });
    yearIncomeStep([&] { calcCharges(m, rent, n); });
    yearIncomeStep([&] { calcLoss(m, rent, 5, n); });
    yearIncomeStep([&] { calcParking(m, n); });
}
