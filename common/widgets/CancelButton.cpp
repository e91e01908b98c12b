#include "common/widgets/CancelButton.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Sees the keys the window's controls left unhandled, before the window does
// (a dialog would otherwise take Esc for its close box).
class EscapeClicksCancel : public QObject {
public:
    EscapeClicksCancel(QWidget* window, QAbstractButton* cancel) : QObject(window), window_(window), cancel_(cancel)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        if (cancel_ && cancel_->isVisibleTo(window_) && cancel_->isEnabled())
            cancel_->click();
        return true;
    }

private:
    QWidget* window_;
    QPointer<QAbstractButton> cancel_;
};

}  // namespace

void SetCancelButton(QWidget* window, QAbstractButton* cancel)
{
    if (window && cancel)
        new EscapeClicksCancel(window, cancel);
}

void SetNoCancelButton(QWidget* window)
{
    if (window)
        new EscapeClicksCancel(window, nullptr);
}
