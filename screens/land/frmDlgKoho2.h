#pragma once

#include "screens/land/LandKohoDialog.h"

// "公法上の規制（農地）": as for residential land, with the farmland-promotion
// regulation in place of the fire regulation.
class frmDlgKoho2 : public LandKohoDialog {
    Q_OBJECT
public:
    explicit frmDlgKoho2(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
