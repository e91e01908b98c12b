#pragma once

#include "screens/land/LandQuickInputDialog.h"

// "立木（山林）": species and age, growth, quality and tending of the stand.
class frmDlgRyuboku : public LandQuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgRyuboku(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
