#include "platform/controls/KeyPreview.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ctl {

KeyPreview::KeyPreview(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || resending_ || !window_)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Once per key: at the focused widget, not again while the key travels
    // up to the parents.
    if (!w || w->window() != window_ || w != QApplication::focusWidget())
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    QWidget* control = controlOf(w);

    const int originalCode = vbKeyCode(*ke);
    int code = originalCode;
    if (code != 0)
        emit keyDown(control, code, vbShift(*ke));
    const int originalAscii = vbKeyAscii(*ke);
    int ascii = originalAscii;
    if (ascii != 0)
        emit keyPress(control, ascii);

    if (originalAscii != 0) {
        if (ascii == 0)
            return true;
        if (ascii != originalAscii) {
            // The handler typed another character: the control gets that one.
            QKeyEvent other(QEvent::KeyPress, 0, Qt::NoModifier,
                            QString(QChar(static_cast<char16_t>(ascii))));
            resending_ = true;
            QApplication::sendEvent(w, &other);
            resending_ = false;
            return true;
        }
        return false;
    }
    return originalCode != 0 && code == 0;
}

}  // namespace ctl
