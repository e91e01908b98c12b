#pragma once

#include "screens/land/LandQuickInputDialog.h"

// "位置・交通": the nearest station and bus stop, and a remark.
class frmDlgIchi : public LandQuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgIchi(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
