#pragma once

#include "screens/value/ValueRoutines.h"

#include <memory>

// The table routines of the machinery screens (frmH211, frmH298): the
// family's land, building and lot loaders of frmH21 or frmH295, the
// valuation table without share columns ending in each property's
// breakdown price, and the machinery pages (KyoyoMachinery) with this
// screen's differences as data. The totals end every change
// (CalcIkkatuKakaku): the family's totals, the machinery total ImNTotal(0)
// and the two lump sums.
class KyoyoRoutines : public ValueRoutines {
public:
    explicit KyoyoRoutines(ValueScreenKind kind);
    ~KyoyoRoutines() override;

    void SetupSpreadCols(ValueScreenModel& m) override;
    void LoadTotiRows(ValueScreenModel& m, dao::Database& db) override;
    void LoadTateRows(ValueScreenModel& m, dao::Database& db) override;
    // The family's rows with the stored breakdown price in place of the appraised value.
    void LoadHyokaRows(ValueScreenModel& m, dao::Database& db) override;
    void LoadKakutiRows(ValueScreenModel& m, dao::Database& db) override;
    // The family's row; the sums are left to the caller, which brings the
    // lump-sum table up to date first.
    void CalcHyokaRow(ValueScreenModel& m, int row, int flag) override;
    QString MakeHoseiBun(ValueScreenModel& m, dao::Database& db, int row) override;
    QString MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db) override;
    HoseiBunMaker::Style HoseiStyle(const ValueScreenModel& m) const override;
    void CalcIkkatuKakaku(ValueScreenModel& m) override;

    // The machinery table vaSpread1(5); the machinery valuation table vaSpread1(6).
    virtual void LoadKyoyoRows(ValueScreenModel& m, dao::Database& db);
    virtual void LoadKyoyoHyokaRows(ValueScreenModel& m, dao::Database& db);
    // One machinery valuation row (flag 0 while loading, -1 after a change).
    virtual void CalcKyoyoHyokaRow(ValueScreenModel& m, int row, int flag);
    // The correction-rate text of the machinery valuation table.
    virtual QString MakeKyoyoHoseiRituBun(ValueScreenModel& m, dao::Database& db);

private:
    ValueScreenKind kind_;
    std::unique_ptr<ValueRoutines> family_;
    bool inRow_ = false;
};
