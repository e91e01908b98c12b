#pragma once

#include "screens/value/IncomeValueScreen.h"

class H216ValueModel;
namespace ctl {
class ComboBox;
}

// STEP6 "評価額算出" of a format-18 group (frmH216, the H27 standard format for
// land and buildings): page 1 the lots, the land and building tables, the
// site-use right table and the cost-price table with its shares, page 2 the
// reconciliation, the valuation table with its market and other-deduction
// breakdowns, the lump sum and the texts. The area basis is kept with the
// group and recomputes nothing.
class H216ValueScreen : public IncomeValueScreen {
    Q_OBJECT
public:
    explicit H216ValueScreen(QWidget* parent = nullptr);

    H216ValueModel& H216();
    ctl::ComboBox* MenKbn() const { return menKbn_; }
    Q_INVOKABLE void CreateBun() override;
    void vaSpread1_ButtonClicked(int index, int col, int row) override;
    void ShowModel() override;

protected:
    void FillLists() override;
    void readControls() override;
    bool StoresBeforeText(int bunIndex) const override;

private:
    void buildPages();
    void kojoButton(int row);
    void showMenKbn();

    ctl::ComboBox* menKbn_ = nullptr;
};
