#pragma once

#include "common/widgets/ClaSpread.h"
#include "platform/controls/SpreadGrid.h"
#include "screens/building/FuzokuGridBinder.h"
#include "screens/building/KentikuGridBinder.h"
#include "screens/building/SikitiGridBinder.h"
#include "screens/building/TateScreenFrame.h"
#include "screens/building/frmH60Model.h"

#include <array>

namespace ctl {
class Label;
class PictureBox;
class SSCommand;
}  // namespace ctl

// The condominium unit screen (マンション): the exclusively owned part on
// page 1, the building price from the whole building's rates with the
// annexes and the whole building's construction rows (both shown, never
// edited here) on page 2, the unit's site-use-right rows on page 3 and the
// comparison price on page 4 for the report formats that use it. The
// description and the cost-price copies of the two pages not shown are
// loaded and written back. The model holds the values; the binders show them.
class frmH60 : public TateScreenFrame {
    Q_OBJECT
public:
    explicit frmH60(QWidget* parent = nullptr);
    ~frmH60() override;

    frmH60Model& Model() { return model_; }
    const frmH60Model& Model() const { return model_; }

    Q_INVOKABLE void CreateBun() override;

    ctl::ControlArray<ctl::Label> Label1{QStringLiteral("Label1")};
    ctl::SSCommand* cmdToti() const { return cmdToti_; }
    ctl::Label* lblSikiti() const { return lblSikiti_; }
    // Page 4's content and the message that stands in for it.
    QWidget* HijunContent() const { return hijunContent_; }
    ctl::Label* lblMsg() const { return lblMsg_; }
    SpreadGrid* Grid(int index) const { return grids_.at(static_cast<std::size_t>(index)); }
    ClaSpread& Spread(int index) { return spreads_.at(static_cast<std::size_t>(index)); }

    // Buttons.
    void cmdDialog_Click(int index);
    void cmdDlgKobetu_Click(int index);
    void cmdToti_Click();
    void cmdRow_Click(int index);
    void cmdManBun_Click();
    // Grid events of the site-use-right grid, as it raises them.
    void SikitiCellChanged(int col, int row);
    void SikitiButtonClicked(int col, int row);

protected:
    QString StepKey() override;
    void StartGrids() override;
    void EndGrids() override;
    void LoadRecords(dao::Database& db) override;
    bool ComputeOwn(QWidget* changed) override;
    void ShowExtras() override;

private:
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void buildPage4();
    void buildHiddenPages();
    // Page 4 by the report format; hidden fields leave the Enter order.
    void SetHijunPage();
    // The land picker by name: several lands with the current ones checked,
    // or one land with nothing checked. "" when missing or cancelled.
    QString pickLands(bool multiple);

    frmH60Model model_;
    std::array<SpreadGrid*, 4> grids_{};
    std::array<ClaSpread, 4> spreads_;
    KentikuGridBinder kentiku_{spreads_[3]};
    FuzokuGridBinder fuzoku_{spreads_[1]};
    SikitiGridBinder sikiti_{spreads_[2], SikitiRows::Layout::Unit};
    ctl::SSCommand* cmdToti_ = nullptr;
    ctl::Label* lblSikiti_ = nullptr;
    QWidget* hijunContent_ = nullptr;
    ctl::Label* lblMsg_ = nullptr;
};
