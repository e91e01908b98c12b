#pragma once

#include "screens/general/QuickInputDialog.h"

// "管理の形態等": the owners' association (with its name and legal person),
// the management method, company and form.
class frmDlgKanri : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgKanri(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
