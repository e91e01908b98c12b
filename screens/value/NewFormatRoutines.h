#pragma once

#include "screens/value/IncomeRoutines.h"

class NewFormatValueModel;

// The routines of the new-format cost and income screens (frmH292,
// frmH297): the cost price of each property from its base and site-use
// right prices, the occupancy depreciation once on the cost total, the
// shares of the total before it, the reconciliation, the group corrections
// into the lump sum and its breakdown by the shares. Each step ends by
// running the next; an empty box skips the step that reads it. The tables
// are frmH22's loaders with this screen's columns.
class NewFormatRoutines : public IncomeRoutines {
public:
    explicit NewFormatRoutines(ValueScreenKind kind) : kind_(kind) {}

    // The group's boxes by option, then the tables.
    void SetupSpreadCols(ValueScreenModel& m) override;

    void RecalcAll(ValueScreenModel& m) override { CalcSekisanKosei(m); }
    // Cost prices, cost totals, occupancy depreciation, shares, then SumTableTotals.
    void CalcSekisanKosei(ValueScreenModel& m);
    // The land, building and site-use right totals, then CalcChoseiKakaku.
    void SumTableTotals(ValueScreenModel& m);
    // The reconciliation, 評価額, the group corrections, 一括価格, every breakdown row.
    void CalcChoseiKakaku(ValueScreenModel& m) override;
    // One breakdown row, then the breakdown total and its warning.
    void CalcHyokaRow(ValueScreenModel& m, int row, int flag) override;
    void CalcIkkatuKakaku(ValueScreenModel& m) override { SumTableTotals(m); }
    void CalcKoseiWariai(ValueScreenModel& m) override { CalcSekisanKosei(m); }

    // The group's correction-rate text and the reconciliation sentence.
    QString MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db) override;
    QString MakeChoseiRiyuBun(ValueScreenModel& m);

    static NewFormatValueModel* newFormat(ValueScreenModel& m);

protected:
    RowColumns HyokaRowColumns() const override;

private:
    QString touten(const QString& text) const;

    ValueScreenKind kind_;
};
