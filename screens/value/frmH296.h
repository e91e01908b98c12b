#pragma once

#include "screens/value/ManValueFrame.h"
#include "screens/value/frmH296Model.h"

namespace ctl {
class ImNumber;
class Label;
}

// The standard condominium value screen (STEP6 of formats 13 and 16): the
// condominium frame over its model, with the format's label and address,
// the occupancy boxes and the appraised value set up by the group's
// options, the table totals, the share warning and the deduction dialogs of
// the valuation rows.
class frmH296 : public ManValueFrame {
    Q_OBJECT
public:
    explicit frmH296(QWidget* parent = nullptr);

    frmH296Model& H296() { return static_cast<frmH296Model&>(Model()); }
    ctl::ControlArray<ctl::ImNumber> ImNTotal{QStringLiteral("ImNTotal")};
    ctl::Label* Label1(int index) const;
    ctl::Label* sspMsg1() const { return warning_; }
    void ShowModel() override;
    // The arrears (column 12) and other-deduction (column 14) buttons of grid 2.
    void KojoButton(int col, int row);

protected:
    frmH296(std::unique_ptr<frmH296Model> model, bool formatByGroup, QWidget* parent);
    void BeforeClear() override;
    void Compute(QWidget* changed) override;
    void AfterCellChange(int index, int col, int row) override;

private:
    void setupBoxes();

    ctl::Label* senyuLabel_ = nullptr;
    ctl::Label* warning_ = nullptr;
    bool own_ = false;
    bool formatByGroup_ = true;
};
