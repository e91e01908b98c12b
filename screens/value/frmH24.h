#pragma once

#include "screens/value/ManValueFrame.h"
#include "screens/value/frmH24Model.h"

namespace ctl {
class ImNumber;
}

// The separate condominium cost screen (STEP6 of format 3): the
// condominium frame over its model, with the totals of the lands',
// buildings' and site-use-right tables beside them.
class frmH24 : public ManValueFrame {
    Q_OBJECT
public:
    explicit frmH24(QWidget* parent = nullptr);

    frmH24Model& H24() { return static_cast<frmH24Model&>(Model()); }
    ctl::ControlArray<ctl::ImNumber> ImNTotal{QStringLiteral("ImNTotal")};
    void ShowModel() override;

protected:
    void AfterCellChange(int index, int col, int row) override;
};
