#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Drives a modal window that a call opens and then waits in (a click, a key,
// a call that runs the window's loop): while `open` runs, a poll of the event
// loop looks for the window, and once it is up and ready runs `act` on it,
// once, inside the window's loop. Nothing waits without a bound: a window act
// leaves open is given closeBoundMs to close by itself and is then shut; a
// window that never becomes ready, or any that keeps the call waiting after
// act, is shut once showBoundMs has passed, so a test that goes wrong fails
// instead of holding the whole program. For test programs run on the X server
// of tests/support/with_desktop.sh.
class ModalPoll {
public:
    // What the window must be, besides the topmost modal one and the one `is`
    // picks, before act runs on it.
    enum Ready {
        Shown,
        // The window manager has made it the active window.
        Active,
        // And the X server has given it the keyboard's input focus: keys go to it.
        Focused,
    };

    // `is` picks the window act is for; by default any modal window above
    // the one the run began under.
    explicit ModalPoll(Ready ready = Active, std::function<bool(QWidget*)> is = {});

    // Picks the window of the form class (its FormClassName).
    static std::function<bool(QWidget*)> ofClass(const QString& formClass);

    // Runs open, and act on the window once it is ready; returns once open
    // has returned and no modal window it opened is left. True when act ran.
    bool run(const std::function<void()>& open, const std::function<void(QWidget*)>& act);

    // How long a window act leaves open is given to close by itself (its
    // close box's request on its way) before it is shut; 0 where act leaves
    // the closing to the poll.
    int closeBoundMs = 5000;
    // How long the window may take to show and become ready, and how long any
    // modal window may keep open waiting after act, before it is shut.
    int showBoundMs = 30000;

    // After run: act ran on the window.
    bool shown() const { return shown_; }
    // After run: the window act ran on was still open closeBoundMs after act, and was shut.
    bool forced() const { return forced_; }
    // After run, for a failure's message: why act did not run, the window
    // that had to be shut, the windows shut unasked; "" for none.
    QString fault() const;

    // Closes a modal window for sure: a dialog by done(Rejected), whatever
    // its own reject() would do; another window by close(), or else hidden.
    static void shut(QWidget* window);

private:
    bool ready(QWidget* window) const;

    Ready ready_;
    std::function<bool(QWidget*)> is_;
    bool shown_ = false;
    bool forced_ = false;
    QString forcedName_;
    QString unready_;  // the last window up that never became ready
    QStringList shutUnasked_;
};
