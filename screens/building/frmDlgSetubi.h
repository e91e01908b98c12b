#pragma once

#include "screens/general/QuickInputDialog.h"

// "設備": elevator, parking, meeting room and other facilities of the whole
// building. The parking answer lives in F_SHUKAI and the meeting room's in
// F_CHUSHA, as the stored rows have them.
class frmDlgSetubi : public QuickInputDialog {
    Q_OBJECT
public:
    explicit frmDlgSetubi(QWidget* parent = nullptr);

protected:
    QString ComposeBun() override;
};
