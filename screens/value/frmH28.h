#pragma once

#include "screens/value/frmH27.h"
#include "screens/value/frmH28Model.h"

namespace ctl {
class ImNumber;
}

// The split comparison-only condominium value screen (STEP6 of format 7):
// the condominium frame over its model, with the totals of the building and
// site-right tables beside them.
class frmH28 : public frmH27 {
    Q_OBJECT
public:
    explicit frmH28(QWidget* parent = nullptr);

    frmH28Model& H28() { return static_cast<frmH28Model&>(Model()); }
    ctl::ControlArray<ctl::ImNumber> ImNTotal{QStringLiteral("ImNTotal")};
    void ShowModel() override;
};
