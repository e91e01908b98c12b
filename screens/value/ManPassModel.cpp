#include "screens/value/ManPassModel.h"

#include "document/OptionRows.h"
#include "screens/general/ScreenRow.h"
#include "screens/value/ValueRoutines.h"

namespace {

constexpr int kPassCostGrid = 1;
constexpr int kPassHyokaGrid = 2;
constexpr int kPassSikitiGrid = 3;
constexpr int kPassTateGrid = 4;
constexpr int kPassCostPrice = 12;
constexpr int kPassShare = 13;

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
    if (gridIndex == kPassCostGrid) {
        // A cost cell moves the totals and shares, so the whole pass runs.
        Recalc();
        return false;
    }
    if (gridIndex == kPassHyokaGrid) {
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
    own_.clear();
    const ValueGrid& cost = grid(kPassCostGrid);
    for (int r = 1; r <= cost.rowCount(); ++r)
        ReadOptionList(own_[cost.row(r).node], db, report, cost.row(r).node);
}

bool ManPassModel::skipped(int row) const
{
    const QString label = grid(kPassCostGrid).text(2, row);
    return label == QStringLiteral("収益") || label == QStringLiteral("比準");
}

void ManPassModel::costRow(int row)
{
    ValueGrid& t = grid(kPassCostGrid);
    if (row < 1 || row > t.rowCount())
        return;
    QString formula;
    ManCalc::CostPrice(t, row, option, ManCalc::CostRow{}, &formula);
    costFormulas_[row] = formula;
}

void ManPassModel::shares(double base)
{
    ValueGrid& cost = grid(kPassCostGrid);
    ManCalc::Shares how = ManCalc::GroupShares(option, kPassCostPrice, kPassShare);
    how.skip = [this](int r) { return skipped(r); };
    how.typed = [&](int r) { return PropertyOption(cost.row(r).node).Settei("構成割合") == 1; };
    std::vector<QString> tags;
    shareWarning_ = ManCalc::CalcShares(cost, base, how, &tags);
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
    costRow(row);
    const ValueGrid& cost = grid(kPassCostGrid);
    const double share = row <= cost.rowCount() ? cost.value(kPassShare, row) : 0.0;
    QString formula;
    const bool computed = ManCalc::ValueRow(t, row, Number(33), share, RowSteps(), PropertyOption(t.row(row).node),
                                            RowCols(), &formula);
    valueFormulas_[row] = formula;
    if (computed && flag != 0)
        CalcIkkatuKakaku();
}

void ManPassModel::CalcIkkatuKakaku()
{
    QString tag;
    ntotals_[3] = ValueRoutines::SumColumn(grid(kPassSikitiGrid), 13, tag);
    ntotalFormulas_[3] = tag;
    ntotals_[4] = ValueRoutines::SumColumn(grid(kPassTateGrid), 10, tag);
    ntotalFormulas_[4] = tag;
    const double total = ManCalc::LumpSum(grid(kPassHyokaGrid), RowCols().hyoka, option, &tag);
    SetNumber(11, total);
    SetFormula(11, tag);
    group().SetNumber(QStringLiteral("F_UTIWAKE_TOTAL"), total);
}
