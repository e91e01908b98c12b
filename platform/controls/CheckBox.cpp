#include "platform/controls/CheckBox.h"

#include "platform/controls/KeyCodes.h"
#include "platform/controls/KeyPreview.h"
#include "platform/vb/VbError.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ctl {

CheckBox::CheckBox(QWidget* parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    KeyPreview::routesOwnKeys(this);
    connect(this, &QCheckBox::stateChanged, this, [this](int) { emit changed(); });
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int v)
{
    switch (v) {
    case 0: setCheckState(Qt::Unchecked); break;
    case 1: setCheckState(Qt::Checked); break;
    case 2: setCheckState(Qt::PartiallyChecked); break;
    default: vb::raise(vb::ErrInvalidProperty);
    }
}

void CheckBox::nextCheckState()
{
    // The user toggles between off and on; grey is the program's.
    setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void CheckBox::keyPressEvent(QKeyEvent* e)
{
    if (!KeyPreview::routeKey(this, *e, nullptr, [this](int& ascii) { emit keyPress(ascii); }).swallowed)
        QCheckBox::keyPressEvent(e);
}

void CheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    if (isControlFocusChange(*e))
        emit gotFocus();
}

void CheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    if (isControlFocusChange(*e))
        emit lostFocus();
}

}  // namespace ctl
