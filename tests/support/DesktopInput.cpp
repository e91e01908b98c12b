#include "support/DesktopInput.h"
#include "support/EventWait.h"

#include "platform/controls/ControlProps.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <QWindow>

#include <cstdio>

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
    int presses = 0;
    int layouts = 0;
    Delivered() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest)
            ++layouts;
        if (o->isWindowType()) {
            if (e->type() == QEvent::KeyRelease)
                ++keys;
            else if (e->type() == QEvent::MouseButtonRelease)
                ++clicks;
            // The second press of a double click comes as the double click.
            else if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
                ++presses;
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

// A widget is drawn where its window's layout puts it, and a layout asked
// for (a bar shown or hidden, say) runs before the window is drawn again: a
// person clicks where the widget is seen then. The layouts pending, and those
// they ask for in turn, are run before the point is taken.
void layoutsDone()
{
    for (int pass = 0; pass < 16; ++pass) {
        const int before = delivered().layouts;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (delivered().layouts == before)
            return;
    }
}

QPoint globalPoint(QWidget* w, QPoint at)
{
    layoutsDone();
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    return w->mapToGlobal(at);
}

bool shownAt(QWidget* widget, QPoint at, QPoint& global);

void button(QWidget* w, QPoint at, unsigned which, int times)
{
    Display* d = display();
    if (!d || !w)
        return;
    QPoint g;
    if (!shownAt(w, at, g))
        return;
    XTestFakeMotionEvent(d, -1, g.x(), g.y(), 0);
    const int pressed = delivered().presses;
    const int released = delivered().clicks;
    const QPointer<QWidget> widget = w;
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(d, which, True, 0);
        XTestFakeButtonEvent(d, which, False, 0);
    }
    sync();
    // Every press, and every release unless the click took the widget away
    // (a double click on a list's row that closes the list): the server has
    // no window left to give that release to.
    waitUntil([&] {
        return delivered().presses >= pressed + times &&
               (delivered().clicks >= released + times || !widget || !widget->isVisible());
    });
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
        waitForEvents();
    }
    return true;
}


bool waitFocus(QWidget* widget)
{
    return waitUntil([widget] { return QApplication::focusWidget() == widget; });
}

namespace {

// The window's frame: its ancestor that is a child of the root window.
::Window frameOf(Display* d, ::Window w)
{
    for (;;) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return w;
        w = parent;
    }
}

// The window's client area stands on the server where the program has it.
// Where the window manager has just framed or moved a window, the program
// may for a moment still have it at the old place, or at the frame's
// corner (0, 0) before the frame is put where it goes.
bool standsWhereShown(Display* d, QWidget* window)
{
    if (!window->windowHandle() || !window->windowHandle()->handle())
        return false;
    int x = 0, y = 0;
    ::Window child = 0;
    return XTranslateCoordinates(d, window->winId(), DefaultRootWindow(d), 0, 0, &x, &y, &child) &&
           QPoint(x, y) == window->mapToGlobal(QPoint(0, 0));
}

// Until the widget's window stands on the screen, as the server has it,
// where the program has it, and the window on top at the widget's point is
// that window's own, or a list or tip of the program lying over it, as a
// person clicks what is seen there; the point (the widget's middle or `at`
// in it) is taken anew each time, where the widget is then. A window just
// moved or placed (a list put beside its field) is still at its old place on
// the server for a moment, and a window just closed keeps its frame there
// until the window manager takes it away: on a loaded machine a click sent
// then would go to the frame and be lost, or to whatever lies under the old
// place, where a person's, a moment later, reaches the window seen. False,
// with what stands there told, when that never comes: then no click is sent,
// for one sent anywhere might start what no test answers.
bool shownAt(QWidget* widget, QPoint at, QPoint& global)
{
    Display* d = display();
    if (!d)
        return false;
    const ::Window root = DefaultRootWindow(d);
    QWidget* window = widget->window();
    ::Window top = 0;
    const bool shown = waitUntil([&] {
        global = globalPoint(widget, at);
        int x = 0, y = 0;
        top = 0;
        if (!standsWhereShown(d, window))
            return false;
        const ::Window own = window->winId();
        if (!XTranslateCoordinates(d, root, root, global.x(), global.y(), &x, &y, &top) || !top)
            return false;
        if (frameOf(d, own) == top)
            return true;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(d, own, &attributes) || attributes.map_state != IsViewable)
            return false;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isVisible() && w->handle() && frameOf(d, w->winId()) == top)
                return w->type() == Qt::Popup || w->type() == Qt::ToolTip || w->type() == Qt::Tool ||
                       (w->flags() & Qt::FramelessWindowHint);
        return false;
    });
    if (!shown) {
        QString on = top ? QStringLiteral("a window not of the program") : QStringLiteral("nothing");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowHandle() && w->windowHandle()->handle() && frameOf(d, w->winId()) == top)
                on = QString::fromStdString(describe(w));
        std::fprintf(stderr, "no click on %s: at (%d, %d) of the screen stands %s\n", describe(widget).c_str(),
                     global.x(), global.y(), qPrintable(on));
    }
    return shown;
}

// Taken in by the window manager: put in a frame of its own.
bool managed(QWidget* window)
{
    Display* d = display();
    const ::Window w = window->winId();
    return d && frameOf(d, w) != w;
}

}  // namespace

bool holdsInputFocus(QWidget* window)
{
    Display* d = display();
    if (!d || !window || !window->windowHandle())
        return false;
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return false;
    // The window manager may focus the window itself or its frame.
    return frameOf(d, focus) == frameOf(d, window->winId());
}

bool waitActive(QWidget* window)
{
    // Qt goes on calling a window active for a while after the server has
    // taken the input focus from it, in case the focus comes straight back:
    // keys typed then go elsewhere. The server's own word is waited for too.
    return waitUntil([window] {
        return QApplication::activeWindow() == window && window->windowHandle() &&
               window->windowHandle()->isActive() && holdsInputFocus(window);
    });
}

bool waitFramed(QWidget* window)
{
    Display* d = display();
    const bool framed = waitUntil([window, d] {
        QWindow* h = window->windowHandle();
        if (!d || !h || !h->isExposed() || !standsWhereShown(d, window))
            return false;
        if (window->windowFlags() & Qt::FramelessWindowHint)
            return managed(window);
        return h->frameMargins() != QMargins();
    });
    if (!framed && d && window->windowHandle() && window->windowHandle()->handle()) {
        XWindowAttributes a{};
        XGetWindowAttributes(d, window->winId(), &a);
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(d, window->winId(), DefaultRootWindow(d), 0, 0, &x, &y, &child);
        const QPoint at = window->mapToGlobal(QPoint(0, 0));
        std::fprintf(stderr, "%s never framed: %s, %s, on the server at (%d, %d)%s, in the program at (%d, %d)\n",
                     describe(window).c_str(), a.map_state == IsViewable ? "mapped" : "not mapped",
                     window->windowHandle()->isExposed() ? "exposed" : "not exposed", x, y,
                     managed(window) ? " in a frame" : "", at.x(), at.y());
    }
    return framed;
}

QMargins decorations(QWidget* window)
{
    Display* d = display();
    if (!d || !window || !waitUntil([window] { return window->isVisible() && managed(window); }))
        return QMargins(-1, -1, -1, -1);
    const ::Window w = window->winId();
    XWindowAttributes outer{}, inner{};
    int x = 0, y = 0;
    bool read = false;
    // A frame the window manager has made but not yet sized is smaller than
    // the window it holds: read again until it holds it.
    waitUntil([&] {
        sync();
        const ::Window frame = frameOf(d, w);
        ::Window child = 0;
        read = XGetWindowAttributes(d, frame, &outer) && XGetWindowAttributes(d, w, &inner) &&
               XTranslateCoordinates(d, w, frame, 0, 0, &x, &y, &child);
        return read && outer.width >= inner.width + x && outer.height >= inner.height + y;
    });
    if (!read)
        return QMargins(-1, -1, -1, -1);
    return QMargins(x, y, outer.width - inner.width - x, outer.height - inner.height - y);
}

QRect frameOnServer(QWidget* window)
{
    Display* d = display();
    if (!d || !window || !window->windowHandle())
        return {};
    sync();
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, frameOf(d, window->winId()), &a))
        return {};
    return QRect(a.x, a.y, a.width, a.height);
}

bool stackedAbove(QWidget* upper, QWidget* lower)
{
    Display* d = display();
    if (!d || !upper || !lower)
        return false;
    sync();
    const ::Window a = frameOf(d, upper->window()->winId());
    const ::Window b = frameOf(d, lower->window()->winId());
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return false;
    // Bottom to top.
    int ia = -1, ib = -1;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == a)
            ia = int(i);
        if (children[i] == b)
            ib = int(i);
    }
    if (children)
        XFree(children);
    return ia >= 0 && ib >= 0 && ia > ib;
}

bool showActive(QWidget* window)
{
    window->show();
    if (!waitUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }))
        return false;
    window->activateWindow();
    return waitActive(window);
}

namespace {

void keyHeld(unsigned long keysym, bool ctrl, bool shift, bool alt)
{
    Display* d = display();
    if (!d)
        return;
    const KeyCode code = XKeysymToKeycode(d, keysym);
    const KeyCode control = XKeysymToKeycode(d, XK_Control_L);
    const KeyCode shiftKey = XKeysymToKeycode(d, XK_Shift_L);
    const KeyCode altKey = XKeysymToKeycode(d, XK_Alt_L);
    const int before = delivered().keys;
    if (ctrl)
        XTestFakeKeyEvent(d, control, True, 0);
    if (shift)
        XTestFakeKeyEvent(d, shiftKey, True, 0);
    if (alt)
        XTestFakeKeyEvent(d, altKey, True, 0);
    XTestFakeKeyEvent(d, code, True, 0);
    XTestFakeKeyEvent(d, code, False, 0);
    if (alt)
        XTestFakeKeyEvent(d, altKey, False, 0);
    if (shift)
        XTestFakeKeyEvent(d, shiftKey, False, 0);
    if (ctrl)
        XTestFakeKeyEvent(d, control, False, 0);
    sync();
    // The modifiers' own releases are keys too.
    const int expected = 1 + (ctrl ? 1 : 0) + (shift ? 1 : 0) + (alt ? 1 : 0);
    waitUntil([&] { return delivered().keys >= before + expected; });
}

}  // namespace

void key(unsigned long keysym, bool ctrl, bool shift) { keyHeld(keysym, ctrl, shift, false); }
void alt(unsigned long keysym) { keyHeld(keysym, false, false, true); }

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

bool typeOver(QWidget* field, const QString& ascii, int erase)
{
    click(field);
    if (!waitFocus(field))
        return false;
    key(XK_End);
    for (int i = 0; i < erase; ++i)
        key(XK_BackSpace);
    type(ascii);
    return true;
}

QPoint closeButtonOf(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    opt.text = sub->windowTitle();
    opt.icon = sub->windowIcon();
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
    const int border =
        sub->isMaximized() ? 0 : sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    opt.rect = QRect(border, border, sub->width() - 2 * border, height);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub).center();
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

std::string focusOnServer()
{
    Display* d = display();
    if (!d)
        return "no server";
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    if (focus == None)
        return "no window";
    if (focus == PointerRoot)
        return "the window under the pointer";
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() && w->windowHandle()->handle() && (w->winId() == focus || frameOf(d, w->winId()) == focus))
            return describe(w) + (w->winId() == focus ? "" : "'s frame") + (w->isVisible() ? "" : ", hidden");
    return "a window not of the program";
}

void click(QWidget* widget, QPoint at) { button(widget, at, 1, 1); }

void closeBox(QWidget* window)
{
    Display* d = display();
    if (!d || !window || !window->windowHandle())
        return;
    waitActive(window);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = static_cast<Window>(window->windowHandle()->winId());
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;  // from a pager or the like: the user's own request
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    sync();
}

void doubleClick(QWidget* widget, QPoint at) { button(widget, at, 1, 2); }
void rightClick(QWidget* widget, QPoint at) { button(widget, at, 3, 1); }

namespace {

void pressOnly(unsigned which, QWidget* widget, QPoint at)
{
    Display* d = display();
    if (!d || !widget)
        return;
    QPoint g;
    if (!shownAt(widget, at, g))
        return;
    XTestFakeMotionEvent(d, -1, g.x(), g.y(), 0);
    const int before = delivered().presses;
    XTestFakeButtonEvent(d, which, True, 0);
    sync();
    waitUntil([&] { return delivered().presses > before; });
}

void releaseOnly(unsigned which, QWidget* widget, QPoint at)
{
    Display* d = display();
    if (!d)
        return;
    if (widget) {
        const QPoint g = globalPoint(widget, at);
        XTestFakeMotionEvent(d, -1, g.x(), g.y(), 0);
    }
    const int before = delivered().clicks;
    XTestFakeButtonEvent(d, which, False, 0);
    sync();
    waitUntil([&] { return delivered().clicks > before; });
}

}  // namespace

void rightPress(QWidget* widget, QPoint at) { pressOnly(3, widget, at); }
void rightRelease(QWidget* widget, QPoint at) { releaseOnly(3, widget, at); }
void press(QWidget* widget, QPoint at) { pressOnly(1, widget, at); }
void release(QWidget* widget, QPoint at) { releaseOnly(1, widget, at); }


}  // namespace desktop
