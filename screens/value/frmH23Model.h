#pragma once

#include "screens/value/ManBunMaker.h"
#include "screens/value/ManCalc.h"
#include "screens/value/ManValueModel.h"

#include <map>

// The one-piece condominium cost screen (format 2, "3-1") without widgets:
// its description, the columns set by the group's options, the price of
// each unit with its site right (table 1, grid 1), the valuation rows from
// it to the appraised value (grid 2), the tables' totals and the lump sum,
// and its composed texts. A valuation row takes the table-1 price of the
// unit with its own code: grid 2 lists every valued node of the group, grid
// 1 only the units directly under it, so the rows need not line up.
class frmH23Model : public ManValueModel {
public:
    enum TateCol { kTaSaichi = 4, kTaMen = 5, kTaBunsi = 6, kTaBunbo = 7, kTaGenka = 8, kTaSijo = 9, kTaKiso = 10 };
    enum CostCol { kCoKiso = 4, kCoSikiti = 5, kCoKobetuBtn = 6, kCoKobetu = 7, kCoBunsi = 8, kCoBunbo = 9,
                   kCoSijoBtn = 10, kCoSijo = 11, kCoSeki = 12 };
    enum HyokaCol { kHySeki = 4, kHySenyuBefore = 5, kHyQuelbo = 6, kHySenyu = 7, kHySenyuGaku = 8, kHyKojo = 9,
                    kHyKojoGaku = 10, kHySisan = 11, kHyHyoka = 12 };

    frmH23Model();
    static ManScreenDesc Describe();

    void SetupSpreadCols() override;
    void AfterLoaders(dao::Database& db) override;
    void LoadComputations() override;
    bool CellChanged(int gridIndex, int col, int row) override;

    // The totals of grids 4, 3 and 1 (ImNTotal), not stored, with their formulas.
    double NTotal(int index) const;
    QString NTotalFormula(int index) const;
    // Formulas of the computed cells: table 1's price and a valuation row's trial price.
    QString CostFormula(int row) const;
    QString ValueFormula(int row) const;
    // The grid-1 row of the valuation row's unit (0 none).
    int CostRowOf(int hyokaRow) const;
    // The node's own option set, read at load (its parent's when it has none).
    const clsOption& PropertyOption(std::int32_t node) const;

    // The composed texts as data.
    static ManBunMaker::RituStyle RituStyle();
    static std::vector<ManCalc::Step> ValueSteps();
    std::optional<QString> MakeHoseiBun(dao::Database& db, int row) override;
    // 補正率内容 (ImText1 (20)).
    std::optional<QString> MakeBun(dao::Database& db) override;
    // 積算価格追記文章 (ImText1 (1)).
    std::optional<QString> MakeBun2(dao::Database& db) override;
    QString MakeSekisanTuikiBun(dao::Database& db) const;

protected:
    void CalcHyokaRow(int row, int flag) override;
    void CalcIkkatuKakaku() override;

private:
    void costRow(int row);
    void totals();

    std::map<std::int32_t, clsOption> own_;
    std::map<int, double> ntotals_;
    std::map<int, QString> ntotalFormulas_, costFormulas_, valueFormulas_;
};
