#pragma once

#include "screens/value/frmH25.h"
#include "screens/value/frmH26Model.h"

// The cost-and-comparison condominium screen with the site right valued
// separately (STEP6 of format 5): frmH25's window over its model, with the
// totals of the site-share, building and site-use-right tables.
class frmH26 : public frmH25 {
    Q_OBJECT
public:
    explicit frmH26(QWidget* parent = nullptr);

    frmH26Model& H26() { return static_cast<frmH26Model&>(Model()); }
};
