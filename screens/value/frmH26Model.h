#pragma once

#include "screens/value/frmH25Model.h"

#include <map>

// The cost-and-comparison condominium screen with the site right valued
// separately (format 5, "4-2") without widgets: frmH25's pass over the
// separate cost screen's tables. The lands' site-share prices, the units'
// building prices and the site-use-right prices are shown as their screens
// stored them; each property's cost price adds its site-use-right price (a
// land's negative), the typed appraised value is shared out by the cost
// prices' shares, each share rounded as 建付地価格 on land rows and as
// 建物の価格 elsewhere, then corrected down to the property's 評価額.
class frmH26Model : public frmH25Model {
public:
    // The tables by their grids.
    enum Table { kRiyoken = 1, kHyoka = 2, kShikiti = 3, kTate = 4, kSeki = 5, kHijun = 6 };
    // The cost table: the site-use-right price added or taken off, then the share.
    enum SekiCol { kSeKiso = 4, kSeSikiti = 5, kSeKobetuBtn = 6, kSeKobetu = 7, kSeKakaku = 8, kSeShare = 9 };
    // The valuation table: frmH25's with the allocated price as column 6.
    enum ValuationCol { kVaChosei = 4, kVaShare = 5, kVaWari = 6, kVaSenyuBefore = 7, kVaSijoBtn = 8, kVaSijo = 9,
                        kVaQuelbo = 10, kVaSenyu = 11, kVaSenyuGaku = 12, kVaKojo = 13, kVaKojoGaku = 14,
                        kVaSisan = 15, kVaHyoka = 16 };

    frmH26Model();
    static ManScreenDesc Describe();

    int HyCol(int col) const override { return col >= kVaWari ? col + 1 : col; }
    void AfterLoaders(dao::Database& db) override;
    // The allocated price's formula: the appraised value times the share "/ 100".
    QString WariFormula(int row) const;

    std::optional<QString> MakeHoseiBun(dao::Database& db, int row) override;
    std::optional<QString> MakeBun2(dao::Database& db) override;

protected:
    void SetupTables() override;
    bool TakesRow(int gridIndex, std::int32_t kind, const TableRecord* rec) const override;
    void RowLoaded(int gridIndex, int row, const TableRecord& rec) override;
    void CostRowHow(int row, ManCalc::CostRow& how) const override;
    double Apportion(int row, QString* formula) override;

private:
    std::map<int, QString> wariFormulas_;
};
