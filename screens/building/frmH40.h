#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/FuzokuGridBinder.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/SikitiGridBinder.h"
#include "screens/building/frmH40Model.h"
#include "screens/building/TateScreenFrame.h"

#include <array>

namespace ctl {
class Label;
class OptionButton;
class SSCommand;
}  // namespace ctl

// The building screen (建物): the description with the construction rows on
// page 1, the price by the present-value engine with the annexes on page 2,
// the site-use-right rows on page 3; the valuation and description fields of
// the two pages that are not shown are loaded, recomputed and saved all the
// same. The model holds the values; the binders show them.
class frmH40 : public TateScreenFrame {
    Q_OBJECT
public:
    explicit frmH40(QWidget* parent = nullptr);
    ~frmH40() override;

    frmH40Model& Model() { return model_; }
    const frmH40Model& Model() const { return model_; }

    ctl::ControlArray<ctl::SSCommand> cmdH71{QStringLiteral("cmdH71")};
    ctl::ControlArray<ctl::Label> Label1{QStringLiteral("Label1")};
    ctl::SSCommand* cmdToti() const { return cmdToti_; }
    ctl::Label* lblSikiti() const { return lblSikiti_; }
    SpreadGrid* Grid(int index) const { return grids_.at(static_cast<std::size_t>(index)); }
    ClaSpread& Spread(int index) { return spreads_.at(static_cast<std::size_t>(index)); }

    // Buttons.
    void cmdDialog_Click(int index);
    void cmdDlgKobetu_Click(int index);
    void cmdH71_Click(int index);
    void cmdToti_Click();
    void cmdRow_Click(int index);
    // Grid events, as the grids raise them.
    void SikitiCellChanged(int col, int row);
    void SikitiButtonClicked(int col, int row);

protected:
    void StartGrids() override;
    void EndGrids() override;
    bool ComputeOwn(QWidget* changed) override;
    void ShowExtras() override;

private:
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void buildHiddenPages();
    // The land picker by name; "" when it is missing or cancelled.
    QString pickLands(bool multiple);
    void quickInput(int textIndex, const QString& className, const QVariantList& extra, bool touten);

    frmH40Model model_;
    std::array<SpreadGrid*, 4> grids_{};
    std::array<ClaSpread, 4> spreads_;
    KentikuGridBinder kentiku_{spreads_[3]};
    FuzokuGridBinder fuzoku_{spreads_[1]};
    SikitiGridBinder sikiti_{spreads_[2]};
    ctl::SSCommand* cmdToti_ = nullptr;
    ctl::Label* lblSikiti_ = nullptr;
};
