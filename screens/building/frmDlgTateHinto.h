#pragma once

#include "screens/general/QuickInputDialog.h"

// "建物の品等": materials, workmanship and design of the whole building.
class frmDlgTateHinto : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgTateHinto(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
