#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/value/ValueScreenModel.h"

#include <functional>
#include <map>

class SpreadGrid;
namespace ctl {
class Label;
class SSCommand;
}

// STEP6 "評価額算出" of a land-and-building group valued by the cost approach:
// frmH21, the standard formats' frmH295 and the spouse's residence right
// frmH217, one window whose differences are data (ValueLayout). Two pages
// hold the land, building, lot, site-use right and valuation tables, the
// lump-sum value and the texts of the valuation chapter; the tables live in
// the model and the grids show them.
class CostValueScreen : public ReportScreenFrame {
    Q_OBJECT
public:
    // The market breakdown: (folder, report, property, current rate, the
    // group's option set) → the dialog's answer ("" cancelled).
    using SijoDialog = std::function<QString(const QString&, std::int32_t, std::int32_t, double, const clsOption&)>;
    // Replaces the dialog call of every value screen; an empty one restores
    // the default, which opens "frmDlgKobetu" by name ("" when not registered).
    static void SetSijoDialog(SijoDialog dialog);

    explicit CostValueScreen(ValueScreenKind kind, QWidget* parent = nullptr);
    ~CostValueScreen() override;

    ValueScreenModel& Model() { return model_; }
    ValueScreenKind Kind() const { return model_.kind(); }
    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    SpreadGrid* vaSpread1(int index) const;
    ClaSpread& Spread(int index) { return spreads_[index]; }
    ctl::Label* FormatLabel() const { return label32_; }
    ctl::ControlArray<ctl::ImNumber> ImNTotal{QStringLiteral("ImNTotal")};
    ctl::ControlArray<ctl::SSCommand> cmdBun{QStringLiteral("cmdBun")};

    void cmdBun_Click(int index);
    void vaSpread1_Change(int index, int col, int row);
    void vaSpread1_ButtonClicked(int index, int col, int row);
    // The model's tables, texts and numbers onto the controls.
    void ShowModel();

protected:
    QString StepKey() override;
    void FillLists() override;
    void BeforeClear() override;
    void LoadRecords(dao::Database& db) override;
    void AfterLoad() override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;
    void StartGrids() override;
    void EndGrids() override;
    QString GridCellMaster(const SpreadGrid* grid, int col, int row) const override;
    void GridCellPicked(SpreadGrid* grid, int col, int row) override;
    bool event(QEvent* e) override;

private:
    void buildPages();
    SpreadGrid* addGrid(int index, int minHeight);
    ctl::ImNumber* addTotal(int index);
    ctl::SSCommand* addBunButton(int index, const QString& caption);
    int gridIndex(const SpreadGrid* grid) const;
    void readControls();
    void showTexts();
    void showNumbers();
    void showGrid(int index);
    void fitLotRows(int index, int row = 0);
    void refreshFormat();
    void hoseiButton(int row);
    void kakutiBunButton(int row);
    void sijoButton(int row);
    dao::Database* openDb() const;

    ValueScreenModel model_;
    std::map<int, SpreadGrid*> grids_;
    std::map<int, ClaSpread> spreads_;
    ctl::Label* label32_ = nullptr;
    bool showing_ = false;
};
