#pragma once

#include "screens/land/LandQuickInputDialog.h"

// "自然的条件（山林）": climate, elevation and slope of forest land.
class frmDlgSizen2 : public LandQuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgSizen2(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
