#pragma once

#include "screens/land/LandQuickInputDialog.h"

// "供給処理施設": water supply, gas and sewerage, with the unified lots.
class frmDlgKyokyu : public LandQuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgKyokyu(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
