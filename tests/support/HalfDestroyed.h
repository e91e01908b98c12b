#pragma once

// Whether a window's slots outlive its own destructors: QWidget's destructor,
// which runs after them, moves the focus while it deletes the children, and
// a slot still connected then runs on a half-destroyed window.

#include <QApplication>
#include <QObject>
#include <QWidget>

// Deletes the window; true when a slot of it was still connected to the
// application's focusChanged while QWidget's destructor ran. The focus change
// is sent too, so a sanitizer build catches the call itself.
inline bool focusSlotOutlivesDestructor(QWidget* window)
{
    bool connected = false;
    auto* probe = new QObject(window);  // deleted with the children, after the window's own destructors
    QObject::connect(probe, &QObject::destroyed, [&connected, window] {
        emit qApp->focusChanged(nullptr, nullptr);
        connected = QObject::disconnect(qApp, &QApplication::focusChanged, window, nullptr);
    });
    delete window;
    return connected;
}
