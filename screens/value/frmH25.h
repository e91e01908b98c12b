#pragma once

#include "screens/value/ManValueFrame.h"
#include "screens/value/frmH25Model.h"

namespace ctl {
class ImNumber;
class Label;
}

// The cost-and-comparison condominium screen with unit and site right as
// one (STEP6 of format 4): the condominium frame over its model, with the
// building and site-right totals, the share warning and the reconciliation
// block laid out as a table.
class frmH25 : public ManValueFrame {
    Q_OBJECT
public:
    explicit frmH25(QWidget* parent = nullptr);

    frmH25Model& H25() { return static_cast<frmH25Model&>(Model()); }
    ctl::ControlArray<ctl::ImNumber> ImNTotal{QStringLiteral("ImNTotal")};
    ctl::Label* sspMsg1() const { return warning_; }
    void ShowModel() override;

protected:
    // A screen of this family over its own model; each table total stands
    // after its grid between the caption and the unit ("" none).
    frmH25(std::unique_ptr<frmH25Model> model, const QString& totalCaption, const QString& totalUnit,
           QWidget* parent);
    void AfterCellChange(int index, int col, int row) override;

private:
    ctl::Label* warning_ = nullptr;
};
