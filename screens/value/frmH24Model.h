#pragma once

#include "screens/value/ManBunMaker.h"
#include "screens/value/ManCalc.h"
#include "screens/value/ManValueModel.h"

#include <map>

// The separate condominium cost screen (format 3) without widgets: the
// lands' site-share prices, the units' building prices and the lands'
// site-use-right prices as stored, the cost price of every valued property
// with the site-use-right price added (buildings and units) or taken off
// (lands), its corrections and deductions down to the appraised value, the
// totals and the lump sum, and the texts it composes.
class frmH24Model : public ManValueModel {
public:
    // The tables by their grids.
    enum Table { kShikiti = 3, kTate = 4, kRiyoken = 1, kSeki = 5, kHyoka = 2 };
    // Table 1: the lands' site-share prices.
    enum ShikitiCol { kShTiseki = 6, kShBunsi = 8, kShBunbo = 9, kShKakaku = 10 };
    // Table 2: the units' building prices.
    enum TateCol { kTaYuka = 5, kTaBunsi = 6, kTaBunbo = 7, kTaGenka = 8, kTaSijo = 9, kTaKakaku = 10 };
    // Table 3: the site-use-right prices of the lands not vacant.
    enum RiyokenCol { kRiKiso = 4, kRiWariai = 5, kRiNaiyo = 6, kRiKakaku = 7 };
    // Table 4: the cost price with the site-use-right price added or taken off.
    enum SekiCol { kSeKiso = 4, kSeSikiti = 5, kSeKobetuBtn = 6, kSeKobetu = 7, kSeKakaku = 8 };
    // Table 5: the valuation rows.
    enum HyokaCol { kHySeki = 4, kHySenyuBefore = 5, kHySijoBtn = 6, kHySijo = 7, kHyQuelbo = 8, kHySenyu = 9,
                    kHySenyuGaku = 10, kHyKojo = 11, kHyKojoGaku = 12, kHySisan = 13, kHyHyoka = 14 };

    frmH24Model();
    static ManScreenDesc Describe();

    void SetupSpreadCols() override;
    void AfterLoaders(dao::Database& db) override;
    bool CellChanged(int gridIndex, int col, int row) override;

    // The totals of tables 1, 2 and 3 (ImNTotal 3, 4 and 1), not stored.
    double NTotal(int index) const;
    QString NTotalFormula(int index) const;
    // The formulas of table 4's and table 5's computed cells by row.
    QString CostFormula(int row) const;
    QString ValueFormula(int row) const;
    QString AppraisedFormula(int row) const;
    // The property's own option set, read at load (the group's when it has none).
    const clsOption& PropertyOption(std::int32_t node) const;

    // Table 4's cost price: the site-use-right price added, the individual
    // factor, rounded by "積算・敷地権付建物価格" with its digits asked for the value.
    static ManCalc::CostRow SekiCostRow();
    // Whether a listed property gets a row of the table: only lands of kind 2
    // the site-share table, no vacant land (更地) the site-use-right table.
    static bool ListsRow(int gridIndex, std::int32_t kind, const TableRecord* rec);
    // The site-use-right share as table 3 shows it, "30/100×0.60": the
    // share's parts by the group's "敷地利用権割合", the lease rate "0.00".
    static QString RiyokenWariai(const clsOption& group, const TableRecord& rec);

    // The composed texts as data: the rate sections of table 5 and the lot items.
    static ManBunMaker::RituStyle RituStyle();
    static HoseiBunMaker::Style LotStyle();
    // The individual factors of table 4 (ImText1 (1)): "" while its column is hidden.
    QString MakeKobetuKakusaBun(dao::Database& db) const;
    std::optional<QString> MakeHoseiBun(dao::Database& db, int row) override;
    std::optional<QString> MakeBun(dao::Database& db) override;
    std::optional<QString> MakeBun2(dao::Database& db) override;

protected:
    bool TakesRow(int gridIndex, std::int32_t kind, const TableRecord* rec) const override;
    void RowLoaded(int gridIndex, int row, const TableRecord& rec) override;
    void WriteRow(int gridIndex, int row, TableRecord& rec) const override;
    void CalcHyokaRow(int row, int flag) override;
    void CalcIkkatuKakaku() override;

private:
    std::map<std::int32_t, clsOption> own_;
    std::map<int, double> ntotals_;
    std::map<int, QString> ntotalFormulas_, costFormulas_, valueFormulas_, appraisedFormulas_;
};
