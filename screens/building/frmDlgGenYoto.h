#pragma once

#include "screens/general/QuickInputDialog.h"

// "現況用途": floors above and below ground, current use and layout.
class frmDlgGenYoto : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgGenYoto(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
