/*
 * Holds the stages a screen's Recalc can string together: cost rows, shares, valuation rows and
 * totals, with their formula texts kept in maps by row or total index for the getters. Data runs
 * from the cost table's price to its share, then through Apportion and the row steps into grid 2,
 * and from there into the lump sum. ReadOwnOptions has to run before shares and the valuation
 * rows, since a node without an entry falls back to the group's options.
 */
#include "screens/value/ManPassModel.h"

#include "document/OptionRows.h"
#include "screens/general/ScreenRow.h"
#include "screens/value/ValueRoutines.h"

namespace {

constexpr int kPassHyokaGrid = 2;

QString passFormula(const std::map<int, QString>& m, int key)
{
    const auto it = m.find(key);
    return it == m.end() ? QString() : it->second;
}

}  // namespace

void ManPassModel::LoadComputations()
{
    Recalc();
}

bool ManPassModel::CellChanged(int gridIndex, int col, int row)
{
    if (gridIndex == costs_.grid) {
        // A cost cell moves the totals and shares, so the whole pass runs.
        Recalc();
        return false;
    }
    if (gridIndex == kPassHyokaGrid) {
        // Recomputing the row here would run Appraise over the value just entered, so only the
        // lump sum follows.
        if (col == RowCols().hyoka)
            CalcIkkatuKakaku();
        else
            CalcHyokaRow(row, -1);
        return false;
    }
    return ManValueModel::CellChanged(gridIndex, col, row);
}

void ManPassModel::CalcShares()
{
    Recalc();
}

const clsOption& ManPassModel::PropertyOption(std::int32_t node) const
{
    const auto it = own_.find(node);
    return it == own_.end() ? option : it->second;
}

double ManPassModel::NTotal(int index) const
{
    const auto it = ntotals_.find(index);
    return it == ntotals_.end() ? 0.0 : it->second;
}

QString ManPassModel::NTotalFormula(int index) const
{
    return passFormula(ntotalFormulas_, index);
}

QString ManPassModel::CostFormula(int row) const
{
    return passFormula(costFormulas_, row);
}

QString ManPassModel::ShareFormula(int row) const
{
    return passFormula(shareFormulas_, row);
}

QString ManPassModel::ValueFormula(int row) const
{
    return passFormula(valueFormulas_, row);
}

void ManPassModel::ReadOwnOptions(dao::Database& db)
{
    // Entries of an earlier load must not linger. The loop makes an entry for each listed node,
    // and PropertyOption then returns that instead of the group's set.
    own_.clear();
    const ValueGrid& cost = grid(costs_.grid);
    for (int r = 1; r <= cost.rowCount(); ++r)
        ReadOptionList(own_[cost.row(r).node], db, report, cost.row(r).node);
}

bool ManPassModel::skipped(int row) const
{
    const QString label = grid(costs_.grid).text(2, row);
    return label == QStringLiteral("収益") || label == QStringLiteral("比準");
}

void ManPassModel::costRow(int row)
{
    ValueGrid& t = grid(costs_.grid);
    if (row < 1 || row > t.rowCount())
        return;
    ManCalc::CostRow how;
    CostRowHow(row, how);
    QString formula;
    ManCalc::CostPrice(t, row, option, how, &formula);
    costFormulas_[row] = formula;
}

void ManPassModel::shares(double base)
{
    ValueGrid& cost = grid(costs_.grid);
    ManCalc::Shares how = ManCalc::GroupShares(option, costs_.price, costs_.share);
    how.hundredFirst = costs_.hundredFirst;
    how.tagEnd = costs_.shareTagEnd;
    how.skip = [this](int r) { return skipped(r); };
    // A property whose own option is 1 keeps its typed share, whatever the group's setting is.
    how.typed = [&](int r) { return PropertyOption(cost.row(r).node).Settei("構成割合") == 1; };
    std::vector<QString> tags;
    shareWarning_ = ManCalc::CalcShares(cost, base, how, &tags);
    // Without the clearing, a row that no longer gets a tag would keep its old formula. Tags are
    // numbered like the rows from 1, so slot 0 is passed over.
    shareFormulas_.clear();
    for (std::size_t r = 1; r < tags.size(); ++r)
        if (!tags[r].isEmpty())
            shareFormulas_[int(r)] = tags[r];
}

void ManPassModel::CalcHyokaRow(int row, int flag)
{
    ValueGrid& t = grid(kPassHyokaGrid);
    if (row < 1 || row > t.rowCount())
        return;
    // One row number serves both tables, so the cost table and grid 2 must list the properties in
    // the same order.
    costRow(row);
    const ManCalc::ValueCols cols = RowCols();
    QString formula;
    const double start = Apportion(row, &formula);
    const double v = ValueRoutines::Rounded(ManCalc::ApplySteps(t, row, start, RowSteps(), &formula), 0, 0);
    t.setValue(cols.sisan, row, v);
    valueFormulas_[row] = formula;
    // Flag 0 leaves the lump sum to the caller, so a run over many rows can total once at the end;
    // CellChanged passes -1 to have it follow at once.
    if (ManCalc::Appraise(t, cols.hyoka, row, PropertyOption(t.row(row).node), v) && flag != 0)
        CalcIkkatuKakaku();
}

double ManPassModel::Apportion(int row, QString* formula)
{
    ValueGrid& t = grid(kPassHyokaGrid);
    const ManCalc::ValueCols cols = RowCols();
    const ValueGrid& cost = grid(costs_.grid);
    const double base = Number(33);
    // A valuation row beyond the end of the cost table gets share 0 and so starts from 0.
    const double share = row <= cost.rowCount() ? cost.value(costs_.share, row) : 0.0;
    t.setValue(cols.chosei, row, base);
    if (cols.share)
        t.setValue(cols.share, row, share);
    if (formula)
        *formula = ManCalc::Num(base) + QStringLiteral(" * ") + ManCalc::Num(share);
    // The share is a percentage: 50,000,000 at 12.5 starts the row at 6,250,000. The formula text
    // leaves out the division by 100.
    return base * share / 100;
}

double ManPassModel::Apportioned(int row) const
{
    const ValueGrid& t = grid(kPassHyokaGrid);
    const ManCalc::ValueCols cols = RowCols();
    // Works from the cells Apportion wrote rather than from box 33, so the row must have been
    // computed before.
    return t.value(cols.chosei, row) * (cols.share ? t.value(cols.share, row) : 0.0) / 100;
}

void ManPassModel::CalcIkkatuKakaku()
{
    QString tag;
    for (const Total& n : totals_) {
        // A screen may lack one of the listed grids; its total is then 0 with an empty formula.
        ntotals_[n.index] = hasGrid(n.grid) ? ValueRoutines::SumColumn(grid(n.grid), n.col, tag) : 0.0;
        ntotalFormulas_[n.index] = hasGrid(n.grid) ? tag : QString();
    }
    SetLumpSum(kPassHyokaGrid, RowCols().hyoka);
}
