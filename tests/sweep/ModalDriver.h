#pragma once

#include "common/widgets/FormRegistry.h"
#include "support/EventWait.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <exception>
#include <functional>
#include <vector>

// Runs a call that opens a modal window and drives the window once it shows;
// whatever the drive leaves open is closed. Any other modal window that
// shows meanwhile (one the sweep did not ask for) is noted and closed, so no
// window ever waits for a user.
class ModalDriver {
public:
    ModalDriver()
    {
        watch_.setInterval(25);
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            ++looks;
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == driving_ || waiting_ || workInProgress(m))
                return;
            // A real message box a test answers itself (support/RealBoxAnswer.h).
            if (qobject_cast<QMessageBox*>(m) && qApp->property("qsRealBoxesAnswered").toInt() > 0)
                return;
            unexpected << QStringLiteral("%1 \"%2\"").arg(FormClassName(m), m->windowTitle());
            waitShown(m);
            closeWindow(m);
        });
        watch_.start();
    }

    // `open` blocks in the window's modal loop; `drive` runs inside it. False
    // when no modal window showed.
    bool run(const std::function<void()>& open, const std::function<void(QWidget*)>& drive)
    {
        return runEach(open, {drive}) == 1;
    }

    // `open` shows modal windows one after another, each once the one before
    // has closed (a name asked, then whether to keep the old copy): each is
    // driven by the next of `drives` inside its modal loop. How many showed.
    int runEach(const std::function<void()>& open, const std::vector<std::function<void(QWidget*)>>& drives)
    {
        std::size_t shown = 0;
        waiting_ = true;
        const QPointer<QWidget> outer = driving_;
        QPointer<QWidget> last;
        QTimer poll;  // ends with this frame, so nothing fires after the call
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m == outer || m == last || workInProgress(m))
                return;
            const bool isLast = shown + 1 == drives.size();
            if (isLast)
                poll.stop();
            waiting_ = false;
            driving_ = m;
            last = m;
            waitShown(m);
            try {
                drives[shown++](m);
            } catch (const std::exception& e) {
                escaped << QStringLiteral("%1: %2").arg(FormClassName(m), QString::fromUtf8(e.what()));
            }
            if (driving_ && driving_->isVisible())
                closeWindow(driving_);
            // Until its modal loop has ended, the window under it is the one
            // driven, not an unasked one.
            waiting_ = !isLast;
            driving_ = outer;
        });
        poll.start();
        open();
        poll.stop();
        waiting_ = false;
        driving_ = outer;
        return int(shown);
    }

    // A progress box shows once work has taken a while, as it may on a
    // loaded machine: it is neither the window asked for nor an unasked one,
    // and closing it would cancel the work.
    static bool workInProgress(const QWidget* w) { return qobject_cast<const QProgressDialog*>(w) != nullptr; }

    // Until the window system shows the window (its first expose), as a
    // person sees a window before answering it. A window closed before that
    // is still put on the screen by the window manager, late, for a moment:
    // the next click meant for the window under it lands on that frame and
    // is lost. And until it is the active window, as a person answers the
    // window in front: one closed while the window system is still handing
    // it the focus leaves the program unsure which of its windows has it.
    static void waitShown(QWidget* w)
    {
        const QPointer<QWidget> window = w;
        QDeadlineTimer bound(15000);
        while (window && window->isVisible() &&
               !(window->windowHandle() && window->windowHandle()->isExposed() &&
                 QApplication::activeWindow() == window) &&
               !bound.hasExpired())
            waitForEvents();
    }

    static void closeWindow(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    QStringList unexpected;
    // How often the driver has looked for an unasked window.
    int looks = 0;
    // Errors that left the driven window's event handlers.
    QStringList escaped;

private:
    QTimer watch_;
    QPointer<QWidget> driving_;
    bool waiting_ = false;
};
