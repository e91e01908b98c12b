#pragma once

#include "screens/income/BreakdownScreen.h"
#include "screens/income/frmH75Model.h"

// "収益内訳": the income and expense breakdown of an income node, a modal
// sub-screen of the income screen (and of the DCF screen): the rent roll and
// the yearly income, the initial investment, the expenses and the income
// price by the three direct methods. Stores T_SHUEKIUTI and T_CHINRYO.
class frmH75 : public BreakdownScreen {
    Q_OBJECT
public:
    explicit frmH75(QWidget* parent = nullptr);
    ~frmH75() override;

    frmH75Model& Model() { return model_; }
    ctl::ControlArray<ctl::SSCommand> cmdDialog2{QStringLiteral("cmdDialog2")};

    // The controls into the model, the computation from the rent roll on, the
    // results back.
    void Recalculate();
    // The yield dialog behind the button: 2 for 還元利回り, 0 for 粗利回り.
    void cmdDialog2_Click(int index);

protected:
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    void RollChanged() override;

private:
    void buildPages();
    void applyOptionFormats();
    void readControls();
    void showModel();

    frmH75Model model_;
    bool showing_ = false;
};
