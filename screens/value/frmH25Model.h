#pragma once

#include "screens/value/ManBunMaker.h"
#include "screens/value/ManPassModel.h"
#include "screens/value/ManSekisanBun.h"

// The cost-and-comparison condominium screen with unit and site right as
// one (format 4, "4-1") without widgets: its description, the column set-up
// by the group's options, the building and comparison tables, the cost
// rows with their land rows' site rights, and one pass that recomputes every
// cost price, the totals, the composition shares, the two-way
// reconciliation, every valuation row from the typed appraised value, then
// the lump sum.
class frmH25Model : public ManPassModel {
public:
    enum CostCol { kCoKiso = 4, kCoSikiti = 5, kCoKobetuBtn = 6, kCoKobetu = 7, kCoBunsi = 8, kCoBunbo = 9,
                   kCoSijoBtn = 10, kCoSijo = 11, kCoSeki = 12, kCoShare = 13 };
    enum HyokaCol { kHyChosei = 4, kHyShare = 5, kHySenyuBefore = 6, kHySijoBtn = 7, kHySijo = 8, kHyQuelbo = 9,
                    kHySenyu = 10, kHySenyuGaku = 11, kHyKojo = 12, kHyKojoGaku = 13, kHySisan = 14, kHyHyoka = 15 };
    static constexpr int kCostGrid = 1, kHyokaGrid = 2, kSikitiGrid = 3, kTateGrid = 4, kHijunGrid = 5;

    frmH25Model();
    static ManScreenDesc Describe();
    // A grid-2 column of this screen's layout given by its number on frmH25
    // (a screen with a column inserted moves every later one right).
    virtual int HyCol(int col) const { return col; }

    void SetupSpreadCols() override;
    void AfterLoaders(dao::Database& db) override;
    void Recalc() override;

    // The valuation row's chain after the share, in order.
    static std::vector<ManCalc::Step> ValueSteps();
    // The composed texts as data: the rate sections, the lot items, the cost-table items.
    static ManBunMaker::RituStyle RituStyle();
    static HoseiBunMaker::Style LotStyle();
    static ManSekisanBun::Style SekisanStyle();
    // ImText1 (8): the breakdown of the cost table's factors.
    QString MakeSekisanHoseiBun(dao::Database& db) const;
    std::optional<QString> MakeHoseiBun(dao::Database& db, int row) override;
    std::optional<QString> MakeBun(dao::Database& db) override;
    std::optional<QString> MakeBun2(dao::Database& db) override;

protected:
    explicit frmH25Model(ManScreenDesc desc);
    // The set-up of the tables but the valuation table's (by default frmH25's
    // cost, building and comparison tables).
    virtual void SetupTables();

    std::vector<ManCalc::Step> RowSteps() const override;
    void CostRowHow(int row, ManCalc::CostRow& how) const override;
    ManCalc::ValueCols RowCols() const override
    {
        return {kHyChosei, kHyShare, HyCol(kHySisan), HyCol(kHyHyoka)};
    }
    void CalcChosei() override;

    // The comparison table whose total is weighed against the cost total.
    int hijunGrid_ = kHijunGrid;
};
