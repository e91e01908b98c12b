#pragma once

#include "screens/land/LandKohoDialog.h"

// "公法上の規制（山林）": planning area, forest, nature-park and protection-forest
// laws, development permission, others.
class frmDlgKoho3 : public LandKohoDialog {
    Q_OBJECT
public:
    explicit frmDlgKoho3(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
