#pragma once

#include "screens/general/QuickInputDialog.h"

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>

#include <functional>

// Runs `drive` in the quick-input dialog once the window manager has it
// active, while the poll runs; whatever `drive` leaves open is closed.
inline void OnQuickInput(QTimer& poll, const std::function<void(QuickInputDialog*)>& drive)
{
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&poll, drive] {
        auto* q = qobject_cast<QuickInputDialog*>(QApplication::activeModalWidget());
        if (!q || QApplication::activeWindow() != q)
            return;
        poll.stop();
        drive(q);
        if (q->isVisible())
            static_cast<QDialog*>(q)->reject();
    });
    poll.start();
}
