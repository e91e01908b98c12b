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
        text_ = text;
        busyPresenter()(text, true);
    }
}

void BusyNotice::working(const QString& text)
{
    if (!shown_)
        return;
    if (text != text_) {
        text_ = text;
        if (busyPresenter())
            busyPresenter()(text, true);
    }
    // Timers and posted events run too (a window's own update among them);
    // the user's clicks and keys wait until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
