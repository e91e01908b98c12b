#pragma once

#include "screens/building/SikitiScreenFrame.h"
#include "screens/building/frmH40Model.h"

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
class frmH40 : public SikitiScreenFrame {
    Q_OBJECT
public:
    explicit frmH40(QWidget* parent = nullptr);
    ~frmH40() override;

    frmH40Model& Model() { return model_; }
    const frmH40Model& Model() const { return model_; }

    ctl::ControlArray<ctl::SSCommand> cmdH71{QStringLiteral("cmdH71")};
    ctl::ControlArray<ctl::Label> Label1{QStringLiteral("Label1")};

    // Buttons.
    void cmdDialog_Click(int index);
    void cmdDlgKobetu_Click(int index);
    void cmdH71_Click(int index);
    // 0 inserts and 1 removes a construction row; 2 and 3 a site-use-right row.
    void cmdRow_Click(int index) override;

protected:
    void StartGrids() override;
    bool ComputeOwn(QWidget* changed) override;
    void ShowExtras() override;

private:
    void buildPage1();
    void buildPage2();
    void buildHiddenPages();
    void quickInput(int textIndex, const QString& className, const QVariantList& extra, bool touten);

    frmH40Model model_;
};
