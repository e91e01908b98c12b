#pragma once

#include "screens/value/IncomeRoutines.h"

// The table routines of the H27 standard land-and-building screen frmH216
// (format 18): the cost price of each property computed from its base price
// and its signed land-use right term (and the occupancy rate when the group
// puts it there), the price shares of the cost total, the reconciliation by
// the typed weights ending in every valuation row and the lump sum, the
// deduction base handed to the other-deduction breakdown, and the texts of
// the cost-price note, the reconciliation's reason and the applied rates.
// The computations work on the model alone and never raise.
class H216Routines : public IncomeRoutines {
public:
    void SetupSpreadCols(ValueScreenModel& m) override;
    // The land table (kinds 2, 10 and 15) and the site-use right table grid 9.
    void LoadTotiRows(ValueScreenModel& m, dao::Database& db) override;
    // The cost-price and valuation tables (row i of both the same property)
    // and the income total.
    void LoadHyokaRows(ValueScreenModel& m, dao::Database& db) override;

    // CalcSekisanKosei, which ends in the reconciliation.
    void RecalcAll(ValueScreenModel& m) override;
    // CalcSekisanKosei: the cost prices, their total and the price shares.
    void CalcKoseiWariai(ValueScreenModel& m) override;
    // The reconciled price, the group's value, every row, the lump sum.
    void CalcChoseiKakaku(ValueScreenModel& m) override;
    void CalcHyokaRow(ValueScreenModel& m, int row, int flag) override;
    void CalcIkkatuKakaku(ValueScreenModel& m) override;
    // Every valuation row, the lump sum once after them (`sum`) or when a row asked for it.
    void CalcRows(ValueScreenModel& m, bool sum = false);
    // The row's value where the deduction of a breakdown applies, to the yen.
    static double GetKojoBaseKakaku(const ValueScreenModel& m, int row, bool withArrears);

    HoseiBunMaker::Style HoseiStyle(const ValueScreenModel& m) const override;
    QString MakeHoseiRituBun(ValueScreenModel& m, dao::Database& db) override;
    // The cost-price note: the occupancy part under setting 4 of "占有減価", else "".
    static QString MakeSekisanTuikiBun(const ValueScreenModel& m);
    // The reason of the reconciliation, ending in a line break.
    static QString MakeChoseiRiyuBun(const ValueScreenModel& m);
    // MakeColumnKoteiBun with the text of a column that applies nowhere
    // ("" gives "必要なし").
    static QString MakeColumnKoteiBun(const ValueScreenModel& m, int grid, int col, const QString& sentence, bool amount,
                                      const QString& notApplied);

private:
    bool quietRows_ = false;
    bool rowsAskedSum_ = false;
};
