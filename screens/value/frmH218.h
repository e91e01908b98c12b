#pragma once

#include "screens/value/frmH296.h"

// The spouse's-residence-right condominium value screen (STEP6 of format
// 20): the standard condominium screen over its own description, always
// labelled "18".
class frmH218 : public frmH296 {
    Q_OBJECT
public:
    explicit frmH218(QWidget* parent = nullptr);
};
