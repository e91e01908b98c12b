/*
 * Lets the user pick one entry from a list in a modal window and returns its index. ShowForm fills
 * the list and waits, and press leaves the answer in result_ for it to return.
 */
#include "shell/frmDlgShosiki.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/CancelButton.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/KeyboardForm.h"
#include "common/widgets/ShosikiCombo.h"
#include "platform/vb/VbError.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmDlgShosiki::frmDlgShosiki(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDlgShosiki"));
    SetFormClassName(this, QStringLiteral("frmDlgShosiki"));
    setWindowTitle(QStringLiteral("書式選択"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("書式を選択してください。")));
    combo_ = new QComboBox;
    combo_->setObjectName(QStringLiteral("Combo1_1"));
    combo_->setMinimumWidth(360);
    // Tall enough to show the 21 formats without scrolling.
    combo_->setMaxVisibleItems(21);
    layout->addWidget(combo_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* captions[2] = {"OK", "キャンセル"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]));
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { press(i); });
        if (i == 1)
            SetCancelButton(this, button);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The list is the window's only field: Enter there stays, it is not OK.
    MakeKeyboardForm(this);
}

// result_ is reset before the list is filled, because the close box ends exec without passing
// through press and would otherwise return the previous choice.
int frmDlgShosiki::ShowForm(int nDefaultShosiki)
{
    result_ = -1;
    try {
        SetShosikiCombo(combo_, nDefaultShosiki);
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
        return -1;
    }
    exec();
    return result_;
}

// Both buttons end the dialog with accept; the caller reads result_ and not the dialog code. The
// combo's own index is already -1 when nothing is chosen.
void frmDlgShosiki::press(int index)
{
    result_ = index == 0 ? combo_->currentIndex() : -1;
    accept();
}
