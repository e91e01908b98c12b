#pragma once

#include "screens/income/BreakdownScreen.h"
#include "screens/income/frmH76Model.h"

// "収益還元法": the income capitalisation breakdown of an income node, a
// modal sub-screen of the income screen: the building overview, the
// effective gross income from a rent roll of actual and assumed rents, the
// expenses as amounts and ratios, the rate and the income price. Stores
// T_SHUEKIUTINO2 and T_CHINRYONO2.
class frmH76 : public BreakdownScreen {
    Q_OBJECT
public:
    explicit frmH76(QWidget* parent = nullptr);
    ~frmH76() override;

    frmH76Model& Model() { return model_; }
    // The controls into the model, the computation, the results back.
    void CalcShuekiUtiNo2();

protected:
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    void RollChanged() override;

private:
    void buildPages();

    frmH76Model model_;
    bool showing_ = false;
};
