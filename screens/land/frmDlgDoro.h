#pragma once

#include "screens/land/LandQuickInputDialog.h"

// "道路条件及び交通接近条件等": the frontage road, the carrying-out point and
// the nearest market and village of forest land.
class frmDlgDoro : public LandQuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgDoro(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
