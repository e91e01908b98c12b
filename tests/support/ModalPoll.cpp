/*
 * Runs a call that blocks in a modal window while a 20 ms timer, ticking inside that window's own
 * event loop, finds the window, tests it and hands it to a callback. Results gather in members
 * that run() clears at its start, so shown(), forced() and fault() describe the latest run only.
 */
#include "support/ModalPoll.h"

#include "common/widgets/FormRegistry.h"
#include "support/DesktopInput.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

QString nameOf(const QWidget* w) { return QString::fromStdString(desktop::describe(w)); }

}  // namespace

ModalPoll::ModalPoll(Ready ready, std::function<bool(QWidget*)> is) : ready_(ready), is_(std::move(is)) {}

std::function<bool(QWidget*)> ModalPoll::ofClass(const QString& formClass)
{
    // Captures the name by value, because the returned function outlives the argument.
    return [formClass](QWidget* w) { return FormClassName(w) == formClass; };
}

bool ModalPoll::ready(QWidget* w) const
{
    if (is_ && !is_(w))
        return false;
    // Relies on the order Shown < Active < Focused: each level also demands the ones before it.
    if (ready_ >= Active && QApplication::activeWindow() != w)
        return false;
    return ready_ < Focused || desktop::holdsInputFocus(w);
}

void ModalPoll::shut(QWidget* w)
{
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->done(QDialog::Rejected);
        return;
    }
    w->close();
    // A close event can be refused, which leaves the window visible.
    if (w->isVisible())
        w->hide();
}

bool ModalPoll::run(const std::function<void()>& open, const std::function<void(QWidget*)>& act)
{
    shown_ = forced_ = false;
    forcedName_.clear();
    unready_.clear();
    shutUnasked_.clear();
    // A window already up (the one a driven window was opened from) is no
    // window of this run.
    const QPointer<QWidget> outer = QApplication::activeModalWidget();
    const auto above = [&outer]() -> QWidget* {
        QWidget* m = QApplication::activeModalWidget();
        return m && m != outer ? m : nullptr;
    };
    QDeadlineTimer bound(showBoundMs);
    bool acted = false;
    bool acting = false;
    QTimer poll;  // ends with this frame: nothing fires after the run
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* m = above();
        if (acting || !m)
            return;
        // Tested before acted, so the bound covers both a window that never became ready and one
        // left after act. Each tick shuts only the topmost, so stacked windows go one by one.
        if (bound.hasExpired()) {
            shutUnasked_ << nameOf(m);
            shut(m);
            return;
        }
        if (acted || !ready(m)) {
            if (!acted)
                unready_ = nameOf(m);
            return;
        }
        // Ticks that arrive while act or the wait below runs events must not start act again.
        acting = true;
        shown_ = true;
        // act may delete the window, so it is tracked by a guarded pointer and its name is taken
        // beforehand.
        const QPointer<QWidget> window = m;
        const QString name = nameOf(m);
        act(m);
        const auto gone = [window] { return !window || !window->isVisible(); };
        if (!gone() && !desktop::waitUntil(gone, closeBoundMs) && window) {
            forced_ = true;
            forcedName_ = name;
            shut(window);
        }
        acted = true;
        acting = false;
        // Later windows get a full showBoundMs of their own, counted from here.
        bound = QDeadlineTimer(showBoundMs);
    });
    poll.start();
    open();
    // A window may open once the call has returned (from a queued call); and
    // whatever is up is shut by the poll once its bound has passed.
    desktop::waitUntil([&] { return (acted || bound.hasExpired()) && !above(); }, 2 * showBoundMs + closeBoundMs);
    poll.stop();
    return shown_;
}

// Joins the faults with "; " and is empty when act ran and nothing had to be shut.
QString ModalPoll::fault() const
{
    QStringList said;
    if (!shown_)
        said << (unready_.isEmpty() ? QStringLiteral("no modal window showed")
                                    : unready_ + QStringLiteral(" showed but never became ready"));
    if (forced_)
        said << forcedName_ + QStringLiteral(" stayed open and was shut");
    for (const QString& w : shutUnasked_)
        said << w + QStringLiteral(" kept the call waiting and was shut");
    return said.join(QStringLiteral("; "));
}
