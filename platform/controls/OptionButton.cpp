#include "platform/controls/OptionButton.h"

#include "platform/controls/KeyCodes.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ctl {

OptionButton::OptionButton(QWidget* parent) : OptionButton(QString(), parent) {}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit changed();
    });
}

void OptionButton::keyPressEvent(QKeyEvent* e)
{
    int ascii = vbKeyAscii(*e);
    if (ascii != 0) {
        emit keyPress(ascii);
        if (ascii == 0) {
            e->accept();
            return;
        }
    }
    QRadioButton::keyPressEvent(e);
}

void OptionButton::focusInEvent(QFocusEvent* e)
{
    QRadioButton::focusInEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        emit gotFocus();
}

void OptionButton::focusOutEvent(QFocusEvent* e)
{
    QRadioButton::focusOutEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        emit lostFocus();
}

}  // namespace ctl
