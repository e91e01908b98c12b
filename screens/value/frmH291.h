#pragma once

#include "screens/value/frmH296.h"

class frmH291Model;

// The three-approach condominium value screen (STEP6 of format 8): the
// standard condominium screen over its own description, always labelled
// "6", its occupancy deductions typed as amounts.
class frmH291 : public frmH296 {
    Q_OBJECT
public:
    explicit frmH291(QWidget* parent = nullptr);

    frmH291Model& H291();
};
