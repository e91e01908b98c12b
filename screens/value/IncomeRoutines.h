#pragma once

#include "screens/value/ValueRoutines.h"

class IncomeValueModel;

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

private:
    bool batch_ = false;
    bool totalsAsked_ = false;
};
