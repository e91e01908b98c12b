/*
 * A radio button that signals keys, focus and its own selection. Keys go through KeyPreview first
 * and reach Qt's handling, such as the arrow keys' move to another button, if they are not
 * swallowed. Focus events go to Qt first, and isControlFocusChange then decides whether they are
 * signalled.
 */
#include "platform/controls/OptionButton.h"

#include "platform/controls/KeyCodes.h"
#include "platform/controls/KeyPreview.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ctl {

OptionButton::OptionButton(QWidget* parent) : OptionButton(QString(), parent) {}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    KeyPreview::routesOwnKeys(this);
    // When the choice moves from one button to another, both toggle; the one turned off stays
    // silent.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            emit changed();
    });
}

bool OptionButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void OptionButton::keyPressEvent(QKeyEvent* e)
{
    if (!KeyPreview::routeKey(this, *e, nullptr, [this](int& ascii) { emit keyPress(ascii); }).swallowed)
        QRadioButton::keyPressEvent(e);
}

void OptionButton::focusInEvent(QFocusEvent* e)
{
    QRadioButton::focusInEvent(e);
    if (isControlFocusChange(*e))
        emit gotFocus();
}

void OptionButton::focusOutEvent(QFocusEvent* e)
{
    QRadioButton::focusOutEvent(e);
    if (isControlFocusChange(*e))
        emit lostFocus();
}

}  // namespace ctl
