#pragma once

#include "screens/value/IncomeValueScreen.h"

class KyoyoIncomeModel;
class QGridLayout;

// STEP6 "評価額算出" of a format-1 group holding shared-use machinery
// (frmH221): frmH22's screen, whose valuation table gives each property's
// breakdown price, with the machinery table on page 1 and, on page 3, the
// machinery breakdown table with its lump sum and the lump-sum table of real
// estate and machinery whose sum is the group's lump sum.
class KyoyoIncomeScreen : public IncomeValueScreen {
    Q_OBJECT
public:
    explicit KyoyoIncomeScreen(QWidget* parent = nullptr);

    KyoyoIncomeModel& KyoyoIncome();
    Q_INVOKABLE void CreateBun() override;
    void vaSpread1_Change(int index, int col, int row) override;
    void vaSpread1_ButtonClicked(int index, int col, int row) override;
    void ShowModel() override;

protected:
    void Compute(QWidget* changed) override;
    void readControls() override;
    void showNumbers() override;

private:
    QGridLayout* pageGrid(int page);
    int nextTabIndex() const;
    // Rows [from, end) of the page moved before the part of `before` (its
    // text box under its head row), their fields' tab order [firstTab,
    // endTab) likewise.
    void placeBlock(QGridLayout* g, QWidget* before, int from, int end, int firstTab, int endTab);
    void buildKyoyoParts();
    void showKyoyo();
};
