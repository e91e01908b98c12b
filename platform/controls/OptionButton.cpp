#include "platform/controls/OptionButton.h"

#include "platform/controls/KeyPreview.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ctl {

OptionButton::OptionButton(QWidget* parent) : OptionButton(QString(), parent) {}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    KeyPreview::routesOwnKeys(this);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit changed();
    });
}

void OptionButton::keyPressEvent(QKeyEvent* e)
{
    const KeyPreview::Result r =
        KeyPreview::route(this, *e, nullptr, [this](int& ascii) { emit keyPress(ascii); });
    if (r.swallowed) {
        e->accept();
        return;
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
