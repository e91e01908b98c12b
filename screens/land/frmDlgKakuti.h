#pragma once

#include "screens/land/LandQuickInputDialog.h"

// "画地条件": area, scale, frontage, depth, shape, terrain and the like of the
// group's land. Ticking lots puts their total area into the area field.
class frmDlgKakuti : public LandQuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgKakuti(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
    // "約" before the area, the frontage and the depth until answers are read.
    void AfterReset() override;
    void LotClicked() override;
};
