/*
 * Runs a callback once the X server has both unmapped a window and has it directly under the root
 * window. whenWithdrawn takes the current state and calls back at once if nothing is left to wait
 * for. Otherwise a watch, a child of the window, follows the native events until both flags are
 * set, then queues the callback and deletes itself.
 */
#include "platform/ui/WithdrawWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace ui {

void WithdrawWatch::whenWithdrawn(QWidget* window, std::function<void()> done)
{
    // One watch per window: a new call drops the pending one, whose callback then never runs.
    for (WithdrawWatch* w : window->findChildren<WithdrawWatch*>(Qt::FindDirectChildrenOnly))
        delete w;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QWindow* handle = window->windowHandle();
    if (!x11 || !x11->connection() || !handle) {
        done();
        return;
    }
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(handle->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Framed now, the window manager lets it go by putting it back under the root.
    bool released = true;
    // Waits for the server's answer. Without a reply released stays true, so only the unmapping
    // can be waited for.
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr)) {
        released = tree->parent == root;
        std::free(tree);
    }
    // Qt counts the window exposed until the server's unmapping reaches it.
    const bool unmapped = !handle->isExposed();
    if (unmapped && released) {
        done();
        return;
    }
    // Owned by the window: if that is destroyed first, the callback is dropped.
    new WithdrawWatch(window, id, unmapped, released, std::move(done));
}

WithdrawWatch::WithdrawWatch(QWidget* window, unsigned id, bool unmapped, bool released,
                             std::function<void()> done)
    : QObject(window), id_(id), unmapped_(unmapped), released_(released), done_(std::move(done))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
    finishIfWithdrawn();
}

WithdrawWatch::~WithdrawWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WithdrawWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    // The program's own notice to the window manager (sent, bit 0x80) is not the server's.
    if (e->response_type == XCB_UNMAP_NOTIFY) {
        if (reinterpret_cast<const xcb_unmap_notify_event_t*>(e)->window == id_)
            unmapped_ = true;
    } else if (e->response_type == XCB_REPARENT_NOTIFY) {
        const auto* r = reinterpret_cast<const xcb_reparent_notify_event_t*>(e);
        // Put under any parent but the root, the window counts as framed again, so an earlier true
        // is taken back.
        if (r->window == id_) {
            const xcb_window_t root = r->parent;
            xcb_connection_t* c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
            released_ = root == xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        }
    } else {
        return false;
    }
    finishIfWithdrawn();
    // False lets Qt handle the event too.
    return false;
}

void WithdrawWatch::finishIfWithdrawn()
{
    if (!unmapped_ || !released_)
        return;
    // Removed before queuing, so a further event cannot queue the callback twice.
    QCoreApplication::instance()->removeNativeEventFilter(this);
    // After Qt has handled the event at hand.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Moved to a local because the callback may delete the window, and this watch with it;
            // no member is touched after the call.
            std::function<void()> done = std::move(done_);
            deleteLater();
            if (done)
                done();
        },
        Qt::QueuedConnection);
}

}  // namespace ui
