#pragma once

#include "screens/value/ManValueFrame.h"
#include "screens/value/frmH23Model.h"

namespace ctl {
class ImNumber;
}

// The one-piece condominium cost screen (STEP6 of format 2, "3-1"): the
// condominium frame over its model, with the totals of the building,
// site-right and table-1 grids beside them.
class frmH23 : public ManValueFrame {
    Q_OBJECT
public:
    explicit frmH23(QWidget* parent = nullptr);

    frmH23Model& H23() { return static_cast<frmH23Model&>(Model()); }
    ctl::ControlArray<ctl::ImNumber> ImNTotal{QStringLiteral("ImNTotal")};
    void ShowModel() override;

protected:
    void AfterCellChange(int index, int col, int row) override;
};
