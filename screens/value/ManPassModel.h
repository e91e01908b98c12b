#pragma once

#include "screens/value/ManCalc.h"
#include "screens/value/ManValueModel.h"

#include <map>
#include <vector>

// A condominium value screen computed in one pass (frmH296, frmH25): the
// properties' own option sets, the cost rows of its cost table (grid 1
// unless the screen moves it) and the composition shares with their
// formulas and warning, the valuation rows of grid 2 from the group's
// appraised value (33), the site-right and building totals and the lump
// sum. A cost cell reruns the whole pass, the appraised-value column the
// lump sum, any other valuation cell its row. A screen gives its pass, the
// chain of its valuation rows and their columns.
class ManPassModel : public ManValueModel {
public:
    using ManValueModel::ManValueModel;

    void LoadComputations() override;
    bool CellChanged(int gridIndex, int col, int row) override;
    // The whole pass: cost rows, totals, shares, reconciliation, valuation rows, lump sum.
    virtual void Recalc() = 0;

    bool ShareWarning() const { return shareWarning_; }
    // The site-right and building table totals (ImNTotal 3 and 4), not stored.
    double NTotal(int index) const;
    QString NTotalFormula(int index) const;
    // The property's own option set, read at load (the group's when it has none).
    const clsOption& PropertyOption(std::int32_t node) const;
    QString CostFormula(int row) const;
    QString ShareFormula(int row) const;
    QString ValueFormula(int row) const;
    // The table totals (ImNTotal index, grid, column), not stored.
    struct Total {
        int index = 0;
        int grid = 0;
        int col = 0;
    };
    const std::vector<Total>& Totals() const { return totals_; }
    // The cost table: its grid, its cost-price and its share columns.
    struct CostTable {
        int grid = 1;
        int price = 12;
        int share = 13;
        bool hundredFirst = false;  // shares as 100 × price ÷ total (ManCalc::Shares)
        QString shareTagEnd = QStringLiteral(" * 100");  // how a computed share's tag ends
    };
    const CostTable& Costs() const { return costs_; }

protected:
    // Grid 2's chain after the share, and its columns.
    virtual std::vector<ManCalc::Step> RowSteps() const = 0;
    virtual ManCalc::ValueCols RowCols() const = 0;

    void CalcHyokaRow(int row, int flag) override;
    void CalcIkkatuKakaku() override;
    void CalcShares() override;
    // Where a valuation row starts: the price written into the row, the
    // formula begun (by default the appraised value (33) times the share).
    virtual double Apportion(int row, QString* formula);
    // That price again for the deduction dialogs.
    virtual double Apportioned(int row) const;
    // A cost row's parameters beyond the columns (by default none).
    virtual void CostRowHow(int row, ManCalc::CostRow& how) const { (void)row; (void)how; }

    // Each row's own option set of the cost table.
    void ReadOwnOptions(dao::Database& db);
    // Rows of the cost table that take no share ("収益", "比準").
    bool skipped(int row) const;
    // The cost table's cost price by the layer's columns.
    void costRow(int row);
    // The cost table's shares of `base` by the group's "構成割合", typed where the property's own is 1.
    void shares(double base);

    std::vector<Total> totals_{{3, 3, 13}, {4, 4, 10}};
    CostTable costs_;

private:
    std::map<std::int32_t, clsOption> own_;
    std::map<int, double> ntotals_;
    std::map<int, QString> ntotalFormulas_;
    std::map<int, QString> shareFormulas_, costFormulas_, valueFormulas_;
    bool shareWarning_ = false;
};
