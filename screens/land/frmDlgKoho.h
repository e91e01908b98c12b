#pragma once

#include "screens/land/LandKohoDialog.h"

// "公法上の規制（宅地）": planning area, use district, coverage and floor-area
// ratios, fire regulation, others.
class frmDlgKoho : public LandKohoDialog {
    Q_OBJECT
public:
    explicit frmDlgKoho(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
