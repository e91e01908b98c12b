#pragma once

#include "screens/value/CostValueScreen.h"
#include "screens/value/IncomeLayout.h"

#include <memory>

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
    // A member with a model of its own; it builds its pages itself.
    IncomeValueScreen(std::unique_ptr<IncomeValueModel> model, QWidget* parent);
    // A box of the reconciliation with its tip, as wide as the page's boxes.
    ctl::ImNumber* incomeBox(int index, const char* tip);
    // Pages 1 and 2, the same on every member but for their wording.
    void buildProcessPage(const value::IncomeTexts& it);
    void buildCostPage(const value::IncomeTexts& it);
    void showShares();
    // frmH22's three pages, on which a member may add its own parts.
    void buildIncomePages();
    void SetShareWarning(ctl::Label* warning) { warning_ = warning; }
    void Compute(QWidget* changed) override;
    void readControls() override;
    void showNumbers() override;
    QString openSijo(std::int32_t node, double rate) override;

private:
    ctl::Label* warning_ = nullptr;
};
