/*
 * Turns input-method text on or off for the widget that has the focus in one window. SetContext
 * names that window and lifts the released state; after ReleaseContext, which the destructor also
 * runs, SetIMEMode refuses until a window is set again.
 */
#include "common/widgets/ClsIME.h"

#include "platform/controls/ImNumber.h"

#include <QGuiApplication>
#include <QInputMethod>

ClsIME::~ClsIME()
{
    ReleaseContext();
}

bool ClsIME::SetContext(QWidget* window)
{
    released_ = false;
    window_ = window;
    return window != nullptr;
}

bool ClsIME::ReleaseContext()
{
    released_ = true;
    window_ = nullptr;
    return true;
}

bool ClsIME::SetIMEMode(bool open)
{
    if (released_)
        return false;
    open_ = open;
    // The QPointer reads null once the window is destroyed; without a focused widget only open_
    // changes, and the call still counts as done.
    QWidget* w = window_ ? window_->focusWidget() : nullptr;
    if (!w)
        return true;
    // A number box never takes input-method text, whatever the window asks.
    const bool enable = open && !qobject_cast<ctl::ImNumber*>(w);
    w->setAttribute(Qt::WA_InputMethodEnabled, enable);
    Qt::InputMethodHints hints = w->inputMethodHints();
    const Qt::InputMethodHints closedHints = Qt::ImhPreferLatin | Qt::ImhNoPredictiveText;
    if (enable)
        hints &= ~closedHints;
    else
        hints |= closedHints;
    w->setInputMethodHints(hints);
    if (w->hasFocus()) {
        if (!enable)
            QGuiApplication::inputMethod()->commit();  // an unfinished composition goes in, not lost
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    }
    return true;
}
