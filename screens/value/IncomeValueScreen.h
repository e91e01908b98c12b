#pragma once

#include "screens/value/CostValueScreen.h"

class IncomeValueModel;
namespace ctl {
class Label;
}

// STEP6 "評価額算出" of a land-and-building group whose format reconciles the
// cost price with the income price of the group's income nodes: frmH22
// (format 1) and, later, the family's other members, one window whose
// differences are data (IncomeLayout). Page 1 holds the lot, land and
// building tables, page 2 the site-use right and cost-price tables with the
// cost total and the share warning, page 3 the reconciliation by the typed
// weights, the valuation table, the lump sum and the texts. Each change
// recomputes at once; nothing is written until the screen saves.
class IncomeValueScreen : public CostValueScreen {
    Q_OBJECT
public:
    explicit IncomeValueScreen(ValueScreenKind kind, QWidget* parent = nullptr);

    IncomeValueModel& Income();
    // sspMsg1, the share warning.
    ctl::Label* ShareWarning() const { return warning_; }
    void vaSpread1_Change(int index, int col, int row) override;
    void ShowModel() override;

protected:
    // A member of the family with a model of its own.
    IncomeValueScreen(std::unique_ptr<IncomeValueModel> model, QWidget* parent);
    void Compute(QWidget* changed) override;
    void readControls() override;
    void showNumbers() override;
    QString openSijo(std::int32_t node, double rate) override;

private:
    void buildIncomePages();
    void showShares();

    ctl::Label* warning_ = nullptr;
};
