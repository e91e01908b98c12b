#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

// Mouse input for the offscreen tests, as the user's clicks give it.
namespace mouse {

// A click at a point of the widget (its middle by default), the left
// button unless told.
inline void click(QWidget* w, QPoint at = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton)
{
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A click as the window system delivers it to a field: to the innermost
// widget at the point, which (or whose nearest parent taking click focus)
// gets the focus first, as Qt gives it for the system's own presses only.
// The innermost widget at the point, given the focus a press there gives.
inline QWidget* pressTarget(QWidget* w, QPoint at)
{
    QWidget* target = w->childAt(at);
    if (!target)
        target = w;
    for (QWidget* f = target; f; f = f->parentWidget()) {
        if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
            f->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (f->isWindow() || f->hasFocus())
            break;
    }
    return target;
}

inline void clickInto(QWidget* w, QPoint at)
{
    QWidget* target = pressTarget(w, at);
    click(target, target->mapFrom(w, at));
}

// A turn of the wheel by notches (positive: down) over a point of the
// widget, delivered as the system's are: to the innermost widget there, then
// up its parents until one takes it (Qt passes on only the system's own).
inline void wheel(QWidget* w, QPoint at, int notches)
{
    QWidget* target = w->childAt(at);
    if (!target)
        target = w;
    QPoint local = target->mapFrom(w, at);
    for (; target; target = target->parentWidget()) {
        QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        if (e.isAccepted() || target->isWindow())
            break;
        local += target->pos();
    }
}

// A right click as the window system delivers it: through the widget's
// window, which hands the widget its press and release and asks it for its
// context menu.
inline void rightClickThroughWindow(QWidget* w, QPoint at)
{
    QWindow* window = w->window()->windowHandle();
    if (!window)
        return;
    const QPoint inWindow = w->mapTo(w->window(), at);
    const QPoint global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, inWindow, inWindow, global, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, inWindow, inWindow, global, Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window, &release);
}

// A double click as the system sends it: press, release, double-click, release.
inline void doubleClick(QWidget* w, QPoint at)
{
    click(w, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A left click on a header's section, in its middle, where the user sees it.
inline void clickSection(QHeaderView* header, int logical)
{
    const int x = header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2;
    click(header->viewport(), QPoint(x, header->viewport()->height() / 2));
}

}  // namespace mouse
