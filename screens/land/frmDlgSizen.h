#pragma once

#include "screens/land/LandQuickInputDialog.h"

// "自然的条件（農地）": terrain, sunlight, water, soil and cultivation.
class frmDlgSizen : public LandQuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgSizen(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
