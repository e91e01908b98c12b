#pragma once

#include "screens/value/CostValueScreen.h"

class KyoyoValueModel;

// STEP6 "評価額算出" of a land-and-building group holding shared-use
// machinery: frmH211 (format 0) and frmH298 (the standard formats 12 and
// 14), one window whose differences are data (KyoyoLayout). It is frmH21's
// screen with the machinery table on page 1 and, on page 2, the valuation
// table ending in each property's breakdown price, the machinery valuation
// table with its lump sum and the combined table whose sum is the group's
// lump sum.
class KyoyoValueScreen : public CostValueScreen {
    Q_OBJECT
public:
    explicit KyoyoValueScreen(ValueScreenKind kind, QWidget* parent = nullptr);

    KyoyoValueModel& Kyoyo();
    // "（機械器具あり）" beside the title of a machinery screen.
    static void AddKikaiMark(QWidget& screen);
    Q_INVOKABLE void CreateBun() override;
    void vaSpread1_Change(int index, int col, int row) override;
    void vaSpread1_ButtonClicked(int index, int col, int row) override;
    void ShowModel() override;

protected:
    void Compute(QWidget* changed) override;
    void readControls() override;
    void showNumbers() override;

private:
    void buildKyoyoPages();
    void kyoyoSijoButton(int row);
};
