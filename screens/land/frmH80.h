#pragma once

#include "screens/land/HyojunScreen.h"

// The report's standard lot (標準画地, tree kind 9).
class frmH80 : public HyojunScreen {
    Q_OBJECT
public:
    explicit frmH80(QWidget* parent = nullptr);
};
