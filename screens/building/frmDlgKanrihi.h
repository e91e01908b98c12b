#pragma once

#include "screens/general/QuickInputDialog.h"

// "管理費等": the monthly fee, the repair reserve and arrears with their date.
class frmDlgKanrihi : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgKanrihi(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
