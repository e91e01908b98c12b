#pragma once

#include "screens/value/frmH296.h"

class frmH299Model;

// The separate-type standard condominium value screen (STEP6 of format 17):
// the standard condominium screen over its own description, always
// labelled "15", with the reconciliation laid out by approach.
class frmH299 : public frmH296 {
    Q_OBJECT
public:
    explicit frmH299(QWidget* parent = nullptr);

    frmH299Model& H299();
};
