#pragma once

#include "screens/value/CostValueScreen.h"
#include "screens/value/LandValueModel.h"

// STEP6 "評価額算出" of a farmland (frmH293, format 10) or forest (frmH294,
// format 11) group: one page with the lot text table, the land valuation
// table and its total, the correction breakdown table, on the forest the lot
// value table with the lump sum and the standing-tree text, and the other
// notes. The screen computes no row: it shows the parcels' stored values,
// sums them and stores them back. The cost-approach screen's parts, readers
// and lot buttons serve it; it has no valuation table and no composed texts
// but the correction breakdowns.
class LandValueScreen : public CostValueScreen {
    Q_OBJECT
public:
    explicit LandValueScreen(ValueScreenKind kind, QWidget* parent = nullptr);

    LandValueModel& Model() { return static_cast<LandValueModel&>(CostValueScreen::Model()); }
    Q_INVOKABLE void CreateBun() override;
    void vaSpread1_Change(int index, int col, int row) override;

protected:
    void LoadRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;

private:
    void buildPage();
};
