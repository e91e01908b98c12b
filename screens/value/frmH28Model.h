#pragma once

#include "screens/value/frmH27Model.h"

#include <map>

// The split comparison-only condominium value screen (format 7) without
// widgets: the units' comparison and building tables, the lump-sum price
// split at load into the building price and the land price, the land price
// spread over the lots by area, each land's site-right price, and the
// valuation table of every land and unit from those prices, valued as the
// one-piece screen values its units.
class frmH28Model : public frmH27Model {
public:
    // Grid 2's columns.
    enum HyokaCol28 { kH8Kiso = 4, kH8Sansho = 5, kH8Sikiti = 6, kH8SenyuBefore = 7, kH8Quelbo = 8, kH8Senyu = 9,
                      kH8SenyuGaku = 10, kH8Kojo = 11, kH8KojoGaku = 12, kH8Sisan = 13, kH8Hyoka = 14 };
    // The tables of the split: units' comparison (3) and building prices (4), lots (5) and site rights (1).
    static constexpr int kHijunGrid = 3, kTateGrid = 4, kLotGrid = 5, kSiteGrid = 1;
    enum SiteCol { kSiKiso = 4, kSiChiseki = 5, kSiHani = 6, kSiHaniKakaku = 7, kSiBunsi = 8, kSiBunbo = 9,
                   kSiShakuti = 10, kSiNaiyo = 11, kSiKakaku = 12 };

    frmH28Model();
    static ManScreenDesc Describe();

    void SetupSpreadCols() override;
    void AfterLoaders(dao::Database& db) override;

    // The split of the lump-sum price over the lots and site rights, and the
    // valuation rows' base and site-right prices.
    void CalcManBunri();
    // A property's base price and site-right price as the split gives them.
    double GetKisoKakaku(std::int32_t code, std::int32_t kind) const;
    double GetSikitiKakaku(std::int32_t code, std::int32_t kind) const;

    // The display-only totals of the building and site-right tables (ImNTotal 4 and 1).
    double NTotal(int index) const;
    QString NTotalFormula(int index) const;
    // The formulas of a lot's price (grid 5) and of a land's site-right price (grid 1).
    QString LotFormula(int row) const;
    QString SiteFormula(int row) const;

protected:
    double BasePrice(int row, QString& formula) const override;
    std::vector<ManCalc::Step> Steps() const override;
    void CalcIkkatuKakaku() override;
    void WriteRow(int gridIndex, int row, TableRecord& rec) const override;
    void AfterSavers(dao::Database& db) const override;

private:
    // The first row of the table whose node is `code` (0 none).
    int rowOf(int gridIndex, std::int32_t code) const;

    std::map<int, double> ntotals_;
    std::map<int, QString> ntotalFormulas_, lotFormulas_, siteFormulas_;
};
