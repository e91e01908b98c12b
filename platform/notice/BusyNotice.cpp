#include "platform/notice/BusyNotice.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace ui {

namespace {

BusyPresenter& busyPresenter()
{
    static BusyPresenter p;
    return p;
}

thread_local int busyDepth = 0;  // only the outermost wait is shown

// Only the windows' thread shows anything.
bool inWindowsThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

}  // namespace

BusyNotice::BusyNotice(const QString& text)
{
    if (busyDepth++ == 0 && inWindowsThread() && busyPresenter()) {
        shown_ = true;
        busyPresenter()(text, true);
    }
}

BusyNotice::~BusyNotice()
{
    --busyDepth;
    if (shown_ && busyPresenter())
        busyPresenter()(QString(), false);
}

BusyPresenter setBusyPresenter(BusyPresenter p)
{
    return std::exchange(busyPresenter(), std::move(p));
}

}  // namespace ui
