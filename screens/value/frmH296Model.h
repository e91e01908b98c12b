#pragma once

#include "screens/value/ManBunMaker.h"
#include "screens/value/ManPassModel.h"

// The standard condominium value screen (formats 13 and 16) without widgets:
// its description, the column set-up by the group's options, the building
// and comparison tables, the valuation rows with their land and unit prices,
// the income total, and one pass that recomputes every cost price, the
// totals with the occupancy deduction, the composition shares, the
// reconciliation and every property's value chain, then the lump sum.
class frmH296Model : public ManPassModel {
public:
    // Grid 1's and grid 2's columns the computations read.
    enum CostCol { kCoKiso = 4, kCoSikiti = 5, kCoKobetuBtn = 6, kCoKobetu = 7, kCoBunsi = 8, kCoBunbo = 9,
                   kCoSijoBtn = 10, kCoSijo = 11, kCoSeki = 12, kCoShare = 13 };
    enum HyokaCol { kHyChosei = 4, kHyShare = 5, kHySenyuBefore = 6, kHySijoBtn = 7, kHySijo = 8, kHyQuelbo = 9,
                    kHySenyu = 10, kHySenyuGaku = 11, kHyTainoBtn = 12, kHyTaino = 13, kHySonotaBtn = 14,
                    kHyKojo = 15, kHyKojoGaku = 16, kHyHikiuke = 17, kHySisan = 18, kHyHyoka = 19 };

    frmH296Model();
    // A grid-2 column of this screen's layout given by its number on frmH296
    // (a screen with a column inserted moves every later one right, one
    // without the share column every later one left; 0: the screen has no
    // such column).
    virtual int HyCol(int col) const
    {
        if (!shareCol_ && col >= kHyShare)
            col = col == kHyShare ? 0 : col - 1;
        return haigu_ != 0 && col >= haigu_ ? col + 1 : col;
    }
    // The inserted spouse's-right column (0 none).
    int HaiguCol() const { return haigu_; }
    static ManScreenDesc Describe();

    void SetupSpreadCols() override;
    void AfterLoaders(dao::Database& db) override;
    void Recalc() override;
    // The price a deduction dialog takes as its base, with or without the arrears factor.
    double KojoKijunKakaku(int row, bool withArrears) const;

    // "占有減価" Settei 2: the occupancy boxes hold amounts.
    virtual bool SenyuAmount() const;
    // "調整後価格" not 0: the appraised value (33) is computed.
    bool ChoseiComputed() const;

    // The chain of grid 2, in order, after the share (the other screens configure their own).
    static std::vector<ManCalc::Step> ValueSteps();

    // The composed texts as data: the rate sections, the lot items, the approaches.
    static ManBunMaker::RituStyle RituStyle();
    static HoseiBunMaker::Style LotStyle();
    static ManBunMaker::ChoseiStyle ChoseiStyle();
    std::optional<QString> MakeHoseiBun(dao::Database& db, int row) override;
    std::optional<QString> MakeBun(dao::Database& db) override;
    std::optional<QString> MakeBun2(dao::Database& db) override;

protected:
    frmH296Model(ManScreenDesc desc, int haiguCol, bool shareCol = true);
    // The chain of this screen's grid 2, and its rate sections.
    std::vector<ManCalc::Step> steps() const;
    ManBunMaker::RituStyle rituStyle() const;

    std::vector<ManCalc::Step> RowSteps() const override { return steps(); }
    ManCalc::ValueCols RowCols() const override { return {kHyChosei, kHyShare, HyCol(kHySisan), HyCol(kHyHyoka)}; }
    void CostRowHow(int row, ManCalc::CostRow& how) const override
    {
        (void)row;
        how.shareThenQuotient = true;
        how.shareWrittenAtZero = true;
    }
    void CalcChosei() override;

    // The weighted price's terms as price × weight ÷ W (else price × (weight ÷ W)).
    bool weighProductFirst_ = false;

private:
    void totalsAndShares();

    int haigu_ = 0;
    bool shareCol_ = true;
};
