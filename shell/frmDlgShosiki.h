#pragma once

#include <QDialog>
#include <cstdint>

class QComboBox;

// The modal choice of one of the 21 report formats, for the option dialog's
// default buttons.
class frmDlgShosiki : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgShosiki(QWidget* parent = nullptr);

    // Shows the list with the format preselected (-1: none) and gives the
    // chosen format, or -1 for キャンセル, the close box, OK without a choice
    // or a failure (shown in the shared error box).
    Q_INVOKABLE int ShowForm(int nDefaultShosiki);

    QComboBox* formatList() const { return combo_; }

private:
    void press(int index);

    QComboBox* combo_ = nullptr;
    std::int32_t result_ = -1;
};
