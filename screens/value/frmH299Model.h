#pragma once

#include "screens/value/frmH296Model.h"

#include <map>

// The separate-type standard condominium value screen (format 17) without
// widgets: the standard screen's pass over lands and units side by side in
// one cost table (the land-use right taken off the land row and added to the
// unit row), with the lots' 建付地価格 and land-use-right tables, and an
// apportionment table between the adjusted price and the valuation rows,
// whose grid 2 has no share column.
class frmH299Model : public frmH296Model {
public:
    static constexpr int kTatetukeGrid = 3;
    static constexpr int kAnbunGrid = 6;
    static constexpr int kRiyoGrid = 9;
    // Columns of the apportionment table (6) and of this screen's grid 2.
    enum AnbunCol { kAnChosei = 4, kAnShare = 5, kAnSisan = 6, kAnPrice = 7 };
    enum { kHyAnbun = 4 };

    frmH299Model();
    static ManScreenDesc Describe();

    void SetupSpreadCols() override;
    void AfterLoaders(dao::Database& db) override;
    // The apportioned price's formula of a row (" * " share " / 100").
    QString AnbunFormula(int row) const;

    static HoseiBunMaker::Style LotStyle();
    std::optional<QString> MakeHoseiBun(dao::Database& db, int row) override;

protected:
    double Apportion(int row, QString* formula) override;
    double Apportioned(int row) const override;
    void CostRowHow(int row, ManCalc::CostRow& how) const override;

private:
    std::map<int, QString> anbunFormulas_;
};
