#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

// Runs what the event loop has pending, then lets the thread sleep for ms
// before the caller looks again. QCoreApplication::processEvents(flags, ms)
// never waits (it drops WaitForMoreEvents and returns once nothing is
// pending), so a polling loop over it keeps a core busy the whole wait and
// starves the X server, the window manager and the tests beside it. Nor does
// this block inside the loop until an event comes: a program waiting so was
// seen, on a loaded machine, to miss the window system's hand-back of the
// focus to its main window after a dialog closed, which the loop run without
// blocking, as a busy program runs it, never missed. The short sleep is also
// how often what reaches the program without an event (the X server's
// stacking, a file another process writes) is looked at.
inline void waitForEvents(int ms = 5)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(static_cast<unsigned long>(ms));
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
