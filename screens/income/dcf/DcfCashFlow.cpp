/*
 * Gathers each year's income and expenses from their sheets into one cash flow, discounts the net
 * income and prices the property in the valuation table. Year y sits in column y + 1, and the
 * steps hand results on through the cells of the model's sheets. CalcIncome and CalcExpenses each
 * clear and refill their own band of rows, then run CalcTable, which works from whatever both
 * bands hold. Layout has to size the sheets beforehand, since no more years are filled than there
 * are columns.
 */
#include "screens/income/dcf/DcfCashFlow.h"

#include "common/Rounding.h"
#include "screens/income/dcf/DcfYearGrid.h"
#include "platform/vb/VbRuntime.h"
#include "screens/income/dcf/frmH74Model.h"

#include <QStringList>
#include <cmath>

namespace {

using DM = frmH74Model;
using YG = DcfYearGrid;

struct CashFlowRow {
    const char* caption;
    const char* hint;
};

// Entry r - 1 describes row r. The computations address rows by fixed number, so moving an entry
// also means changing those numbers, hiddenCashFlowRow and redCashFlowRow.
constexpr CashFlowRow kCashFlowRows[DcfCashFlow::kRows] = {
    {"支払賃料", "【支払賃料】収入－可能賃料の合計"},
    {"共益費収入", "【共益費収入】収入－共益費の合計"},
    {"駐車場収入", "【駐車場収入】収入－駐車場の合計"},
    {"その他収入", "【その他収入】収入－その他の合計"},
    {"", ""},
    {"", ""},
    {"可能総収益", "【可能総収益】賃料からその他収入の合計"},
    {"空室損失", "【空室損失】収入－空室損失の合計"},
    {"貸倒損失", "【貸倒損失】収入－貸倒損失の合計"},
    {"有効総収益", "【有効総収益】可能総収益－空室・貸倒損失"},
    {"維持管理費", "【維持管理費】支出－維持管理費の合計"},
    {"（修繕費含む）", "（修繕費含む）"},
    {"長期計画修繕費", "【長期計画修繕費】支出－修繕費の合計"},
    {"公租公課", "【公租公課】支出－公租公課の合計"},
    {"損害保険料", "【損害保険料】支出－損害保険料の合計"},
    {"その他費用", "【その他費用】支出－その他費用の合計"},
    {"", ""},
    {"運営支出合計", "【運営支出】維持管理費からその他費用の合計"},
    {"資本的支出", "【資本的支出】資本的支出の合計"},
    {"総費用合計", "【総費用合計】運営支出＋資本的支出"},
    {"経費率(％)", "【経費率(％)】総費用合計÷有効総収益"},
    {"有効純収益", "【有効純収益】有効総収益－総費用合計"},
    {"割引率", "【複利現価率】1/(1+割引率)^ｎ年"},
    {"有効純収益の現在価値", "【有効純収益の現在価値】有効純収益×割引率"},
};

constexpr CashFlowRow kTableRowsText[DcfCashFlow::kTableRows] = {
    {"■ＤＣＦ法による価格査定表", "ＤＣＦ法による価格査定表"},
    {"A ｎ－１年間の有効純収益現価の合計(円)", "A 【ｎ－１年間の有効純収益現価の合計】(円)"},
    {"B ｎ年目の正味純収益(円)", "B 【ｎ年目の正味純収益】(円)"},
    {"C 最終還元利回り(％)", "C 【最終還元利回り】(％)"},
    {"D ｎ－１年目期末復帰価格(円) B÷C", "D 【ｎ－１年目期末復帰価格】(円) B÷C"},
    {"        〃　　 (端数処理)　　≒", "D 【ｎ－１年目期末復帰価格】(円)(端数処理)"},
    {"E 複利現価率", "E 【複利現価率】"},
    {"F 正味復帰価値現価(円) D×E", "F 【正味復帰価値現価】(円) D×E"},
    {"G DCF法による価格(円)　A＋F", "G 【DCF法による価格】(円)　A＋F"},
    {"        〃　　 (端数処理)　　≒", "G 【DCF法による価格】(円)(端数処理)"},
};

// The rows without a caption. They still lie inside the summed ranges 1 to 6 and 11 to 17, where
// they count as 0 once cleared.
constexpr bool hiddenCashFlowRow(int row)
{
    return row == 5 || row == 6 || row == 17;
}

constexpr bool redCashFlowRow(int row)
{
    return row == 10 || row == 20 || row == 22;
}

// Takes its arguments by value, so constants can be passed. A position of -1, -2 or -5 goes with
// that many decimals, 0 with whole yen.
double cashFlowRound(double v, std::int32_t method, std::int16_t position)
{
    return HasuShori(v, method, position);
}

// Starts at column 2 to spare the captions; kind, format and look stay.
void clearRows(DcfSheet& s, int first, int last)
{
    for (int r = first; r <= last && r <= s.Rows(); ++r) {
        for (int c = 2; c <= s.Cols(); ++c) {
            DcfSheet::Cell& cell = s.At(c, r);
            cell.value = 0;
            cell.text.clear();
            cell.tag.clear();
        }
    }
}

// A value kept at full precision; the shown text gives the decimals a
// narrower format would hide, so what is shown is what counts.
void putFull(DcfSheet& s, int col, int row, double value, const QString& tag)
{
    YG::Put(s, col, row, value, tag);
    if (!s.Contains(col, row))
        return;
    DcfSheet::Cell& cell = s.At(col, row);
    // The text is read back as a number and decimals are added until it equals the value: 1234.5
    // needs one. An endless fraction such as 10 / 3 stops at ten.
    for (int decimals = 1; decimals <= 10 && CnvNumVal(vb::Variant(cell.text)) != value; ++decimals) {
        YG::Rate(cell, decimals, cell.maxValue);
        cell.text = vb::Format(value, cell.format);
    }
}

// The sum of rows first..last of a year column with the values joined by " + ".
double sumRows(DcfSheet& s, int col, int first, int last, int target)
{
    double sum = 0;
    QStringList parts;
    for (int r = first; r <= last; ++r) {
        const double v = YG::Read(s, col, r);
        sum += v;
        parts << YG::Num(v);
    }
    YG::Put(s, col, target, sum, parts.join(QStringLiteral(" + ")));
    return sum;
}

double lastRow(const DcfSheet& s, int col)
{
    return YG::Read(s, col, s.Rows());
}

// The years a computation fills after clearing its rows; -1 under 更地, which leaves all alone.
int startRows(DM& m, int first, int last)
{
    if (m.HyokaType() == 1)
        return -1;
    DcfSheet& cf = m.sheets[DcfCashFlow::kCashFlowGrid];
    clearRows(cf, first, last);
    // Column 1 holds captions, so Cols() - 1 years fit; the smaller count keeps a sheet laid out
    // for fewer years from being overrun.
    return std::min(m.Years(), cf.Cols() - 1);
}

}  // namespace

void DcfCashFlow::Layout(frmH74Model& m)
{
    const int n = m.Years();
    DcfSheet& cf = m.sheets[kCashFlowGrid];
    cf.Resize(kRows, n + 1);
    YG::Column(cf, 1, QString(), QString(), 20);
    for (int y = 1; y <= n; ++y)
        YG::Column(cf, y + 1, QStringLiteral("%1年").arg(y), QString(), 12);
    for (int r = 1; r <= kRows; ++r) {
        const CashFlowRow& row = kCashFlowRows[r - 1];
        DcfSheet::Line& line = cf.RowLine(r);
        line.hidden = hiddenCashFlowRow(r);
        line.hint = QString::fromUtf8(row.hint);
        const int rowColor = redCashFlowRow(r) ? DcfSheet::kRed : 0;
        DcfSheet::Cell& caption = cf.At(1, r);
        YG::Text(caption);
        YG::Look(caption, true, rowColor);
        cf.SetText(1, r, QString::fromUtf8(row.caption));
        for (int c = 2; c <= n + 1; ++c) {
            DcfSheet::Cell& cell = cf.At(c, r);
            if (r == 21)
                YG::Rate(cell, 2, 999.99);
            else if (r == 23)
                YG::Rate(cell, 5, 999.99999);
            else
                YG::Amount(cell, DcfSheet::kMaxNumber);
            // Blue year area, the three result rows red. A figure typed over a
            // year counts in the table until the next chain rewrites its row.
            YG::Look(cell, false, redCashFlowRow(r) ? DcfSheet::kRed : 16711680);
            // The format may just have changed, so a kept figure is shown again from its value,
            // while empty cells stay empty instead of turning into 0.
            if (!cell.text.isEmpty())
                cell.text = vb::Format(cell.value, cell.format);
        }
    }

    DcfSheet& t = m.sheets[DM::kValuationGrid];
    t.Resize(kTableRows, 3);
    int widest = 0;
    for (int r = 1; r <= kTableRows; ++r) {
        const CashFlowRow& row = kTableRowsText[r - 1];
        const QString caption = QString::fromUtf8(row.caption);
        widest = std::max(widest, static_cast<int>(caption.size()));
        t.RowLine(r).hint = QString::fromUtf8(row.hint);
        DcfSheet::Cell& c1 = t.At(1, r);
        YG::Text(c1);
        YG::Look(c1, true, 0);
        t.SetText(1, r, caption);
        DcfSheet::Cell& c2 = t.At(2, r);
        DcfSheet::Cell& c3 = t.At(3, r);
        if (r == 1) {
            // The title row holds no figures: nothing shown, nothing stored.
            for (DcfSheet::Cell* c : {&c2, &c3}) {
                c->kind = DcfSheet::Kind::Static;
                c->value = 0;
                c->text.clear();
                YG::Look(*c, true, 0);
            }
            continue;
        }
        if (r == 7)
            YG::Rate(c2, 5, 999.99999);
        else
            YG::Amount(c2, 999999999.0);
        YG::Look(c2, true, DcfSheet::kBlue);
        YG::Rate(c3, 1, 999.9);
        YG::Look(c3, true, 0);
    }
    YG::Column(t, 1, QString(), QString(), widest);
    YG::Column(t, 2, QString(), QString(), 12);
}

// Sheets 2 to 5 keep the years side by side, sheet 8 has one row per year. The sums need a loop of
// their own, after the rows they read are filled.
void DcfCashFlow::CalcIncome(frmH74Model& m)
{
    const int n = startRows(m, 1, 10);
    if (n < 0)
        return;
    DcfSheet& cf = m.sheets[kCashFlowGrid];
    const DcfSheet& potential = m.sheets[2];
    const DcfSheet& common = m.sheets[4];
    const DcfSheet& parking = m.sheets[8];
    for (int y = 1; y <= n; ++y) {
        const int c = y + 1;
        // Two columns a year: year 1 is column 5, year 2 column 7. The rent is monthly, so 500,000
        // becomes 6,000,000.
        const double monthly = lastRow(potential, 2 * y + 3);
        YG::Put(cf, c, 1, 12 * monthly, YG::Num(monthly) + QStringLiteral(" * 12"));
        YG::Put(cf, c, 2, lastRow(common, 5 * y + 4), QString());
    }
    for (int y = 1; y <= std::min(n, parking.Rows()); ++y) {
        YG::Put(cf, y + 1, 3, YG::Read(parking, 4, y), QString());
        YG::Put(cf, y + 1, 4, YG::Read(parking, 8, y), QString());
    }
    for (int y = 1; y <= n; ++y) {
        const int c = y + 1;
        sumRows(cf, c, 1, 6, 7);
        YG::Put(cf, c, 8, lastRow(m.sheets[3], 3 * y + 4), QString());
        YG::Put(cf, c, 9, lastRow(m.sheets[5], 3 * y + 4), QString());
        // The loss rows are added with their own sign, so a loss has to arrive negative to lower
        // the result: 1,000,000 + -50,000 + 0 gives 950,000.
        sumRows(cf, c, 7, 9, 10);
    }
    CalcTable(m);
}

void DcfCashFlow::CalcExpenses(frmH74Model& m)
{
    const int n = startRows(m, 11, 20);
    if (n < 0)
        return;
    DcfSheet& cf = m.sheets[kCashFlowGrid];
    // Pairs of source sheet and cash-flow row. These sheets have a row per year and their result
    // in the last column, so a column added behind it would be taken instead.
    const std::pair<int, int> sources[] = {{9, 11}, {11, 13}, {12, 14}, {13, 15}, {15, 16}};
    for (const auto& [grid, row] : sources) {
        const DcfSheet& s = m.sheets[static_cast<std::size_t>(grid)];
        for (int y = 1; y <= std::min(n, s.Rows()); ++y)
            YG::Put(cf, y + 1, row, YG::Read(s, s.Cols(), y), QString());
    }
    for (int y = 1; y <= n; ++y)
        sumRows(cf, y + 1, 11, 17, 18);

    // Capital expenditure: the totals row by year, year n − 1 the standard
    // year's amount, year n the second year's.
    const DcfSheet& capital = m.sheets[16];
    const int totals = capital.Rows() - 1;
    const auto putCapital = [&cf](int y, double v) { YG::Put(cf, y + 1, 19, v, YG::Num(v)); };
    for (int y = 1; y <= n - 1; ++y)
        putCapital(y, YG::Read(capital, 2 * y + 4, totals));
    // A standard year past any holding period (typed, not yet refused) reads no column.
    const double typedYear = m.Num(DM::kHyojunNen);
    // The range is tested on the double, because converting one that int cannot hold is undefined;
    // a fraction is cut off.
    const int s = typedYear >= 0 && typedYear <= frmH74Model::kMaxYears ? static_cast<int>(typedYear) : 0;
    if (n >= 2)
        putCapital(n - 1, YG::Read(capital, 2 * s + 4, totals));
    // Has to follow the steps above, as it reads year 2 back from column 3. With n = 5, totals of
    // 100, 200, 300, 400 and standard year 3, the row becomes 100, 200, 300, 300, 200.
    putCapital(n, YG::Read(cf, 3, 19));

    for (int y = 1; y <= n; ++y) {
        const int c = y + 1;
        const double opex = YG::Read(cf, c, 18);
        const double capex = YG::Read(cf, c, 19);
        YG::Put(cf, c, 20, opex + capex, YG::Num(opex) + QStringLiteral(" + ") + YG::Num(capex));
    }
    CalcTable(m);
}

// Expense ratio and net income cover all n years, present values just the first n - 1. Year n is
// not discounted itself; its net income sets the resale price at the end of year n - 1.
void DcfCashFlow::CalcTable(frmH74Model& m)
{
    const int n = startRows(m, 21, 24);
    if (n < 0)
        return;
    DcfSheet& cf = m.sheets[kCashFlowGrid];
    DcfSheet& t = m.sheets[DM::kValuationGrid];
    for (int y = 1; y <= n; ++y) {
        const int c = y + 1;
        const double opex = YG::Read(cf, c, 18);
        const double gross = YG::Read(cf, c, 7);
        // Operating expenses over potential gross income: 3,000,000 / 12,000,000 gives 25. Without
        // income the ratio is written as 0 rather than divided.
        if (gross != 0)
            YG::Put(cf, c, 21, cashFlowRound(opex / gross * 100, 0, -2),
                    YG::Num(opex) + QStringLiteral(" / ") + YG::Num(gross) + QStringLiteral(" * 100"));
        else
            YG::Put(cf, c, 21, 0, QStringLiteral("0"));
        const double effective = YG::Read(cf, c, 10);
        const double total = YG::Read(cf, c, 20);
        YG::Put(cf, c, 22, effective - total, YG::Num(effective) + QStringLiteral(" - ") + YG::Num(total));
    }
    const double r = m.Num(DM::kWaribiki);
    const double rho = r / 100;
    double a = 0;
    QStringList presents;
    for (int y = 1; y <= n - 1; ++y) {
        const int c = y + 1;
        // Without a discount rate the factor is 0, not 1, so the present values are 0 as well. At
        // 25 % year 1 gets 0.8 and year 2 gets 0.64.
        if (rho == 0)
            YG::Put(cf, c, 23, 0, QStringLiteral("0"));
        else
            YG::Put(cf, c, 23, cashFlowRound(1 / std::pow(1 + rho, y), 0, -5),
                    QStringLiteral("1 / (1 + ") + YG::Num(rho) + QStringLiteral(") ^ ") + QString::number(y));
        const double net = YG::Read(cf, c, 22);
        // Read back from the cell, so the product uses the factor as rounded to five decimals; A
        // likewise adds up the rounded present values.
        const double factor = YG::Read(cf, c, 23);
        const double present = cashFlowRound(net * factor, 0, 0);
        YG::Put(cf, c, 24, present, YG::Num(net) + QStringLiteral(" * ") + YG::Num(factor));
        a += present;
        presents << YG::Num(present);
    }
    for (int r2 = 2; r2 <= kTableRows && r2 <= t.Rows(); ++r2) {
        for (int c = 2; c <= 3 && c <= t.Cols(); ++c) {
            DcfSheet::Cell& cell = t.At(c, r2);
            // Back to the column's own decimals; an amount needing more widens its cell
            // again. The percentages keep their one decimal: a rate typed with two is
            // shown rounded and counts whole.
            if (c == 3)
                YG::Rate(cell, 1, 999.9);
            else if (r2 == 7)
                YG::Rate(cell, 5, 999.99999);
            else
                YG::Amount(cell, 999999999.0);
            cell.value = 0;
            cell.text.clear();
            cell.tag.clear();
        }
    }
    putFull(t, 2, 2, a, presents.join(QStringLiteral(" + ")));
    const double b = n >= 1 ? YG::Read(cf, n + 1, 22) : 0;
    putFull(t, 2, 3, b, YG::Num(b));
    YG::Put(t, 3, 4, m.Num(DM::kTr), m.numbers[DM::kTr].text());
    // A terminal rate of 0 gives no resale price, and G then rests on A alone. Otherwise 6,000,000
    // at 5 % gives 120,000,000.
    const double cRate = YG::Read(t, 3, 4) / 100;
    double q = 0;
    QString qTag;
    if (cRate != 0) {
        q = b / cRate;
        qTag = YG::Num(b) + QStringLiteral(" / ") + YG::Num(cRate);
    }
    putFull(t, 2, 5, cashFlowRound(q, 0, 0), qTag);
    // Both D rows start from the unrounded q, which avoids rounding twice. F is built on this one,
    // rounded as the options say.
    const double dRounded = cashFlowRound(q, m.option.Round("復帰価格", 0), m.option.RoundKeta("復帰価格", q));
    putFull(t, 2, 6, dRounded, qTag);
    // Year n - 1 stands in column n. The resale falls at the end of that year, so its factor
    // applies; a single year has none.
    const double e = n >= 2 ? YG::Read(cf, n, 23) : 0;
    putFull(t, 2, 7, e, YG::Num(e));
    YG::Put(t, 3, 7, r, m.numbers[DM::kWaribiki].text());
    const double f = cashFlowRound(dRounded * e, 0, 0);
    putFull(t, 2, 8, f, YG::Num(dRounded) + QStringLiteral(" * ") + YG::Num(e));
    const double sum = a + f;
    const QString sumTag = YG::Num(a) + QStringLiteral(" + ") + YG::Num(f);
    putFull(t, 2, 9, cashFlowRound(sum, 0, 0), sumTag);
    const double g = cashFlowRound(sum, m.option.Round("収益価格", 0), m.option.RoundKeta("収益価格", sum));
    putFull(t, 2, 10, g, sumTag);
    // Shares of A and F in the rounded price, so they need not add up to 100: 30,400,000 and
    // 70,000,000 in 100,000,000 give 30.4 and 70.
    for (const auto& [row, part] : {std::pair{2, a}, std::pair{8, f}}) {
        if (g != 0)
            YG::Put(t, 3, row, cashFlowRound(part / g * 100, 0, -1),
                    YG::Num(part) + QStringLiteral(" / ") + YG::Num(g) + QStringLiteral(" * 100 "));
        else
            YG::Put(t, 3, row, 0, QStringLiteral("0"));
    }
}
