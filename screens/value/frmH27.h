#pragma once

#include "screens/value/ManValueFrame.h"
#include "screens/value/frmH27Model.h"

// The comparison-only condominium value screen, unit and site as one (STEP6
// of format 6): the condominium frame over its model.
class frmH27 : public ManValueFrame {
    Q_OBJECT
public:
    explicit frmH27(QWidget* parent = nullptr);

    frmH27Model& H27() { return static_cast<frmH27Model&>(Model()); }

protected:
    // The screen of a model derived from this one (the split screen's).
    frmH27(std::unique_ptr<frmH27Model> model, QWidget* parent);
};
