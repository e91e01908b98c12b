#pragma once

#include "screens/land/TotiScreen.h"

// The condominium site (ﾏﾝｼｮﾝ敷地): one page whose only computed value is the
// site-right price from the share as a fraction and the right ratio, with the
// parcel's description carried out of sight.
class frmH33 : public TotiScreen {
    Q_OBJECT
public:
    explicit frmH33(QWidget* parent = nullptr);
};
