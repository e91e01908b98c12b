#include "platform/ui/FocusReturn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QMessageBox>
#include <QRadioButton>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace ui {
namespace {

bool canTakeFocus(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->window()->isVisible();
}

class FocusReturn : public QObject {
public:
    FocusReturn() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &FocusReturn::activated);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn: {
            // A control passes its focus on to an inner part of its own (the
            // editor of a box): the control is the field, not the part.
            if (QApplication::focusWidget() != w)
                break;
            if (!isCommand(w))
                lastFields_.insert(w->window(), w);
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason && afterBox_ && afterBox_ == w->window()) {
                // The focus the program gave the window's control after the
                // box, arriving only now that the window is active again: it
                // comes as the program gave it, so that a box selects its
                // figure and the next key mends the input.
                afterBox_ = nullptr;
                QFocusEvent given(QEvent::FocusIn, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(w, &given);
                return true;
            }
            break;
        }
        case QEvent::Show:
            if (w->isWindow() && w->isModal())
                opened(w);
            break;
        case QEvent::Hide:
            if (w->isWindow()) {
                closed(w);
                lastFields_.remove(w);
            }
            break;
        case QEvent::WindowActivate:
            // Seen before the window passes it on to its parts, some of which
            // (a sub-window of the main window) put back a control of their own.
            if (w->isWindow()) {
                pending_ = {w, w->focusWidget()};
                // Another window came first, or nothing takes the focus. The
                // box's own activation may arrive after it has closed: it
                // takes nothing from the window under it.
                if (afterBox_ && w->isVisible() && (afterBox_ != w || !w->focusWidget()))
                    afterBox_ = nullptr;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Pending {
        QPointer<QWidget> window;
        QPointer<QWidget> control;
    };

    // A button that acts when pressed: it takes no typing.
    static bool isCommand(const QWidget* w)
    {
        return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w)
               && !qobject_cast<const QRadioButton*>(w);
    }

    // A message box over a dialog whose button was pressed (OK refused, a
    // check failed) gives the focus back to the field last used in the
    // dialog, not to the button: what is typed next mends the input. A
    // dialog that means another field moves the focus there after the box.
    QWidget* fieldBehind(QWidget* modal, QWidget* opener) const
    {
        if (!qobject_cast<QMessageBox*>(modal) || !isCommand(opener))
            return opener;
        QWidget* window = opener->window();
        if (!qobject_cast<QDialog*>(window) && !window->isModal())
            return opener;
        const QPointer<QWidget> field = lastFields_.value(window);
        if (field && field->window() == window && canTakeFocus(field))
            return field;
        return opener;
    }

    void opened(QWidget* modal)
    {
        QWidget* opener = QApplication::focusWidget();
        if ((!opener || opener->window() == modal) && QApplication::activeWindow() != modal && QApplication::activeWindow())
            opener = QApplication::activeWindow()->focusWidget();
        if (!opener || opener->window() == modal)
            return;
        opener = fieldBehind(modal, opener);
        if (!openers_.contains(modal))
            connect(modal, &QObject::destroyed, this, [this, modal] { openers_.remove(modal); });
        openers_.insert(modal, opener);
    }

    void closed(QWidget* window)
    {
        const auto it = openers_.find(window);
        if (it == openers_.end())
            return;
        const QPointer<QWidget> opener = it.value();
        openers_.erase(it);
        // The window under a message box is active again only once the window
        // system says so; until then a focus given to its controls (here, or
        // by the caller of the box) reaches them with the window's activation.
        if (qobject_cast<QMessageBox*>(window) && opener && !opener->window()->isActiveWindow())
            afterBox_ = opener->window();
        if (canTakeFocus(opener) && QApplication::focusWidget() != opener)
            opener->setFocus(Qt::OtherFocusReason);
    }

    void activated(QWindow* now)
    {
        const Pending p = pending_;
        pending_ = {};
        if (!now || !p.window || !p.control || p.window->windowHandle() != now)
            return;
        if (QApplication::focusWidget() != p.control && p.control->window() == p.window && canTakeFocus(p.control))
            p.control->setFocus(Qt::ActiveWindowFocusReason);
    }

    QHash<QWidget*, QPointer<QWidget>> openers_;
    // The control other than a button that last had the focus, by window.
    QHash<QWidget*, QPointer<QWidget>> lastFields_;
    Pending pending_;
    // The window a message box has just given back, until it is active again.
    QPointer<QWidget> afterBox_;
};

FocusReturn* installed = nullptr;

}  // namespace

void installFocusReturn()
{
    if (!installed)
        installed = new FocusReturn;
}

void activateWindow(QWidget* window)
{
    if (!window || !window->window()->isVisible())
        return;
    window = window->window();
    window->activateWindow();
    // Under X, Qt's own request does not reach the window manager while
    // another window of the program (the floating list) has the focus: it is
    // made here as well.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QWindow* handle = window->windowHandle();
    if (!x11 || !x11->connection() || !handle)
        return;
    xcb_connection_t* c = x11->connection();
    static const xcb_atom_t active = [c] {
        static const char name[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(name) - 1, name), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return atom;
    }();
    if (active == XCB_ATOM_NONE)
        return;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    e.window = id;
    e.type = active;
    e.data.data32[0] = 1;  // from an application
    e.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    // The floating window may have taken the focus from the server itself, at
    // a time the window manager has not seen; a focus handed over at the
    // manager's earlier time would be ignored. The focus moves between two
    // windows of this program, at the server's present time.
    // The server may also have kept the focus on this window all along while
    // Qt took the floating window for the focused one: only a change of the
    // focus tells Qt, so it passes through no window first.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, XCB_NONE, XCB_CURRENT_TIME);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(c);
}

}  // namespace ui
