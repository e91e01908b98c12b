#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

// Runs the event loop until something comes for it, or for at most ms.
// QCoreApplication::processEvents(flags, ms) never waits: it drops
// WaitForMoreEvents and returns once nothing is pending, so a polling loop
// over it keeps a core busy the whole wait and starves the X server, the
// window manager and the other tests beside it. The short bound is for what
// reaches the program without an event (the X server's stacking, a file
// another process writes): it is looked at again that often.
inline void waitForEvents(int ms = 5)
{
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
