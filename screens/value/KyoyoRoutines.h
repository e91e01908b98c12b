#pragma once

#include "screens/value/ValueRoutines.h"

#include <memory>

// The table routines of the machinery screens (frmH211, frmH298): the
// family's land, building and lot loaders and lot sentences of frmH21 or
// frmH295, and the machinery tables' own loaders, row computation and
// correction-rate sentence. Until the machinery routines are built they
// leave the tables as they are; tests put filling sets in place through
// ValueRoutines' factory. The totals end every change (CalcIkkatuKakaku):
// the family's totals, the machinery total ImNTotal(0) and the two lump sums.
class KyoyoRoutines : public ValueRoutines {
public:
    explicit KyoyoRoutines(ValueScreenKind kind);
    ~KyoyoRoutines() override;

    void LoadTotiRows(ValueScreenModel& m, dao::Database& db) override;
    void LoadTateRows(ValueScreenModel& m, dao::Database& db) override;
    void LoadKakutiRows(ValueScreenModel& m, dao::Database& db) override;
    QString MakeHoseiBun(ValueScreenModel& m, dao::Database& db, int row) override;
    void CalcIkkatuKakaku(ValueScreenModel& m) override;

    // The machinery table vaSpread1(5); the machinery valuation table vaSpread1(6).
    virtual void LoadKyoyoRows(ValueScreenModel& m, dao::Database& db) { (void)m; (void)db; }
    virtual void LoadKyoyoHyokaRows(ValueScreenModel& m, dao::Database& db) { (void)m; (void)db; }
    // One machinery valuation row (flag 0 while loading, -1 after a change).
    virtual void CalcKyoyoHyokaRow(ValueScreenModel& m, int row, int flag) { (void)m; (void)row; (void)flag; }
    // The correction-rate text of the machinery valuation table.
    virtual QString MakeKyoyoHoseiRituBun(ValueScreenModel& m, dao::Database& db)
    {
        (void)m; (void)db;
        return QString();
    }

private:
    std::unique_ptr<ValueRoutines> family_;
};
