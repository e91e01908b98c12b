/*
 * Shows key presses to a window's handlers before the focused control acts on them. The filter
 * sits on the application and picks out keys bound for the focused widget of its own window;
 * route() then runs the key down and key press stages, passing code and character by reference so
 * that handlers can change them. Controls that call route() themselves are marked, and the filter
 * passes over them.
 */
#include "platform/controls/KeyPreview.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ctl {

// The window must be the parent: of() finds a preview by looking among a widget's direct children.
KeyPreview::KeyPreview(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    // The application object may already be gone when the last windows are destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

KeyPreview* KeyPreview::of(const QWidget* w)
{
    // The nearest window of the widget's own top-level window that previews
    // keys: a screen inside the main window counts as the fields' window.
    for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (auto* preview = p->findChild<KeyPreview*>(QString(), Qt::FindDirectChildrenOnly))
            return preview;
    return nullptr;
}

void KeyPreview::routesOwnKeys(QWidget* control)
{
    // Without the mark the window's handlers would get the key twice, from the filter and from the
    // control's own route() call.
    setRoutesOwnKeys(control);
}

KeyPreview::Result KeyPreview::route(QWidget* control, const QKeyEvent& e,
                                     const std::function<void(int&, int)>& ownKeyDown,
                                     const std::function<void(int&)>& ownKeyPress)
{
    KeyPreview* preview = of(control);
    Result r;
    const int shift = vbShift(e);
    r.originalCode = r.code = vbKeyCode(e);
    if (r.code != 0) {
        if (preview)
            emit preview->keyDown(control, r.code, shift);
        if (r.code != 0 && ownKeyDown)
            ownKeyDown(r.code, shift);
    }
    r.originalAscii = r.ascii = vbKeyAscii(e);
    if (r.ascii != 0) {
        if (preview)
            emit preview->keyPress(control, r.ascii);
        if (r.ascii != 0 && ownKeyPress)
            ownKeyPress(r.ascii);
        // A key that types something is swallowed through its character alone: setting Enter's
        // code to 0 but leaving the 13 lets it through. The Down arrow types nothing, so there the
        // code decides.
        r.swallowed = r.ascii == 0;
    } else {
        r.swallowed = r.originalCode != 0 && r.code == 0;
    }
    return r;
}

KeyPreview::Result KeyPreview::routeKey(QWidget* control, QKeyEvent& e,
                                        const std::function<void(int&, int)>& ownKeyDown,
                                        const std::function<void(int&)>& ownKeyPress)
{
    const Result r = route(control, e, ownKeyDown, ownKeyPress);
    if (r.swallowed)
        e.accept();
    return r;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || resending_ || !window_)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Once per key: at the focused widget, not again while the key travels
    // up to the parents.
    if (!w || w != QApplication::focusWidget() || of(w) != this)
        return false;
    QWidget* control = controlOf(w);
    if (ctl::routesOwnKeys(control) || ctl::routesOwnKeys(w))
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    const Result r = route(control, *ke, nullptr, nullptr);
    if (r.swallowed)
        return true;
    if (r.originalAscii != 0 && r.ascii != r.originalAscii) {
        // The handler typed another character: the control gets that one.
        QKeyEvent other(QEvent::KeyPress, 0, Qt::NoModifier,
                        QString(QChar(static_cast<char16_t>(r.ascii))));
        // The replacement passes through this same filter; the flag keeps it from being shown to
        // the handlers again.
        resending_ = true;
        QApplication::sendEvent(w, &other);
        resending_ = false;
        return true;
    }
    return false;
}

}  // namespace ctl
