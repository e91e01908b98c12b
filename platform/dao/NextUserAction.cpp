#include "platform/dao/NextUserAction.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <utility>

namespace dao {

namespace {

// Inside a message box: the receiver or one of its parents is one. Checked by
// class name, since this layer has no widgets.
bool withinMessageBox(const QObject* o)
{
    for (; o; o = o->parent())
        if (o->inherits("QMessageBox"))
            return true;
    return false;
}

}  // namespace

void NextUserAction::callOnNext(std::function<void()> then)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread())
        return;
    static NextUserAction* watcher = new NextUserAction;  // lives as long as the program
    watcher->then_ = std::move(then);
    if (!watcher->watching_) {
        app->installEventFilter(watcher);
        watcher->watching_ = true;
    }
}

bool NextUserAction::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    // A window system's window gets each input first and hands it to the
    // widget in it: only the widget's is counted, where the box is known.
    if ((t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) &&
        !watched->isWindowType() && !withinMessageBox(watched)) {
        QCoreApplication::instance()->removeEventFilter(this);
        watching_ = false;
        if (auto then = std::exchange(then_, nullptr))
            then();
    }
    return false;
}

}  // namespace dao
