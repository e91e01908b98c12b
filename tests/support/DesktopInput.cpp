#include "support/DesktopInput.h"

#include "platform/controls/ControlProps.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

// Xlib's macros (None, KeyPress, Bool, ...) stay in this file.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress
#undef KeyRelease

namespace desktop {
namespace {

// Counts what the window system has delivered to the program's windows.
class Delivered : public QObject {
public:
    int keys = 0;
    int clicks = 0;
    Delivered() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o->isWindowType()) {
            if (e->type() == QEvent::KeyRelease)
                ++keys;
            else if (e->type() == QEvent::MouseButtonRelease)
                ++clicks;
        }
        return false;
    }
};

Delivered& delivered()
{
    static Delivered* d = new Delivered;
    return *d;
}

// A connection of our own: what it sends the server has processed once it syncs.
Display* display()
{
    static Display* d = XOpenDisplay(nullptr);
    return d;
}

void sync()
{
    if (Display* d = display())
        XSync(d, False);
}

QPoint globalPoint(QWidget* w, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    return w->mapToGlobal(at);
}

void button(QWidget* w, QPoint at, unsigned which, int times)
{
    Display* d = display();
    if (!d || !w)
        return;
    const QPoint g = globalPoint(w, at);
    XTestFakeMotionEvent(d, -1, g.x(), g.y(), 0);
    const int before = delivered().clicks;
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(d, which, True, 0);
        XTestFakeButtonEvent(d, which, False, 0);
    }
    sync();
    waitUntil([&] { return delivered().clicks >= before + times; });
}

}  // namespace

bool available()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && display();
}

bool waitUntil(const std::function<bool()>& done, int boundMs)
{
    QDeadlineTimer deadline(boundMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

bool waitActive(QWidget* window)
{
    return waitUntil([window] { return QApplication::activeWindow() == window && window->windowHandle() &&
                                       window->windowHandle()->isActive(); });
}

bool waitFocus(QWidget* widget)
{
    return waitUntil([widget] { return QApplication::focusWidget() == widget; });
}

bool waitFramed(QWidget* window)
{
    return waitUntil([window] {
        QWindow* h = window->windowHandle();
        return h && h->isExposed() && h->frameMargins() != QMargins();
    });
}

bool showActive(QWidget* window)
{
    window->show();
    if (!waitUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }))
        return false;
    window->activateWindow();
    return waitActive(window);
}

void key(unsigned long keysym, bool ctrl, bool shift)
{
    Display* d = display();
    if (!d)
        return;
    const KeyCode code = XKeysymToKeycode(d, keysym);
    const KeyCode control = XKeysymToKeycode(d, XK_Control_L);
    const KeyCode shiftKey = XKeysymToKeycode(d, XK_Shift_L);
    const int before = delivered().keys;
    if (ctrl)
        XTestFakeKeyEvent(d, control, True, 0);
    if (shift)
        XTestFakeKeyEvent(d, shiftKey, True, 0);
    XTestFakeKeyEvent(d, code, True, 0);
    XTestFakeKeyEvent(d, code, False, 0);
    if (shift)
        XTestFakeKeyEvent(d, shiftKey, False, 0);
    if (ctrl)
        XTestFakeKeyEvent(d, control, False, 0);
    sync();
    // The modifiers' own releases are keys too.
    const int expected = 1 + (ctrl ? 1 : 0) + (shift ? 1 : 0);
    waitUntil([&] { return delivered().keys >= before + expected; });
}

void type(const QString& ascii)
{
    for (QChar c : ascii) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            key(XK_a + (u - 'A'), false, true);
        else if (u == '.')
            key(XK_period);
        else if (u == '-')
            key(XK_minus);
        else
            key(u);
    }
}

std::string describe(const QWidget* w)
{
    if (!w)
        return "nothing";
    return QStringLiteral("%1 %2 (%3)")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
        .arg(ctl::arrayIndex(w))
        .toStdString();
}

void click(QWidget* widget, QPoint at) { button(widget, at, 1, 1); }
void doubleClick(QWidget* widget, QPoint at) { button(widget, at, 1, 2); }
void rightClick(QWidget* widget, QPoint at) { button(widget, at, 3, 1); }

}  // namespace desktop
