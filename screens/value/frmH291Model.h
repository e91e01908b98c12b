#pragma once

#include "screens/value/frmH296Model.h"

// The three-approach condominium value screen (format 8) without widgets:
// the standard condominium screen's model over its own description. Its
// cost table shows the market rate and its button, its valuation table
// lacks the arrears and the two deduction buttons (frmH296's columns 12 to
// 14, every later one three left), the occupancy deductions are always
// amounts, and its texts are the short reconciliation sentence and the rate
// list without the standard screen's fixed sentences.
class frmH291Model : public frmH296Model {
public:
    // Grid 2's columns of this screen from the other deduction on.
    enum H291Col { kH291Kojo = 12, kH291KojoGaku = 13, kH291Hikiuke = 14, kH291Sisan = 15, kH291Hyoka = 16 };

    frmH291Model();
    static ManScreenDesc Describe();
    int HyCol(int col) const override;
    bool SenyuAmount() const override { return true; }

    void SetupSpreadCols() override;
    void AfterLoaders(dao::Database& db) override;

    static ManBunMaker::RituStyle RituStyle();
    static ManBunMaker::ChoseiStyle ChoseiStyle();
    std::optional<QString> MakeBun(dao::Database& db) override;
    std::optional<QString> MakeBun2(dao::Database& db) override;
};
