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

// A command the user gives: a menu's or a shortcut's,
// a button pressed, a tree's item clicked, a window's close box. Typing into a field or clicking
// one is none: it opens nothing the user asked for. Seen before the command
// runs, so that its open asks again.
bool isCommand(const QObject* watched, const QEvent* event)
{
    // A window system's window gets each input first and hands it to the
    // widget in it: only the widget's is counted, where the box is known.
    if (watched->isWindowType() || withinMessageBox(watched))
        return false;
    const auto pressable = [](const QObject* o) {
        return o->inherits("QAbstractButton") && !o->inherits("QCheckBox") && !o->inherits("QRadioButton");
    };
    switch (event->type()) {
    case QEvent::Shortcut: return true;
    case QEvent::Close: return event->spontaneous();  // a window's close box, as the window system passes it on
    case QEvent::KeyPress: return pressable(watched);  // Enter or space on a button; the main window's commands count themselves
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // A sub-window's frame draws its own buttons (its close box).
        if (pressable(watched) || watched->inherits("QMenu") || watched->inherits("QMdiSubWindow"))
            return true;
        const QObject* view = watched->parent();  // an item view's clicks go to its viewport
        return view && view->inherits("QTreeView");
    }
    default: return false;
    }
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
    if (isCommand(watched, event)) {
        QCoreApplication::instance()->removeEventFilter(this);
        watching_ = false;
        if (auto then = std::exchange(then_, nullptr))
            then();
    }
    return false;
}

}  // namespace dao
