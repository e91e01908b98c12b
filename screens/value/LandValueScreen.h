#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/value/LandValueModel.h"

#include <map>

class SpreadGrid;
namespace ctl {
class Label;
}

// STEP6 "評価額算出" of a farmland (frmH293, format 10) or forest (frmH294,
// format 11) group: one page with the lot text table, the land valuation
// table and its total, the correction breakdown table, on the forest the lot
// value table with the lump sum and the standing-tree text, and the other
// notes. The screen computes no row: it shows the parcels' stored values,
// sums them and stores them back.
class LandValueScreen : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit LandValueScreen(ValueScreenKind kind, QWidget* parent = nullptr);
    ~LandValueScreen() override;

    LandValueModel& Model() { return model_; }
    ValueScreenKind Kind() const { return model_.kind(); }
    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    SpreadGrid* vaSpread1(int index) const;
    ClaSpread& Spread(int index) { return spreads_[index]; }
    ctl::Label* FormatLabel() const { return label32_; }
    ctl::ControlArray<ctl::ImNumber> ImNTotal{QStringLiteral("ImNTotal")};

    void vaSpread1_Change(int index, int col, int row);
    void vaSpread1_ButtonClicked(int index, int col, int row);
    // The model's tables, texts and numbers onto the controls.
    void ShowModel();

protected:
    QString StepKey() override;
    void BeforeClear() override;
    void LoadRecords(dao::Database& db) override;
    void AfterLoad() override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    void StartGrids() override;
    void EndGrids() override;
    QString GridCellMaster(const SpreadGrid* grid, int col, int row) const override;
    void GridCellPicked(SpreadGrid* grid, int col, int row) override;

private:
    void buildPage();
    SpreadGrid* addGrid(int index, int minHeight);
    int gridIndex(const SpreadGrid* grid) const;
    void readControls();
    void showTexts();
    void showNumbers();
    void showGrid(int index);
    void fitLotRows(int index, int row = 0);
    void hoseiButton(int row);
    void kakutiBunButton(int row);
    dao::Database* openDb() const;

    LandValueModel model_;
    std::map<int, SpreadGrid*> grids_;
    std::map<int, ClaSpread> spreads_;
    ctl::Label* label32_ = nullptr;
    bool showing_ = false;
};
