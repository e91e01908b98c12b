/*
 * Lays out the expense sheets 9 to 16 and computes yearly figures from the rent, the gross income
 * and the tax and investment fields. Calc first lays out again the sheets whose rows do not match
 * the years, then runs its steps in a fixed order: the field step sets the land tax, building tax
 * and initial investment that the tax and insurance steps start from. In the repair, tax and
 * insurance sheets a year can take its base from the year before. Repair reads the cash-flow
 * sheet, so the income rows there have to be current beforehand.
 */
#include "screens/income/dcf/DcfExpenses.h"

#include "common/Rounding.h"
#include "screens/income/BreakdownCalc.h"
#include "screens/income/dcf/DcfManualInput.h"
#include "screens/income/dcf/DcfYearGrid.h"
#include "screens/income/dcf/frmH74Model.h"

#include <QStringList>

namespace {

using DM = frmH74Model;
using YG = DcfYearGrid;

constexpr int kCapitalGrid = 16;
constexpr int kCashFlowGrid = 17;
// The row where the cash-flow page sums rent to other income; it has to change together with that
// page's row numbers.
constexpr int kGrossIncomeRow = 7;

enum class ExpenseKind { Amount, Rate1, Rate2 };

// One column of a yearly sheet, counted from 1. Where the cash flow collects a sheet it reads the
// last column, so the result has to keep the highest number.
struct ExpenseColumn {
    int grid;
    int col;
    const char* header;
    const char* hint;
    ExpenseKind kind;
    double limit;
    int color;  // -1 typed (black)
    bool rule;
};

constexpr int kTyped = -1;
constexpr double kNine = 999999999.0;
constexpr double kBig = 99999999999.0;
constexpr const char* kExpenseRateHint = "【変動率】変動率を％入力（例：１％上昇＝１を入力）";

// The computations address these columns by number, and taxYear by distance: base, rate and tax at
// 1, 2, 3 for land and 4, 5, 6 for building.
constexpr ExpenseColumn kExpenseColumns[] = {
    {9, 1, "年額賃料", "【年額賃料】収入の1可能賃料×12", ExpenseKind::Amount, kNine, DcfSheet::kBlue, false},
    {9, 2, "管理費率 (％)", "【管理費率】％入力", ExpenseKind::Rate1, 999.9, kTyped, false},
    {9, 3, "管理費", "【管理費】年額賃料×管理費率", ExpenseKind::Amount, kBig, DcfSheet::kRed, false},
    {10, 1, "年可能共益費", "【年可能共益費】収入の3共益費", ExpenseKind::Amount, kBig, DcfSheet::kBlue, false},
    {10, 2, "変動率 (％)", kExpenseRateHint, ExpenseKind::Rate1, 999.9, kTyped, false},
    {10, 3, "実費率 (％)", "【実費率】％入力", ExpenseKind::Rate1, 999.9, kTyped, false},
    {10, 4, "共益費実費", "【共益費実費】年可能共益費×実費率", ExpenseKind::Amount, kBig, DcfSheet::kRed, false},
    {11, 1, "総収入", "【総収入】初年度／ｎ年度の収入の合計", ExpenseKind::Amount, kNine, DcfSheet::kBlue, false},
    {11, 2, "変動率(％)", kExpenseRateHint, ExpenseKind::Rate1, 999.9, kTyped, false},
    {11, 3, "割合(％)", "【割合】％入力", ExpenseKind::Rate1, 999.9, kTyped, false},
    {11, 4, "修繕費", "【修繕費】総収入×(１＋変動率)×割合", ExpenseKind::Amount, kNine, DcfSheet::kRed, false},
    {12, 1, "土地税額", "【土地税額】上記計算値", ExpenseKind::Amount, kBig, DcfSheet::kBlue, false},
    {12, 2, "変動率 (％)", kExpenseRateHint, ExpenseKind::Rate1, 999.9, kTyped, false},
    {12, 3, "土地", "【公租公課土地】土地税額×(１＋変動率)", ExpenseKind::Amount, kBig, DcfSheet::kBlue, false},
    {12, 4, "建物税額", "【建物税額】上記計算値", ExpenseKind::Amount, kBig, DcfSheet::kBlue, true},
    {12, 5, "変動率 (％)", kExpenseRateHint, ExpenseKind::Rate1, 999.9, kTyped, false},
    {12, 6, "建物", "【公租公課建物】建物税額×(１＋変動率)", ExpenseKind::Amount, kBig, DcfSheet::kBlue, false},
    {12, 7, "計", "【計】公租公課土地＋公租公課建物", ExpenseKind::Amount, kBig, DcfSheet::kRed, true},
    {13, 1, "初期投資額", "【初期投資額】初年度：費用－公租公課で入力 以降：前年×(１＋前年変動率)", ExpenseKind::Amount,
     kBig, DcfSheet::kBlue, false},
    {13, 2, "料率 (％)", "【料率】％入力", ExpenseKind::Rate2, 99.99, kTyped, false},
    {13, 3, "変動率 (％)", kExpenseRateHint, ExpenseKind::Rate1, 99.9, kTyped, false},
    {13, 4, "損害保険料", "【損害保険料】再調達原価×料率×(１＋変動率)", ExpenseKind::Amount, kBig, DcfSheet::kRed,
     false},
    {14, 1, "月額可能賃料", "【月額可能賃料】収入の1可能総賃料で入力", ExpenseKind::Amount, kBig, DcfSheet::kBlue,
     false},
    {14, 2, "料率 (％)", "【料率】％入力", ExpenseKind::Rate1, 99.9, kTyped, false},
    {14, 3, "賃貸人募集経費", "【賃貸人募集経費】月額可能賃料×料率", ExpenseKind::Amount, kBig, DcfSheet::kRed, false},
    {15, 1, "費用", "【費用】金額を入力", ExpenseKind::Amount, kNine, kTyped, false},
};

int expenseCols(int grid)
{
    int cols = 0;
    for (const ExpenseColumn& c : kExpenseColumns) {
        if (c.grid == grid)
            cols = std::max(cols, c.col);
    }
    return cols;
}

void layoutYearGrid(DM& m, int grid, int n)
{
    DcfSheet& s = m.sheets[static_cast<std::size_t>(grid)];
    s.Resize(n, expenseCols(grid));
    for (const ExpenseColumn& col : kExpenseColumns) {
        if (col.grid != grid)
            continue;
        YG::Column(s, col.col, QString::fromUtf8(col.header), QString::fromUtf8(col.hint),
                   col.kind == ExpenseKind::Amount ? 12 : 6);
        s.ColLine(col.col).rule = col.rule;
        for (int r = 1; r <= n; ++r) {
            DcfSheet::Cell& cell = s.At(col.col, r);
            if (col.kind == ExpenseKind::Amount)
                YG::Amount(cell, col.limit);
            else
                YG::Rate(cell, col.kind == ExpenseKind::Rate1 ? 1 : 2, col.limit);
            YG::Look(cell, col.color != kTyped, col.color == kTyped ? 0 : col.color);
        }
    }
    for (int r = 1; r <= n; ++r)
        s.RowLine(r).header = YG::YearRow(r);
    // Comes after the loop, which gives the cells the look of the table whatever the boxes say.
    for (int box : {0, 8, 9, 13, 14}) {
        if (DcfManualInput::Grid(box) == grid)
            DcfManualInput::Apply(box, m.checks[static_cast<std::size_t>(box)] != 0, s);
    }
}

// Sheet 16 of n rows and 2n + 4 columns: item rows, "計" (n − 1) and
// "解体費等" (n). Entries of the item rows, the totals and 解体費等 of the
// years that remain move with their rows.
void layoutCapital(DM& m, int n)
{
    DcfSheet& s = m.sheets[kCapitalGrid];
    // Copied before Resize(0, 0) empties the sheet; the rows are then put back by role rather than
    // by number.
    const DcfSheet old = s;
    const int oldN = old.Rows();
    const int cols = 2 * n + 4;
    s.Resize(0, 0);
    s.Resize(n, cols);
    for (int c = 1; c <= cols; ++c) {
        // Integer division gives both columns of a pair the same year: 5 and 6 are year 1, 7 and 8
        // year 2.
        const int y = (c - 3) / 2;
        const bool item = c >= 5 && c % 2 == 1;
        const char* const heads[] = {"区分", "下階", "上階", "階倍"};
        const char* const hints[] = {"【区分】賃料で入力", "【下階】賃料で入力", "【上階】賃料で入力",
                                     "【階数倍】区分が一括＝1 駐車＝0 それ以外:上階と下階の階数倍"};
        if (c <= 4)
            YG::Column(s, c, QString::fromUtf8(heads[c - 1]), QString::fromUtf8(hints[c - 1]), c == 1 ? 5.88 : 2.5);
        else if (item)
            YG::Column(s, c, QStringLiteral("%1年 支出内容").arg(y), QStringLiteral("【支出内容】文字入力"), 12);
        else
            YG::Column(s, c, QStringLiteral("%1年 支出").arg(y), QStringLiteral("【支出】金額入力"), 12);
        s.ColLine(c).rule = item;
        for (int r = 1; r <= n; ++r) {
            DcfSheet::Cell& cell = s.At(c, r);
            if (c == 1)
                YG::Text(cell);
            else if (c <= 4)
                YG::Amount(cell, 999);
            else if (item)
                YG::Text(cell, 20);
            else
                YG::Amount(cell, kNine);
            YG::Look(cell, c <= 4, c <= 4 ? DcfSheet::kBlue : 0);
        }
    }
    // Old row to new: items by their number, the two last rows by their role.
    auto source = [oldN, n](int r) {
        // Going from 5 to 7 years, rows 1 to 3 stay, 4 and 5 begin empty, and 6 and 7 take the old
        // 4 and 5. Going back from 7 to 5, the old items 4 and 5 are lost.
        if (r == n)
            return oldN;
        if (r == n - 1)
            return oldN - 1;
        return r <= oldN - 2 ? r : 0;
    };
    for (int r = 1; r <= n; ++r) {
        const int from = source(r);
        // Below 1 there is no old row to take, as when the sheet was still empty.
        if (from < 1)
            continue;
        for (int c = 1; c <= std::min(cols, old.Cols()); ++c) {
            DcfSheet::Cell& cell = s.At(c, r);
            const DcfSheet::Cell& was = old.At(c, from);
            cell.value = was.value;
            cell.text = was.text;
            cell.tag = was.tag;
        }
    }
    // Under three years there are no item rows to sum, so the totals are typed as in the per-year
    // mode. calcCapital tests the same two conditions and must stay in step, or it would overwrite
    // typed totals.
    const bool perYear = m.PerYear(kCapitalGrid) || n < 3;
    const bool existing = m.options[0];
    for (int r = 1; r <= n; ++r) {
        DcfSheet::Line& line = s.RowLine(r);
        line.header = r == n ? QStringLiteral("解体費等")
                      : r == n - 1 ? QStringLiteral("計")
                      : r == 1     ? QStringLiteral("資本的支出")
                                   : YG::YearRow(r);
        line.rule = r == n - 2 || r == n - 1;
        line.hidden = (r == n && existing) || (m.PerYear(kCapitalGrid) && r < n - 1);
        line.height = m.PerYear(kCapitalGrid) && !line.hidden ? DcfSheet::kEntryRowHeight : 0;
    }
    if (n >= 2) {
        // The totals row: summed and red per floor, typed otherwise.
        for (int c = 5; c <= cols; ++c)
            YG::Look(s.At(c, n - 1), !perYear, perYear ? 0 : DcfSheet::kRed);
    }
}

void expenseStep(const std::function<void()>& step)
{
    BreakdownStep(step);
}

// A ratio of 0 is taken as 1.
double expenseOne(double v)
{
    // Keeps an empty field from turning the whole product into 0.
    return v == 0 ? 1.0 : v;
}

QString expenseTimes(const QStringList& parts)
{
    return parts.join(QStringLiteral(" * "));
}

void calcManagement(DM& m, int n, int k)
{
    DcfSheet& g = m.sheets[9];
    const DcfSheet& g2 = m.sheets[2];
    const int t = g2.Rows();
    for (int y = 1; y <= n; ++y) {
        expenseStep([&] {
            double rent = 0;
            // Combo 0 gives the years after construction the rent of the first of them, column 2(k
            // + 1) + 3, and years up to k get 0. With k = 1 that is column 7. Otherwise a year
            // reads its own column.
            if (m.combos[1] == 0)
                rent = y <= k ? 0.0 : YG::Read(g2, 2 * k + 5, t);
            else
                rent = YG::Read(g2, 2 * y + 3, t);
            YG::Put(g, 1, y, rent * 12, YG::Num(rent) + QStringLiteral(" * 12"));
            const double r = g.Number(2, y);
            const double fee = YG::Yen(rent * 12 * r / 100);
            // A set box leaves the fee alone, while the base in column 1 is still renewed. A rent
            // of 500,000 at 3 % gives 180,000.
            if (m.checks[0] == 0)
                YG::Put(g, 3, y, fee,
                        YG::Num(rent * 12) + QStringLiteral(" * (") + YG::Num(r) + QStringLiteral(" / 100)"));
        });
    }
}

void calcRepair(DM& m, int n, int k)
{
    DcfSheet& g = m.sheets[11];
    const DcfSheet& cf = m.sheets[kCashFlowGrid];
    for (int y = 1; y <= n; ++y) {
        expenseStep([&] {
            double e = 0;
            if (m.combos[3] == 0) {
                // Growth uses the previous year's rate: with no construction years and 2 % in year
                // 1, a base of 10,000,000 becomes 10,200,000 for year 2. That year's own rate is
                // applied further down, for its cost.
                if (y == 1)
                    e = YG::Read(cf, 2, kGrossIncomeRow);
                else
                    e = YG::Yen(g.Number(1, y - 1) * (g.Number(2, y - 1) / 100 + 1));
                if (y <= k)
                    e = 0;
            } else {
                e = YG::Read(cf, y + 1, kGrossIncomeRow);
                // This base is the year's own gross income, so the rate is set to 0 and the growth
                // factor below becomes 1.
                g.SetNumber(2, y, 0);
            }
            YG::Put(g, 1, y, e, QString());
            const double gr = g.Number(2, y) / 100 + 1;
            const double s = g.Number(3, y) / 100;
            const double cost = YG::Yen(e * gr * s);
            if (m.checks[9] == 0)
                YG::Put(g, 4, y, cost, expenseTimes({YG::Num(e), YG::Num(gr), YG::Num(s)}));
        });
    }
}

void calcTaxFields(DM& m)
{
    auto text = [&m](int i) { return m.numbers[static_cast<std::size_t>(i)].text(); };
    auto put = [&m](int i, double v, const QString& tag) {
        m.SetNum(i, v);
        m.numbers[static_cast<std::size_t>(i)].tag = tag;
    };
    if (m.checks[12] == 0) {
        expenseStep([&] {
            const double f = expenseOne(m.Num(41) / 100);
            // The two rates are added before use. Field 40 at 30,000,000, field 41 at 70 and rates
            // of 1.7 together give 357,000.
            const double t = expenseOne((m.Num(39) + m.Num(38)) / 100);
            put(DM::kLandTax, YG::Yen(t * f * m.Num(40)), expenseTimes({text(40), YG::Num(f), YG::Num(t)}));
        });
    }
    if (m.checks[16] == 0) {
        expenseStep([&] {
            const double g = expenseOne((100 + m.Num(DM::kSekkeiRitu)) / 100);
            double v = g * m.Num(DM::kFloorArea) * m.Num(DM::kTateTanka16);
            std::int16_t position = 3;
            // Half up to its three leading digits.
            put(DM::kShokiTosi, HasuShori(v, 3, position),
                expenseTimes({text(DM::kTateTanka16), text(DM::kFloorArea), YG::Num(g)}));
        });
    }
    // Follows the investment step, whose result becomes the building's base, and precedes the
    // building tax, which reads fields 42, 43 and 45. Both rates are copied from the land's at
    // each run; field 44 keeps its own entry.
    expenseStep([&] {
        put(45, m.Num(DM::kShokiTosi), text(DM::kShokiTosi));
        put(42, m.Num(38), text(38));
        put(43, m.Num(39), text(39));
    });
    if (m.checks[10] == 0) {
        expenseStep([&] {
            const double f = expenseOne(m.Num(44) / 100);
            const double t = expenseOne((m.Num(43) + m.Num(42)) / 100);
            // Kept unrounded, as the tax line shows it.
            put(DM::kBuildingTax, t * f * m.Num(45), expenseTimes({text(45), YG::Num(f), YG::Num(t)}));
        });
    }
}

// One year's tax (land from column 1, building from 4) grown by its change
// rate (a factor of 0 counts 1); `carry` makes it the next year's base.
double taxYear(DcfSheet& g, int y, bool carry, int base)
{
    // A base of 100,000 at 3 % gives 103,000. That rounded amount is what gets carried, so growth
    // compounds from year to year.
    const double a = g.Number(base, y);
    const double gr = expenseOne(1 + g.Number(base + 1, y) / 100);
    const double tax = YG::Yen(a * gr);
    const QString tag = expenseTimes({YG::Num(a), YG::Num(gr)});
    YG::Put(g, base + 2, y, tax, tag);
    if (carry)
        YG::Put(g, base, y + 1, tax, tag);
    return tax;
}

void calcTaxes(DM& m, int n, int k)
{
    DcfSheet& g = m.sheets[12];
    auto text = [&m](int i) { return m.numbers[static_cast<std::size_t>(i)].text(); };
    YG::Put(g, 1, 1, m.Num(DM::kLandTax), text(DM::kLandTax));
    // Construction years have a building base of 0; the computed tax enters as the base of year k
    // + 1.
    for (int y = 1; y <= k && y <= n; ++y)
        YG::Put(g, 4, y, 0, QString());
    YG::Put(g, 4, k + 1, m.Num(DM::kBuildingTax), text(DM::kBuildingTax));
    for (int y = 1; y <= n; ++y) {
        double land = 0;
        double building = 0;
        expenseStep([&] { land = taxYear(g, y, y < n, 1); });
        // Carrying starts after year k; otherwise year k would write its 0 over the base just set
        // for year k + 1.
        expenseStep([&] { building = taxYear(g, y, y > k && y < n, 4); });
        expenseStep([&] {
            YG::Put(g, 7, y, land + building, YG::Num(land) + QStringLiteral(" + ") + YG::Num(building));
        });
    }
}

void calcInsurance(DM& m, int n, int k)
{
    DcfSheet& g = m.sheets[13];
    YG::Put(g, 1, k + 1, m.Num(DM::kShokiTosi), QString());
    for (int y = 1; y <= n; ++y) {
        expenseStep([&] {
            const double a = g.Number(1, y);
            const double r = g.Number(2, y) / 100;
            const double gr = 1 + g.Number(3, y) / 100;
            // Grown by the year's own rate before the premium is taken: 100,000,000 at 2 % gives
            // 102,000,000, and a premium rate of 0.1 % makes 102,000.
            const double f = y <= k ? 0.0 : YG::Yen(a * gr);
            const double premium = YG::Yen(f * r);
            if (m.checks[13] == 0)
                YG::Put(g, 4, y, premium, expenseTimes({YG::Num(f), YG::Num(r)}));
            // Carried even when the premium is typed. Years up to k are left out, as their 0 would
            // replace the investment set for year k + 1.
            if (y > k && y < n)
                YG::Put(g, 1, y + 1, f, expenseTimes({YG::Num(a), YG::Num(gr)}));
        });
    }
}

// Per floor the totals row sums the items above it, so the cash flow sees them.
void calcCapital(DM& m, int n)
{
    DcfSheet& g = m.sheets[kCapitalGrid];
    // Leaves typed totals alone, and a sheet of another size too, since row n - 1 would not be its
    // totals row.
    if (n < 3 || m.PerYear(kCapitalGrid) || g.Rows() != n)
        return;
    // Amounts stand in the even columns from 6, the odd ones hold text. The sum stops at row n -
    // 2, short of the totals and 解体費等.
    for (int c = 6; c <= g.Cols(); c += 2) {
        expenseStep([&] {
            double sum = 0;
            QStringList parts;
            for (int r = 1; r <= n - 2; ++r) {
                sum += g.Number(c, r);
                parts << YG::Num(g.Number(c, r));
            }
            YG::Put(g, c, n - 1, sum, parts.join(QStringLiteral(" + ")));
        });
    }
}

}  // namespace

void DcfExpenses::Layout(DM& m)
{
    const int n = m.Years();
    for (int g = 9; g <= 15; ++g)
        layoutYearGrid(m, g, n);
    layoutCapital(m, n);
}

void DcfExpenses::Calc(DM& m)
{
    const int n = m.Years();
    const int k = m.ConstructionYears();
    // The steps below write by year and need a row for each, so a sheet of another size is laid
    // out first; one that fits is left as it is.
    for (int g = 9; g <= 15; ++g) {
        if (m.sheets[static_cast<std::size_t>(g)].Rows() != n)
            layoutYearGrid(m, g, n);
    }
    if (m.sheets[kCapitalGrid].Rows() != n)
        layoutCapital(m, n);
    expenseStep([&] { calcManagement(m, n, k); });
    expenseStep([&] { calcRepair(m, n, k); });
    expenseStep([&] { calcTaxFields(m); });
    expenseStep([&] { calcTaxes(m, n, k); });
    expenseStep([&] { calcInsurance(m, n, k); });
    expenseStep([&] { calcCapital(m, n); });
}
