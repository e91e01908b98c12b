#pragma once

#include "common/widgets/ClaSpread.h"
#include "screens/building/frmH90Model.h"
#include "screens/general/ReportScreenFrame.h"

namespace ctl {
class Label;
class SSCommand;
}  // namespace ctl
class SpreadGrid;

// "比準価格": the comparison node of a condominium group. One grid row per
// comparable case, each corrected into a trial price; their mean becomes the
// group's 比準価格 per ㎡ of the standard (or base) floor, which saving pushes
// into the group's units.
class frmH90 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH90(QWidget* parent = nullptr);
    ~frmH90() override;

    frmH90Model& Model() { return model_; }
    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    ctl::ControlArray<ctl::SSCommand> cmdRow{QStringLiteral("cmdRow")};
    ctl::ControlArray<ctl::SSCommand> cmdDlgKobetu{QStringLiteral("cmdDlgKobetu")};
    ctl::SSCommand* cmdBun() const { return cmdBun_; }
    ctl::Label* lblKakakuKbn() const { return lblKakakuKbn_; }
    SpreadGrid* Grid() const { return grid_; }
    ClaSpread& Spread() { return spread_; }

    // Grid events, as the grid raises them.
    void CellChanged(int col, int row);
    void OpenJitenDialog(int row);
    void cmdRow_Click(int index);
    void cmdDlgKobetu_Click(int index);
    void cmdBun_Click();

protected:
    void StartGrids() override;
    void EndGrids() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;

private:
    void buildPage();
    void setupGrid();
    void readControls();
    void readRow(int row);
    void showModel();
    void showRow(int row);
    ctl::SSCommand* button(ctl::ControlArray<ctl::SSCommand>& array, int index, const QString& caption,
                           const QString& tip);

    frmH90Model model_;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    ctl::Label* lblKakakuKbn_ = nullptr;
    ctl::SSCommand* cmdBun_ = nullptr;
    QStringList eras_;
    bool showing_ = false;
};
