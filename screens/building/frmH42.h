#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/frmH42Model.h"
#include "screens/general/ReportScreenFrame.h"

namespace ctl {
class Label;
class OptionButton;
class SSCommand;
}  // namespace ctl

// The shared-use property screen (供用): the item's description with its
// manufacture and installation rows on page 1, the price by the shared-use
// present-value engine on page 2. The model holds the values; the binders
// show them.
class frmH42 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH42(QWidget* parent = nullptr);
    ~frmH42() override;

    frmH42Model& Model() { return model_; }
    const frmH42Model& Model() const { return model_; }

    bool HasCreateBun() const override { return true; }
    Q_INVOKABLE void CreateBun() override;

    ctl::ControlArray<ctl::OptionButton> Option2{QStringLiteral("Option2")};
    ctl::ControlArray<ctl::SSCommand> cmdBun1{QStringLiteral("cmdBun1")};
    ctl::ControlArray<ctl::SSCommand> cmdDlgKobetu{QStringLiteral("cmdDlgKobetu")};
    ctl::ControlArray<ctl::Label> Label1{QStringLiteral("Label1")};
    ctl::SSCommand* cmdBun() const { return cmdBun_; }
    ctl::Label* lblKakakuKbn() const { return lblKakakuKbn_; }
    ctl::Label* lblDirect() const { return lblDirect_; }
    SpreadGrid* Grid() const { return grid_; }
    ClaSpread& Spread() { return spread_; }

    void cmdBun1_Click(int index);
    void cmdBun_Click();
    void cmdDlgKobetu_Click(int index);
    void Option1_Click(int index);
    void Option2_Click(int index);
    // Grid events as the grid raises them, in its own column numbers.
    void KentikuCellChanged(int col, int row);
    void KentikuComboPicked(int col, int row);

protected:
    // Every load sets all the screen shows: the recalculation opens it again for the next node.
    bool OpensAgain() const override { return true; }
    void StartGrids() override;
    void EndGrids() override;
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    void Compute(QWidget* changed) override;

private:
    void buildPage1();
    void buildPage2();
    void readControls();
    void showModel(bool formats);
    bool busy() const { return !Loaded() || showing_; }

    frmH42Model model_;
    SpreadGrid* grid_ = nullptr;
    ClaSpread spread_;
    KentikuGridBinder kentiku_{spread_};
    ctl::SSCommand* cmdBun_ = nullptr;
    ctl::Label* lblKakakuKbn_ = nullptr;
    ctl::Label* lblDirect_ = nullptr;
    ctl::Label* lblTextOnly_ = nullptr;
    QWidget* mokurokuFrame_ = nullptr;
    bool showing_ = false;
};
