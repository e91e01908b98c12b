#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/frmH201Model.h"
#include "screens/general/ReportScreenFrame.h"

namespace ctl {
class Label;
class SSCommand;
}  // namespace ctl
class SpreadGrid;

// The whole-building overview of a condominium group (一棟建物の概況, the
// group's fifth step): the building's description in the group's T_GROUP row
// and its construction rows under the group node, aged to the report's price
// date by the present-value engine down to the two column totals the units
// take over. The node code is the group's; the quick-input answers and the
// lease rows it opens belong to the group node.
class frmH201 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH201(QWidget* parent = nullptr);
    ~frmH201() override;

    frmH201Model& Model() { return model_; }

    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    ctl::ControlArray<ctl::SSCommand> cmdBun1{QStringLiteral("cmdBun1")};
    ctl::ControlArray<ctl::SSCommand> cmdDialog{QStringLiteral("cmdDialog")};
    ctl::ControlArray<ctl::SSCommand> cmdRow{QStringLiteral("cmdRow")};
    ctl::ControlArray<ctl::SSCommand> cmdH71{QStringLiteral("cmdH71")};
    ctl::Label* lblKakakuKbn() const { return lblKakakuKbn_; }
    SpreadGrid* Grid() const { return grid_; }
    ClaSpread& Spread() { return spread_; }

    void cmdBun1_Click(int index);
    void cmdDialog_Click(int index);
    void cmdH71_Click(int index);
    void cmdRow_Click(int index);
    // Grid events, as the grid raises them.
    void KentikuCellChanged(int col, int row);
    void KentikuComboPicked(int col, int row);
    void KentikuButtonClicked(int col, int row, int button);

protected:
    // Every load sets all the screen shows: the recalculation opens it again for the next node.
    bool OpensAgain() const override { return true; }
    bool PickListShown(const QWidget* field) const override;
    void StartGrids() override;
    void EndGrids() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;

private:
    void buildPage();
    void buildHiddenPage();
    ctl::SSCommand* button(ctl::ControlArray<ctl::SSCommand>& array, int index, const QString& caption,
                           const QString& tip);
    void readControls();
    void showModel(bool formats);
    bool busy() const { return !Loaded() || showing_; }

    frmH201Model model_;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    KentikuGridBinder kentiku_{spread_};
    ctl::Label* lblKakakuKbn_ = nullptr;
    bool showing_ = false;
};
