#pragma once

#include "screens/value/ValueRoutines.h"

#include <utility>
#include <vector>
#include <initializer_list>

class IncomeValueModel;
struct BuildingField;
class clsOption;

// The table routines of the income-approach value screen frmH22: its column
// set-up, its loaders (the lot tables are the family's), and the arithmetic
// that reconciles the cost total with the income total by the typed weights,
// shares the group's appraised value over the properties by their cost
// prices and applies each property's corrections; the lot correction text is
// the family's composer without the share and market parts. The
// computations work on the model alone and never raise.
class IncomeRoutines : public ValueRoutines {
public:
    void SetupSpreadCols(ValueScreenModel& m) override;
    // The land table (kind 2) and the site-use right table (lands that are
    // not vacant, sites outside the case or the petition), by lot.
    void LoadTotiRows(ValueScreenModel& m, dao::Database& db) override;
    // The buildings and units that are children of the group node.
    void LoadTateRows(ValueScreenModel& m, dao::Database& db) override;
    // The cost-price and valuation tables, row i of both the same property,
    // and the income total of the group's valued income nodes.
    void LoadHyokaRows(ValueScreenModel& m, dao::Database& db) override;

    // The shares, the reconciliation (which recomputes every row), every row
    // again, the totals.
    virtual void RecalcAll(ValueScreenModel& m);
    // The cost total and each property's share of it, the last share taking
    // what keeps the sum at 100.
    virtual void CalcKoseiWariai(ValueScreenModel& m);
    // The reconciled price, the group's appraised value when it is computed,
    // then every valuation row.
    virtual void CalcChoseiKakaku(ValueScreenModel& m);
    void CalcHyokaRow(ValueScreenModel& m, int row, int flag) override;
    void CalcIkkatuKakaku(ValueScreenModel& m) override;

    QString MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db) override;
    // The label of a line of that text, by its column (a member may word one otherwise).
    virtual const char* RateLabel(int col, const char* label) const
    {
        (void)col;
        return label;
    }
    HoseiBunMaker::Style HoseiStyle(const ValueScreenModel& m) const override;

    // The income screen's model; nullptr for another (the routines then do nothing).
    static IncomeValueModel* income(ValueScreenModel& m);

    // Every valuation row; the totals a row's appraised value asks for are
    // summed once after the last row (they depend on the rows only).
    void CalcAllRows(ValueScreenModel& m, int flag);

protected:
    // The appraised value's box: computed by "調整後価格", else typed.
    static void showAppraisedBox(BuildingField& box, const clsOption& o);
    // What LoadHyokaRows puts into the rows, (table column, record column)
    // each: the cost-price table (its site-use right column blank for vacant
    // land) and the valuation table (the occupancy rate apart).
    struct RowColumns {
        std::vector<std::pair<int, const char*>> cost;
        int costSikiti;
        std::vector<std::pair<int, const char*>> hyoka;
    };
    virtual RowColumns HyokaRowColumns() const;
    // The price shares of table `t`: the price column over `total`, rounded
    // by the group's "構成割合", locked and red, or typed where the
    // property's own "構成割合" is 1; a sum other than 0 and 100 at the
    // shares' decimals is made up on the last row with a price. True when
    // it was. `typedMode` gets the last row's operation mode (0 typed, 2).
    static bool SpreadShares(ValueScreenModel& m, ValueGrid& t, int priceCol, int shareCol, double total,
                             int* typedMode = nullptr);
    // The cost and income totals by their weights, to the yen; 0 when the weights add up to 0.
    static double Reconcile(double cost, double costWeight, double income, double incomeWeight);
    // Each table's price column summed into its total box (with its formula
    // tag), and the valuation column `hyokaCol` into the lump sum rounded by
    // "一括価格".
    struct TotalSource {
        int box, grid, col;
    };
    static void SumTotals(ValueScreenModel& m, std::initializer_list<TotalSource> sums, int hyokaCol);
    // The auction-market part of the applied-rate text by "競売市場性修正率".
    static QString QuelboPart(const ValueScreenModel& m, int col);
    // A row's appraised value in `col`: by the property's "評価額" rounded
    // from `v`, locked and red (true), or left typed, open and black.
    static bool SetAppraised(ValueScreenModel& m, ValueGrid& t, int col, int row, double v);
    // The parts of an applied-rate text whose columns are shown, one a line,
    // lettered after `sign`, through ConvTouten.
    struct RatePart {
        int col;
        const char* label;
        QString body;
    };
    QString LetterParts(const ValueGrid& t, QString sign, std::initializer_list<RatePart> parts) const;

private:
    bool batch_ = false;
    bool totalsAsked_ = false;
};
