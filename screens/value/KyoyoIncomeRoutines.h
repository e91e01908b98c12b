#pragma once

#include "screens/value/IncomeRoutines.h"

// The table routines of frmH221, the income-approach screen of a group
// holding shared-use machinery: frmH22's reconciliation over the real
// estate alone, whose result is each property's breakdown price, and the
// machinery pages (KyoyoMachinery) whose items add to their parents' rows
// of the lump-sum table. The sums always bring the lump-sum table up to
// date first, so a reconciliation, a row or an item leaves them right.
class KyoyoIncomeRoutines : public IncomeRoutines {
public:
    void SetupSpreadCols(ValueScreenModel& m) override;
    // frmH22's rows with the stored breakdown price in the valuation table's column 18.
    void LoadHyokaRows(ValueScreenModel& m, dao::Database& db) override;
    void LoadKyoyoRows(ValueScreenModel& m, dao::Database& db);
    void LoadKyoyoHyokaRows(ValueScreenModel& m, dao::Database& db);
    // frmH22's recalculation, then every machinery row, then the sums.
    void RecalcAll(ValueScreenModel& m) override;
    void CalcKyoyoHyokaRow(ValueScreenModel& m, int row);
    // frmH22's totals, the lump-sum table, the machinery total and both lump sums.
    void CalcIkkatuKakaku(ValueScreenModel& m) override;
    const char* RateLabel(int col, const char* label) const override;
    QString MakeKyoyoHoseiRituBun(ValueScreenModel& m, dao::Database& db);
};
